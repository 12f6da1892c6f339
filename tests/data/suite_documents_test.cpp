// The teaching documents of the suite folder, as the build leaves them: each one opens (the
// PDFs parse, the ODF files are archives with their media type first and well-formed XML),
// holds its sections, and quotes the numbers of the program's own solubility lines and of its
// model. The expected numbers are computed here from the simulation library itself.
#include "simulation/chemistry/corbes_solubilitat.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"
#include "tests/support/odf_archive.h"
#include "tests/support/text_rows.h"
#include "toolkit/number_text.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

QString Suite(const QString& name) {
    return QStringLiteral(VELMORA_SUITE_DIR "/") + name;
}

/// The standard output of a tool of the system (pdfinfo, pdftotext); empty if it failed.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool that cannot start makes waitForFinished return false, so it ends like a crash, a
    // timeout or a non-zero exit code: with an empty string. The exit status is tested before the
    // code, which means something only after a normal exit.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -layout keeps the cells of a table row on one line, which the row patterns of the solubility
// table test need; "-" sends the text to standard output, where Run reads it.
QString PdfText(const QString& name) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), Suite(name), QStringLiteral("-")});
}

/// What an ODF content.xml holds: whether it parses, its text (one line per paragraph or
/// heading), its tables' rows as cell texts, the drawing pages and the pictures it shows, and
/// the first element inside office:text that is not a declaration block.
struct OdfContent {
    // When false, the other fields hold only what was read before the error.
    bool WellFormed = false;
    QString Text;
    std::vector<QStringList> TableRows;
    int Pages = 0;
    QStringList Pictures;
    // The name with its prefix, such as text:p; empty when office:text is missing or has no other
    // child than declaration blocks.
    QString FirstTextChild;
};

// Walks the XML once and keeps its place in three counters: `depth` counts open elements,
// officeTextDepth remembers where office:text opened, and cellDepth is above 0 inside a table
// cell. End tags move a finished cell into `row` and a finished row into TableRows. Names are
// compared with their prefixes as written, not by namespace.
OdfContent ReadContent(const QByteArray& xml) {
    OdfContent c;
    QXmlStreamReader r(xml);
    QStringList row;
    QString cell;
    int cellDepth = 0, officeTextDepth = -1, depth = 0;
    // A parse error also makes atEnd() true, so bad XML ends the loop and hasError() afterwards
    // tells the two endings apart.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const QString name = r.qualifiedName().toString();
            // If office:text opens at depth 3, only elements at depth 4 are its children, so a
            // paragraph deeper inside a table does not count. Until it opens, the value -1 makes
            // the test below ask for depth 0, which no start element has after the increment.
            if (name == QStringLiteral("office:text")) {
                officeTextDepth = depth;
            } else if (depth == officeTextDepth + 1 && c.FirstTextChild.isEmpty() &&
                       !name.endsWith(QStringLiteral("-decls"))) {
                c.FirstTextChild = name;
            }
            if (name == QStringLiteral("table:table-row")) {
                row.clear();
            } else if (name == QStringLiteral("table:table-cell")) {
                cell.clear();
                ++cellDepth;
            } else if (name == QStringLiteral("draw:page")) {
                ++c.Pages;
            } else if (name == QStringLiteral("draw:image")) {
                c.Pictures << r.attributes().value(QStringLiteral("xlink:href")).toString();
            }
        } else if (r.isEndElement()) {
            --depth;
            const QString name = r.qualifiedName().toString();
            // The space keeps two paragraphs of one cell apart, so "Temps" and "(s)" become "Temps
            // (s)"; simplified() drops the last one when the cell ends.
            if (name == QStringLiteral("text:p") || name == QStringLiteral("text:h")) {
                c.Text += QLatin1Char('\n');
                if (cellDepth > 0) {
                    cell += QLatin1Char(' ');
                }
            } else if (name == QStringLiteral("table:table-cell")) {
                // An empty cell still adds an empty string, so the cells after it keep their
                // column.
                row << cell.simplified();
                --cellDepth;
            } else if (name == QStringLiteral("table:table-row")) {
                c.TableRows.push_back(row);
            }
        } else if (r.isCharacters()) {
            // Pieces are appended as they come, so a title split by styling elements is whole
            // again in Text.
            c.Text += r.text();
            if (cellDepth > 0) {
                cell += r.text();
            }
        }
    }
    c.WellFormed = !r.hasError();
    return c;
}

/// A value with one decimal and a decimal comma, as the documents write it.
QString OneDecimal(double v) {
    // QString::number ignores the locale and writes a point, so the replacement is reliable: 34.32
    // gives "34,3".
    return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// One salt as the tests meet it: Key is its name in the theory's table, Name the one in the
// example report, Grams feeds SolubilityLine, and Choose is the command that selects it in a
// simulation window.
struct SaltCase {
    const char* Key;
    const char* Name;
    simulation::SolubilityEnds Grams;
    void (*Choose)(simulation::Solubilitat&);
};
// The order is part of the tests: the figure test pairs it with lineColour by position, and the
// worked example pairs it with the panel's A, B and C boxes.
const SaltCase Salts[] = {
    {"KCl", "Clorur de potassi", simulation::SaltOf(simulation::SaltKind::KCl).Grams,
     simulation::SolidKCl_Click},
    {"KBr", "Bromur de potassi", simulation::SaltOf(simulation::SaltKind::KBr).Grams,
     simulation::SolidKBr_Click},
    {"KI", "Iodur de potassi", simulation::SaltOf(simulation::SaltKind::KI).Grams,
     simulation::SolidKI_Click},
};

/// The program's capacity at 20 °C for a salt and a crystal edge, from its own window.
int Capacity(const SaltCase& salt, std::int16_t perSide) {
    const simulation::SceneWindow s(
        simulation::SceneOptions().Edge(perSide).WithSalt(salt.Choose).WithWater());
    return s.w.Capacity;
}

// Compares the leading cells only, so a row may have more columns than `start`. A row shorter than
// `start` never matches, because mid() then returns fewer cells. The cells must be equal to the
// letter, so callers pass text without outer blanks.
bool HasRow(const std::vector<QStringList>& rows, const QStringList& start) {
    for (const QStringList& r : rows) {
        if (r.mid(0, start.size()) == start) {
            return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The tests read the finished suite folder, except aMistakeInASourceStopsTheBuild, which
// runs the document tool in temporary folders.
class SuiteDocumentsTest : public QObject {
    Q_OBJECT
  private slots:
    void everyDocumentOpensAndHoldsItsSections_data();
    void everyDocumentOpensAndHoldsItsSections();
    void theSolubilityTableQuotesTheProgramsLines();
    void theSolubilityFigurePlotsTheProgramsLines();
    void theWorkedExampleQuotesTheModelAndThePanel();
    void theBlankFormStartsWithAParagraphForItsHeading();
    void aMistakeInASourceStopsTheBuild_data();
    void aMistakeInASourceStopsTheBuild();
};

// The media type is used only for the ODF files, and a maxPages of 0 turns the slide limits off
// for them. Sections are plain substrings, matched with case and accents, in no particular order.
void SuiteDocumentsTest::everyDocumentOpensAndHoldsItsSections_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mediaType"); // empty for a PDF or a text file
    QTest::addColumn<int>("minPages");      // PDF pages or slides
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<QStringList>("sections");
    // Each title must stand on one line of the extracted text, because a line break inside it
    // would defeat the substring search.
    QTest::newRow("theory") << "T_Tarnik.pdf" << QString() << 4 << 20
                            << QStringList{"Introducció teòrica",
                                           "Els compostos iònics i la xarxa cristal·lina",
                                           "La dissolució i la hidratació dels ions",
                                           "un equilibri dinàmic",
                                           "La solubilitat i les seves unitats",
                                           "La solubilitat i la temperatura",
                                           "Què mostra el model i què simplifica"};
    QTest::newRow("proposals") << "P_Tarnik.pdf" << QString() << 4 << 20
                               << QStringList{
                                      "Propostes de treball", "Proposta 1.",       "Proposta 2.",
                                      "Proposta 3.",          "Proposta 4.",       "Proposta 5.",
                                      "Proposta 6.",          "Pregunta.",         "Què cal fer.",
                                      "Què cal anotar.",      "Què cal concloure."};
    QTest::newRow("guide") << "G_Tarnik.pdf" << QString() << 4 << 20
                           << QStringList{"Guia didàctica",
                                          "Nivell i lloc en el currículum",
                                          "Objectius",
                                          "Proposta de sessió de 50 minuts",
                                          "Com està construït el model",
                                          "Limitacions del model",
                                          "Idees prèvies i errors freqüents",
                                          "Respostes esperades a les propostes"};
    QTest::newRow("slides") << "T_Tarnik.odp"
                            << "application/vnd.oasis.opendocument.presentation" << 8 << 15
                            << QStringList{"Equilibri en dissolucions saturades",
                                           "Els compostos iònics", "Solubilitat i temperatura",
                                           "Què simplifica el model"};
    QTest::newRow("notes") << "Dades.txt" << QString() << 0 << 0
                           << QStringList{"Sal", "Temperatura (°C)", "Ions dissolts", "Temps (s)"};
    QTest::newRow("example report")
        << "InformExemTarnik.odt"
        << "application/vnd.oasis.opendocument.text" << 0 << 0
        << QStringList{"Objectius", "Material", "Procediment", "Observacions", "Conclusions"};
    QTest::newRow("blank form") << "InformFitxa.odt"
                                << "application/vnd.oasis.opendocument.text" << 0 << 0
                                << QStringList{"Nom i cognoms", "Grup",        "Data",
                                               "Objectius",     "Material",    "Procediment",
                                               "Observacions",  "Conclusions", "Temperatura (°C)",
                                               "Ions dissolts", "Temps (s)"};
}

void SuiteDocumentsTest::everyDocumentOpensAndHoldsItsSections() {
    QFETCH(QString, file);
    QFETCH(QString, mediaType);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    QFETCH(QStringList, sections);
    const QString path = Suite(file);
    QVERIFY2(QFile::exists(path), qPrintable(path));

    QString text;
    if (file.endsWith(QStringLiteral(".pdf"))) {
        const QString info = Run(QStringLiteral("pdfinfo"), {path});
        // The multiline option lets ^ and $ match at each line of pdfinfo's report. If the tool
        // failed, the empty text has no match and the next check stops the test.
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                               QRegularExpression::MultilineOption)
                .match(info);
        QVERIFY2(pages.hasMatch(), "pdfinfo cannot read the PDF");
        const int count = pages.captured(1).toInt();
        QVERIFY2(count >= minPages && count <= maxPages, qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)")));
        text = PdfText(file);
    } else if (file.endsWith(QStringLiteral(".txt"))) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        // decode() returns a lazy object, and this assignment does the decoding, so hasError() can
        // be asked only afterwards.
        text = utf8.decode(f.readAll());
        QVERIFY2(!utf8.hasError(), "not UTF-8");
    } else {
        const support::OdfArchive zip(path);
        QVERIFY2(zip.IsOpen(), "not a zip archive");
        const QStringList names = zip.Names();
        QVERIFY(!names.isEmpty());
        // ODF packages carry their media type as the first entry, uncompressed, so that a reader
        // can find it at a fixed place in the file. Hence the checks on order and storage as well
        // as content.
        QCOMPARE(names.first(), QStringLiteral("mimetype"));
        QVERIFY2(zip.Stored(QStringLiteral("mimetype")), "the media type is compressed");
        QCOMPARE(QString::fromLatin1(zip.Read(QStringLiteral("mimetype"))), mediaType);
        const QString manifest =
            QString::fromUtf8(zip.Read(QStringLiteral("META-INF/manifest.xml")));
        QVERIFY(manifest.contains(mediaType));
        const OdfContent content = ReadContent(zip.Read(QStringLiteral("content.xml")));
        QVERIFY2(content.WellFormed, "content.xml is not well-formed XML");
        // The reference is compared as written with the archive's entry names, so a link to a
        // picture outside the document fails too.
        for (const QString& picture : content.Pictures) {
            QVERIFY2(names.contains(picture), qPrintable(picture));
            QVERIFY2(manifest.contains(picture), qPrintable(picture));
        }
        if (maxPages > 0) {
            QVERIFY2(content.Pages >= minPages && content.Pages <= maxPages,
                     qPrintable(QString::number(content.Pages)));
        }
        text = content.Text;
        for (const QStringList& row : content.TableRows) {
            text += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
    }
    for (const QString& section : sections) {
        QVERIFY2(text.contains(section), qPrintable(section));
    }
    // The sources write computed values as {{...}}, so a remaining "{{" means that the build did
    // not replace one.
    QVERIFY2(!text.contains(QStringLiteral("{{")), "a placeholder was left unfilled");
}

void SuiteDocumentsTest::theSolubilityTableQuotesTheProgramsLines() {
    const QString text = PdfText(QStringLiteral("T_Tarnik.pdf"));
    QVERIFY(!text.isEmpty());
    for (const SaltCase& salt : Salts) {
        for (int celsius : {20, 40, 60, 80, 100}) {
            // Adding 273.2 turns degrees Celsius into kelvins: 20 gives 293.2. The figure test
            // uses the same offset.
            const double perLitre = simulation::SolubilityLine(salt.Grams, celsius + 273.2);
            // The row: salt, temperature, the panel's grams per litre of water, and the same
            // as grams per 100 g of water.
            const QString row = QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s+%4\\s")
                                    .arg(QString::fromLatin1(salt.Key))
                                    .arg(celsius)
                                    .arg(toolkit::RoundHalfEven(perLitre))
                                    .arg(QRegularExpression::escape(OneDecimal(perLitre / 10)));
            // If KCl at 20 °C came to 343.2 grams per litre, the line would have to begin with
            // KCl, 20, 343 and 34,3. A tie goes to the even number, so 344.5 would be looked for
            // as 344. The final \s keeps 34,3 from matching the start of 34,35.
            QVERIFY2(
                QRegularExpression(row, QRegularExpression::MultilineOption).match(text).hasMatch(),
                qPrintable(row));
        }
    }
}

// Reads the values back from the picture: the temperature gives a column, the pixels of the salt's
// colour in it give a mean row, and that row is compared with the one computed from the solubility
// line. A change to the plot's size, axes or colours needs the same change here.
void SuiteDocumentsTest::theSolubilityFigurePlotsTheProgramsLines() {
    // The figure as the slide show embeds it: the plot area spans 20 to 100 °C across
    // x = 300 to 1860 and 0 to 220 g per 100 g of water up from y = 1340 to 130.
    const support::OdfArchive zip(Suite(QStringLiteral("T_Tarnik.odp")));
    QImage figure;
    QVERIFY(figure.loadFromData(zip.Read(QStringLiteral("Pictures/figura_solubilitat.png"))));
    const QColor lineColour[] = {QColor(0, 130, 60), QColor(200, 90, 0), QColor(110, 40, 170)};
    int salt = 0;
    for (const SaltCase& s : Salts) {
        const QColor colour = lineColour[salt++];
        for (int celsius : {30, 50, 70, 90}) {
            const double per100g = simulation::SolubilityLine(s.Grams, celsius + 273.2) / 10;
            // 30 °C falls in column 300 + 10 / 80 * 1560 = 495.
            const int x = static_cast<int>(std::lround(300 + (celsius - 20) / 80.0 * 1560));
            // Rows count downwards, so more grams mean a smaller y: 110 g gives 1340 - 605 = 735.
            const double expectedY = 1340 - per100g / 220 * 1210;
            // The middle of the run of the line's colour in this column.
            double sum = 0;
            int count = 0;
            for (int y = 130; y < 1340; ++y) {
                const QColor c = figure.pixelColor(x, y);
                // The tolerance lets in pixels slightly blended with their surroundings. Measured
                // the same way, the three line colours are at least 300 apart, so no pixel can
                // count for two salts.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    30) {
                    sum += y;
                    ++count;
                }
            }
            // Must come before the mean is used: with no pixel found, it would be 0 / 0.
            QVERIFY2(count > 0, qPrintable(QStringLiteral("%1 at %2 °C").arg(s.Key).arg(celsius)));
            // Within a gram per 100 g of water (5.5 pixels).
            QVERIFY2(std::abs(sum / count - expectedY) < 5.5,
                     qPrintable(QStringLiteral("%1 at %2 °C: line at %3, value at %4")
                                    .arg(s.Key)
                                    .arg(celsius)
                                    .arg(sum / count)
                                    .arg(expectedY)));
        }
    }
}

void SuiteDocumentsTest::theWorkedExampleQuotesTheModelAndThePanel() {
    const support::OdfArchive zip(Suite(QStringLiteral("InformExemTarnik.odt")));
    const OdfContent content = ReadContent(zip.Read(QStringLiteral("content.xml")));
    QVERIFY(content.WellFormed);
    for (const SaltCase& salt : Salts) {
        for (std::int16_t n : {7, 11, 15}) {
            // For KCl and edge 7 the row starts with "Clorur de potassi", "7", "49" and the
            // capacity taken from a window of its own.
            const QStringList row{QString::fromLatin1(salt.Name), QString::number(n),
                                  QString::number(n * n), QString::number(Capacity(salt, n))};
            QVERIFY2(HasRow(content.TableRows, row), qPrintable(row.join(QStringLiteral(" | "))));
        }
    }
    // The panel at 20 °C, in the program's own number text.
    simulation::SceneWindow s;
    // The boxes follow the order of Salts: A is KCl, B is KBr and C is KI.
    const toolkit::TextBox* grams[] = {&s.w.txtAg, &s.w.txtBg, &s.w.txtCg};
    const toolkit::TextBox* moles[] = {&s.w.txtAmol, &s.w.txtBmol, &s.w.txtCmol};
    for (int i = 0; i < 3; ++i) {
        // The colon after the name sets these rows apart from the capacity rows. The box texts are
        // trimmed because ReadContent's cells have no outer blanks.
        const QStringList row{QString::fromLatin1(Salts[i].Name) + QLatin1Char(':'),
                              QString::fromStdString(grams[i]->Text()).trimmed(),
                              QString::fromStdString(moles[i]->Text()).trimmed()};
        QVERIFY2(HasRow(content.TableRows, row), qPrintable(row.join(QStringLiteral(" | "))));
    }
}

void SuiteDocumentsTest::theBlankFormStartsWithAParagraphForItsHeading() {
    // The report command inserts its heading before the first paragraph of office:text.
    const support::OdfArchive zip(Suite(QStringLiteral("InformFitxa.odt")));
    const OdfContent content = ReadContent(zip.Read(QStringLiteral("content.xml")));
    QVERIFY(content.WellFormed);
    // A table or list in first place would leave the heading without a paragraph to go before;
    // declaration blocks are already skipped by ReadContent.
    QVERIFY2(content.FirstTextChild == QStringLiteral("text:p") ||
                 content.FirstTextChild == QStringLiteral("text:h"),
             qPrintable(content.FirstTextChild));
    QVERIFY(
        HasRow(content.TableRows, {QStringLiteral("Sal"), QStringLiteral("Temperatura (°C)"),
                                   QStringLiteral("Ions dissolts"), QStringLiteral("Temps (s)")}));
}

// Each row pairs a faulty source line with a part of the error text that it must cause.
void SuiteDocumentsTest::aMistakeInASourceStopsTheBuild_data() {
    velmora::support::AddTextRows(
        "line", "message",
        {
            {"unknown placeholder", "{{capacitat:KCl:7:20}}", "unknown placeholder"},
            {"unknown salt", "{{cap:NaCl:7:20}}", "unknown salt \"NaCl\""},
            {"missing argument", "{{gL:KCl}}", "gL takes 2 arguments"},
            {"unclosed", "{{cap:KCl:7:20", "not closed"},
            {"unknown figure", "{{figura:sol}}", "unknown figure"},
            {"unknown picture", "![x](figura_cap.png)", "unknown picture"},
        });
}

void SuiteDocumentsTest::aMistakeInASourceStopsTheBuild() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    // The real sources, with one line added to the proposals.
    QTemporaryDir sources, suite;
    // Both folders are deleted with their objects, also when a check returns early.
    QVERIFY(sources.isValid() && suite.isValid());
    const QDir real(QStringLiteral(VELMORA_DOCUMENT_SOURCES));
    for (const QString& name : real.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(real.filePath(name), sources.filePath(name)));
    }
    QFile proposals(sources.filePath(QStringLiteral("propostes_de_treball.md")));
    QVERIFY(proposals.open(QIODevice::Append));
    // The leading line break keeps the added line from joining the last line of the source, and
    // close() then writes it out before the tool reads the file.
    proposals.write(QStringLiteral("\n%1\n").arg(line).toUtf8());
    proposals.close();

    QProcess tool;
    tool.start(QStringLiteral(VELMORA_DOCUMENT_TOOL), {sources.path(), suite.path()});
    QVERIFY(tool.waitForFinished(120000));
    // Exactly 1 is required, so a failure with any other exit code does not pass for the expected
    // refusal.
    QCOMPARE(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("propostes_de_treball.md")), qPrintable(error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // Nothing half-written under the name the program opens.
    QVERIFY(!QFile::exists(suite.filePath(QStringLiteral("P_Tarnik.pdf"))));
}

// Supplies main(), which runs the slots. The class has Q_OBJECT in a .cpp file, so the moc output
// has to be included after it.
QTEST_MAIN(SuiteDocumentsTest)
#include "suite_documents_test.moc"
