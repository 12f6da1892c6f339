/*
 * Replaces the {{name:argument:...}} placeholders of a document's source with values computed from
 * the model, so that the text and the program agree. The constructor paints the figures; Fill then
 * finds the placeholders and hands them to Resolve, which returns a number, a figure link or,
 * through Table, a Markdown table. Experiments go through Run, which keeps finished ones in runs_
 * for placeholders that ask for the same one again. Anything unknown or malformed ends in Fail,
 * and Fill adds the text of the placeholder to the error before it leaves.
 */
#include "data/document_values.h"

#include "data/document_figures.h"
#include "data/number_words.h"
#include "data/solubility_tables.h"

#include "toolkit/number_text.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace velmora::documents {

namespace {

// Because this never returns, functions can end with a call to it and need no return value after
// it.
[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

/// `text` as `read(text, &ok)` reads it; a text it does not take stops the build ("not `what`").
template <typename Reader> auto Checked(const QString& text, Reader read, const char* what) {
    // The readers report failure through ok, not through their result: Qt returns 0 for unreadable
    // text, which would otherwise pass for a real value.
    bool ok = false;
    const auto v = read(text, &ok);
    if (!ok) {
        Fail(QStringLiteral("not %1: \"%2\"").arg(QLatin1String(what), text));
    }
    return v;
}

double Number(const QString& text) {
    return Checked(
        text, [](const QString& t, bool* ok) { return t.toDouble(ok); }, "a number");
}

// Text such as 11.0, an empty argument or a number too large for int is refused, not rounded or
// cut.
int Whole(const QString& text) {
    return Checked(
        text, [](const QString& t, bool* ok) { return t.toInt(ok); }, "a whole number");
}

const SaltInfo& Salt(const QString& key) {
    try {
        return SaltByKey(key.toStdString());
    } catch (const std::invalid_argument&) {
        // The lookup's own exception is replaced by one that names the key as it was written in
        // the source.
        Fail(QStringLiteral("unknown salt \"%1\"").arg(key));
    }
}

void NeedArgs(const QString& name, const QStringList& args, int count) {
    // The count must match exactly, so a surplus argument stops the build just as a missing one
    // does. For tables the count includes the table's name, which is the first argument.
    if (args.size() != count) {
        Fail(QStringLiteral("%1 takes %2 arguments").arg(name).arg(count));
    }
}

/// The program's grams per litre as the panel rounds them, to the gram.
QString PanelGrams(int salt, double celsius) {
    // The gL placeholder and the tables share this rounding, so the same quantity shows the same
    // digits in running text and in a table.
    return QString::number(toolkit::RoundHalfEven(ProgramGramsPerLitre(salt, celsius)));
}

/// A Markdown table from a header row and body rows.
QString MarkdownTable(const QStringList& head, const std::vector<QStringList>& rows) {
    // The literal ends with the bar that opens the separator line, and the loop adds one piece for
    // each column. The heads A and B with one row 1, 2 give "| A | B |", "|---|---|" and "| 1 | 2
    // |". Cells are not escaped, so they must not contain a bar, and rows should have as many
    // cells as the head.
    QString out = QStringLiteral("| ") + head.join(QStringLiteral(" | ")) + QStringLiteral(" |\n|");
    for (int i = 0; i < head.size(); ++i) {
        out += QStringLiteral("---|");
    }
    out += QLatin1Char('\n');
    for (const QStringList& r : rows) {
        out += QStringLiteral("| ") + r.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    }
    return out;
}

QString Seconds(double s) {
    return Decimal(s, 2);
}

} // namespace

// The file names are the keys by which the figura placeholder finds a figure, in the form
// figura_NAME.png, so a new figure has to keep to that pattern.
DocumentValues::DocumentValues() {
    figures_.insert(QStringLiteral("figura_solubilitat.png"), SolubilityFigure());
    figures_.insert(QStringLiteral("figura_portada.png"), CoverFigure());
    figures_.insert(QStringLiteral("figura_xarxa.png"), LatticeFigure());
    figures_.insert(QStringLiteral("figura_hidratacio.png"), HydrationFigure());
    // This run stays in runs_, so an etapes table for the same salt, edge and temperatures
    // describes the very experiment that the figure shows.
    figures_.insert(QStringLiteral("figura_dissolts.png"),
                    DissolvedFigure(Run(1, 11, {20, 80, 40})));
}

const ExperimentReading& DocumentValues::Run(int saltType, int perSide,
                                             const std::vector<double>& celsius,
                                             double diameterScale) {
    // The key joins all the arguments, with a slash between them so that 1 and 11 cannot be
    // confused with 11 and 1. For salt 1, edge 11, scale 1.5 and 20 °C it is
    // "1/11/1.500000/20.000000". The order of the temperatures counts, and values that agree to
    // six decimals share an entry.
    std::string key = std::to_string(saltType) + "/" + std::to_string(perSide) + "/" +
                      std::to_string(diameterScale);
    for (double c : celsius) {
        key += "/" + std::to_string(c);
    }
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        // The experiment runs just once for a key. The caller gets a reference into runs_, not a
        // copy, so it must not outlive this object.
        it = runs_.emplace(key, RunExperiment(saltType, perSide, celsius, diameterScale)).first;
    }
    return it->second;
}

QString DocumentValues::Fill(const QString& source) {
    // The inner text may not contain braces, so a match cannot stretch from one placeholder into
    // the next. The pattern is static and is compiled once.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([^{}]*)\\}\\}"));
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the plain text between the previous placeholder and this one. In "a {{ions:11}}
        // b" that is "a ", then Resolve adds "121", and the rest " b" follows after the loop.
        out += source.mid(from, m.capturedStart() - from);
        QStringList parts = m.captured(1).trimmed().split(QLatin1Char(':'));
        // Splitting gives at least one part even for empty text, so there is a first one to take.
        // An empty placeholder gets an empty name and is refused by Resolve.
        const QString name = parts.takeFirst();
        try {
            out += Resolve(name, parts);
        } catch (const std::exception& e) {
            // Exceptions from the model and the tables are caught here as well as those from Fail,
            // so the message shows which placeholder to look for. Both values go into one arg
            // call, so a percent sign in the first is not taken for a place marker.
            Fail(QStringLiteral("placeholder {{%1}}: %2")
                     .arg(m.captured(1), QString::fromUtf8(e.what())));
        }
        from = m.capturedEnd();
    }
    out += source.mid(from);
    // What the pattern did not match is still in the text, for example "{{ions:11" without its
    // end. The test looks at the finished text, so neither ordinary prose nor an inserted value
    // may contain a double brace.
    if (out.contains(QStringLiteral("{{")) || out.contains(QStringLiteral("}}"))) {
        Fail(QStringLiteral("a placeholder is not closed"));
    }
    return out;
}

QString DocumentValues::Resolve(const QString& name, const QStringList& args) {
    if (name == QStringLiteral("figura")) {
        NeedArgs(name, args, 1);
        // The name picks the key set in the constructor: {{figura:portada}} becomes an image link
        // to figura_portada.png with "portada" as its alternative text.
        const QString file = QStringLiteral("figura_%1.png").arg(args[0]);
        if (!figures_.contains(file)) {
            Fail(QStringLiteral("unknown figure \"%1\"").arg(args[0]));
        }
        return QStringLiteral("![%1](%2)").arg(args[0], file);
    }
    if (name == QStringLiteral("taula")) {
        return Table(args);
    }
    if (name == QStringLiteral("ions") || name == QStringLiteral("total")) {
        NeedArgs(name, args, 1);
        const int n = Whole(args[0]);
        // For an edge of 11 these are 121 ions in one layer and 242 in two. The products fit an
        // int for edges up to 32767.
        return QString::number(name == QStringLiteral("ions") ? n * n : 2 * n * n);
    }
    if (name == QStringLiteral("radi")) {
        NeedArgs(name, args, 1);
        if (args[0] == QStringLiteral("K")) {
            // The three salts share the potassium cation, so its radius can be read from the
            // first. Any other argument is a salt key and gives the radius of that salt's anion.
            return Decimal(Salts()[0].CationRadius, 2);
        }
        return Decimal(Salt(args[0]).AnionRadius, 2);
    }
    // These six names take the same two arguments, a salt and a temperature, so they are read once
    // here. The last return serves dif, the one name not tested for.
    if (name == QStringLiteral("g100") || name == QStringLiteral("gL") ||
        name == QStringLiteral("mol") || name == QStringLiteral("taules") ||
        name == QStringLiteral("dif") || name == QStringLiteral("frac")) {
        NeedArgs(name, args, 2);
        const int salt = Salt(args[0]).Type;
        const double c = Number(args[1]);
        if (name == QStringLiteral("g100")) {
            return Decimal(ProgramGramsPer100g(salt, c), 1);
        }
        if (name == QStringLiteral("gL")) {
            return PanelGrams(salt, c);
        }
        if (name == QStringLiteral("mol")) {
            return Decimal(ProgramMolesPerLitre(salt, c), 2);
        }
        if (name == QStringLiteral("taules")) {
            return Decimal(HandbookGramsPer100g(salt, c), 1);
        }
        if (name == QStringLiteral("frac")) {
            // A percentage of 12.6 mol per litre, without decimals: 6.3 mol per litre would print
            // as 50.
            return Decimal(100 * ProgramMolesPerLitre(salt, c) / 12.6, 0);
        }
        // The program's value minus the handbook's, so a plus sign means that the program
        // dissolves more.
        return SignedDecimal(ProgramGramsPer100g(salt, c) - HandbookGramsPer100g(salt, c), 1);
    }
    if (name == QStringLiteral("quocientcap")) {
        // quocientcap:SALT1:SALT2:N:T, dissolved ions of the first salt over the second's.
        NeedArgs(name, args, 4);
        const int n = Whole(args[2]);
        const double c = Number(args[3]);
        // Held as double so that the division below keeps its fraction: 60 ions over 80 give 0.75.
        // The second salt must have a capacity above zero.
        const double a = Run(Salt(args[0]).Type, n, {c}).Stages.front().Capacity;
        const double b = Run(Salt(args[1]).Type, n, {c}).Stages.front().Capacity;
        return Decimal(a / b, 2);
    }
    if (name == QStringLiteral("quocientmol") || name == QStringLiteral("quocientg")) {
        // quocientmol:SALT1:SALT2:T, the ratio of the two solubilities in one unit.
        NeedArgs(name, args, 3);
        const int a = Salt(args[0]).Type, b = Salt(args[1]).Type;
        const double c = Number(args[2]);
        return name == QStringLiteral("quocientmol")
                   ? Decimal(ProgramMolesPerLitre(a, c) / ProgramMolesPerLitre(b, c), 2)
                   : Decimal(ProgramGramsPerLitre(a, c) / ProgramGramsPerLitre(b, c), 2);
    }
    if (name == QStringLiteral("ionspersegon")) {
        // ionspersegon:SALT:N:T, dissolved ions over the time the model takes to dissolve them.
        NeedArgs(name, args, 3);
        const StageReading& s =
            Run(Salt(args[0]).Type, Whole(args[1]), {Number(args[2])}).Stages.front();
        // A mean over the whole time to saturation, not the speed at the start: 90 ions in 45 s
        // give 2. The time has to be greater than zero.
        return Decimal(s.Capacity / s.SecondsToSettle, 0);
    }
    if (name == QStringLiteral("cristallitza")) {
        // cristallitza:SALT:T1:T2, grams per 100 g of water that leave a saturated solution
        // cooled from T1 to T2, by the handbook values.
        NeedArgs(name, args, 3);
        const int salt = Salt(args[0]).Type;
        // T1 is expected to be the hotter temperature. Where solubility rises with temperature,
        // the reverse order gives a negative result.
        return Decimal(HandbookGramsPer100g(salt, Number(args[1])) -
                           HandbookGramsPer100g(salt, Number(args[2])),
                       1);
    }
    if (name == QStringLiteral("panell")) {
        NeedArgs(name, args, 3);
        const int salt = Salt(args[0]).Type;
        const PanelReading p = ReadPanel(Number(args[1]));
        const auto i = static_cast<std::size_t>(salt - 1);
        // The panel's own text is quoted instead of computing the value again, so the document
        // shows what the user sees. The argument g picks the grams, and any other word picks the
        // moles. The index counts from 0, the salt type from 1.
        const std::string& text = args[2] == QStringLiteral("g") ? p.Grams[i] : p.Moles[i];
        return QString::fromStdString(text).trimmed();
    }
    if (name == QStringLiteral("cap") || name == QStringLiteral("temps") ||
        name == QStringLiteral("passos") || name == QStringLiteral("canvis")) {
        NeedArgs(name, args, 3);
        // The four names read different fields of one single-stage run, so a paragraph that quotes
        // the capacity, the time and the ticks for the same arguments costs one experiment.
        const ExperimentReading& r = Run(Salt(args[0]).Type, Whole(args[1]), {Number(args[2])});
        const StageReading& s = r.Stages.front();
        if (name == QStringLiteral("cap")) {
            return QString::number(s.Capacity);
        }
        if (name == QStringLiteral("temps")) {
            return Seconds(s.SecondsToSettle);
        }
        if (name == QStringLiteral("passos")) {
            return QString::number(s.TicksToSettle);
        }
        return QString::number(s.ChangesAfterSettling);
    }
    if (name == QStringLiteral("marcats")) {
        // marcats:SALT:N:T1:T2:field, the ions dissolved at T1 marked, then T2, then T1 again.
        NeedArgs(name, args, 5);
        const double t1 = Number(args[2]), t2 = Number(args[3]);
        // One continuous run through three stages, so the third starts from what the second left
        // behind and tells returning ions from new ones.
        const ExperimentReading& r = Run(Salt(args[0]).Type, Whole(args[1]), {t1, t2, t1});
        const QString& field = args[4];
        if (field == QStringLiteral("marcats")) {
            return QString::number(r.Stages[0].Dissolved);
        }
        if (field == QStringLiteral("queden")) {
            return QString::number(r.MarkedStillDissolved);
        }
        if (field == QStringLiteral("nous")) {
            return QString::number(r.UnmarkedDissolved);
        }
        if (field == QStringLiteral("minim")) {
            // This is the count in the T2 stage; it is not searched for as a minimum over the run.
            return QString::number(r.Stages[1].Dissolved);
        }
        Fail(QStringLiteral("unknown field \"%1\"").arg(field));
    }
    // Names are compared exactly, capitals included, so a misspelt one arrives here and stops the
    // build.
    Fail(QStringLiteral("unknown placeholder \"%1\"").arg(name));
}

QString DocumentValues::Table(const QStringList& args) {
    if (args.isEmpty()) {
        Fail(QStringLiteral("taula needs a name"));
    }
    // The first argument is the table's name, so the table's own arguments start at index 1.
    const QString& kind = args[0];
    if (kind == QStringLiteral("comparacio")) {
        std::vector<QStringList> rows;
        // Rows keep the order in which Comparison gives them. The two differences carry a sign, as
        // their direction matters to the reader, while the quantities do not.
        for (const ComparisonRow& r : Comparison()) {
            rows.push_back({QString::fromUtf8(r.Salt->Key), Decimal(r.Celsius, 0),
                            PanelGrams(r.Salt->Type, r.Celsius), Decimal(r.ProgramPer100g, 1),
                            Decimal(r.Handbook, 1), SignedDecimal(r.Difference, 1),
                            SignedDecimal(r.RelativePercent, 1) + QStringLiteral(" %")});
        }
        return MarkdownTable(
            {QStringLiteral("Sal"), QStringLiteral("T (°C)"),
             QStringLiteral("Programa (g/L d'aigua)"), QStringLiteral("Programa (g/100 g d'aigua)"),
             QStringLiteral("Taules (g/100 g d'aigua)"), QStringLiteral("Diferència (g/100 g)"),
             QStringLiteral("Diferència relativa")},
            rows);
    }
    if (kind == QStringLiteral("extrems")) {
        std::vector<QStringList> rows;
        for (const SaltInfo& s : Salts()) {
            // The temperatures 20 and 100 °C are the two ends of the axis in the solubility
            // figure.
            rows.push_back({QString::fromUtf8(s.Name), Decimal(ProgramMolesPerLitre(s.Type, 20), 2),
                            Decimal(ProgramMolesPerLitre(s.Type, 100), 2), PanelGrams(s.Type, 20),
                            PanelGrams(s.Type, 100)});
        }
        return MarkdownTable({QStringLiteral("Sal"), QStringLiteral("mol/L d'aigua a 20 °C"),
                              QStringLiteral("mol/L d'aigua a 100 °C"),
                              QStringLiteral("g/L d'aigua a 20 °C"),
                              QStringLiteral("g/L d'aigua a 100 °C")},
                             rows);
    }
    if (kind == QStringLiteral("panell")) {
        NeedArgs(QStringLiteral("taula:panell"), args, 2);
        const PanelReading p = ReadPanel(Number(args[1]));
        std::vector<QStringList> rows;
        // The panel's lists follow the order of Salts, so one index picks the name and both
        // values. The padding of the panel's text is trimmed away.
        for (std::size_t i = 0; i < 3; ++i) {
            rows.push_back({QString::fromUtf8(Salts()[i].Name) + QLatin1Char(':'),
                            QString::fromStdString(p.Grams[i]).trimmed(),
                            QString::fromStdString(p.Moles[i]).trimmed()});
        }
        return MarkdownTable({QString::fromStdString(p.Caption),
                              QStringLiteral("g per litre d'aigua"),
                              QStringLiteral("mol per litre d'aigua")},
                             rows);
    }
    if (kind == QStringLiteral("exemple")) {
        // exemple:T, the three salts at 7, 11 and 15 ions a side.
        NeedArgs(QStringLiteral("taula:exemple"), args, 2);
        const double c = Number(args[1]);
        std::vector<QStringList> rows;
        for (const SaltInfo& s : Salts()) {
            for (int n : {7, 11, 15}) {
                // Three salts by three edges make nine experiments and nine rows. Run keeps them,
                // so the mida and cronometre tables at the same temperature can reuse those that
                // coincide.
                const ExperimentReading& r = Run(s.Type, n, {c});
                const StageReading& st = r.Stages.front();
                rows.push_back(
                    {QString::fromUtf8(s.Name), QString::number(n), QString::number(r.MovableIons),
                     QString::number(st.Capacity), QString::number(st.DissolvedAnions),
                     QString::number(st.DissolvedCations),
                     Decimal(100.0 * st.Capacity / r.MovableIons, 1) + QStringLiteral(" %")});
            }
        }
        return MarkdownTable({QStringLiteral("Sal"), QStringLiteral("Ions de costat"),
                              QStringLiteral("Ions de la capa superior"),
                              QStringLiteral("Ions dissolts"), QStringLiteral("Ions − dissolts"),
                              QStringLiteral("Ions + dissolts"),
                              QStringLiteral("Fracció dissolta")},
                             rows);
    }
    if (kind == QStringLiteral("etapes")) {
        // etapes:SALT:N:T1:T2:..., the water added at T1, then the thermometer moved.
        if (args.size() < 4) {
            Fail(QStringLiteral("taula:etapes needs a salt, an edge and temperatures"));
        }
        std::vector<double> temps;
        // Temperatures start at index 3 and keep their order, repeats included. In
        // etapes:SALT:11:20:80:40 they are 20, 80 and 40.
        for (int i = 3; i < args.size(); ++i) {
            temps.push_back(Number(args[i]));
        }
        // The stages belong to one experiment, so a row depends on the rows above it. Separate
        // runs at the same temperatures would not describe the same history.
        const ExperimentReading& r = Run(Salt(args[1]).Type, Whole(args[2]), temps);
        std::vector<QStringList> rows;
        for (const StageReading& s : r.Stages) {
            rows.push_back({Decimal(s.Celsius, 0), QString::number(s.Capacity),
                            QString::number(s.Dissolved), QString::number(s.SolidAnions),
                            QString::number(s.SolidCations), QString::number(s.TicksToSettle),
                            Seconds(s.SecondsToSettle)});
        }
        return MarkdownTable({QStringLiteral("T (°C)"), QStringLiteral("Capacitat (ions)"),
                              QStringLiteral("Ions dissolts"), QStringLiteral("Ions − (sòlid)"),
                              QStringLiteral("Ions + (sòlid)"),
                              QStringLiteral("Passos del rellotge"), QStringLiteral("Temps (s)")},
                             rows);
    }
    if (kind == QStringLiteral("cronometre")) {
        // cronometre:N:T, the three salts: time from the water to saturation.
        NeedArgs(QStringLiteral("taula:cronometre"), args, 3);
        const int n = Whole(args[1]);
        const double c = Number(args[2]);
        std::vector<QStringList> rows;
        for (const SaltInfo& s : Salts()) {
            // Taking a reference to the stage is sound because Run returns a reference into runs_;
            // with a returned copy it would dangle after this line.
            const StageReading& st = Run(s.Type, n, {c}).Stages.front();
            rows.push_back({QString::fromUtf8(s.Name), QString::number(st.Capacity),
                            QString::number(st.TicksToSettle), Seconds(st.SecondsToSettle)});
        }
        return MarkdownTable({QStringLiteral("Sal"), QStringLiteral("Ions dissolts"),
                              QStringLiteral("Passos del rellotge"),
                              QStringLiteral("Temps previst (s)")},
                             rows);
    }
    if (kind == QStringLiteral("mida")) {
        // mida:SALT:T, the crystal edges 7 to 15.
        NeedArgs(QStringLiteral("taula:mida"), args, 3);
        const SaltInfo& s = Salt(args[1]);
        const double c = Number(args[2]);
        std::vector<QStringList> rows;
        for (int n : {7, 9, 11, 13, 15}) {
            // The salt and the temperature stay fixed while the edge changes, so the table shows
            // the effect of the crystal's size alone.
            const ExperimentReading& r = Run(s.Type, n, {c});
            const StageReading& st = r.Stages.front();
            rows.push_back(
                {QString::number(n), QString::number(r.MovableIons), QString::number(r.TotalIons),
                 QString::number(st.Capacity),
                 Decimal(100.0 * st.Capacity / r.MovableIons, 1) + QStringLiteral(" %")});
        }
        return MarkdownTable({QStringLiteral("Ions de costat"),
                              QStringLiteral("Ions de la capa superior"),
                              QStringLiteral("Nombre total d'ions"),
                              QStringLiteral("Ions dissolts"), QStringLiteral("Fracció dissolta")},
                             rows);
    }
    if (kind == QStringLiteral("diametre")) {
        // diametre:SALT:N:T, the three diameter ratios.
        NeedArgs(QStringLiteral("taula:diametre"), args, 4);
        const SaltInfo& s = Salt(args[1]);
        const int n = Whole(args[2]);
        const double c = Number(args[3]);
        std::vector<QStringList> rows;
        for (double k : {1.0, 1.5, 2.0}) {
            // The scale is part of the key in Run, so the three ratios do not overwrite one
            // another. Salt, edge and temperature are the same for the three rows.
            const StageReading& st = Run(s.Type, n, {c}, k).Stages.front();
            // Comparing with == is exact here, since 1 and 1.5 have exact binary forms and k takes
            // its values straight from the list. Another ratio in the list would need its own
            // label, as whatever is neither 1 nor 1.5 is shown as 2:1.
            rows.push_back({k == 1 ? QStringLiteral("Predeterminat (1:1)")
                                   : (k == 1.5 ? QStringLiteral("1,5:1") : QStringLiteral("2:1")),
                            QString::number(st.Capacity), QString::number(st.TicksToSettle)});
        }
        return MarkdownTable({QStringLiteral("Diàmetre"), QStringLiteral("Ions dissolts"),
                              QStringLiteral("Passos del rellotge fins a saturar")},
                             rows);
    }
    Fail(QStringLiteral("unknown table \"%1\"").arg(kind));
}

} // namespace velmora::documents
