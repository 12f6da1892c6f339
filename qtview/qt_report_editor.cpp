#include "qtview/qt_report_editor.h"

#include "qtview/deferred_module.h"
#include "qtview/desktop_opener.h"
#include "qtview/odf_archive_module.h"
#include "qtview/odf_namespaces.h"
#include "qtview/qt_mapping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::qtview {

namespace {

using toolkit::Result;

using namespace odf;

/// The paragraph style of the inserted heading.
const QString HeadingStyle = QStringLiteral("VelmoraTitol");
/// How many names a copy tries before giving up.
constexpr int MaxCopyNames = 1000;

/// The declarations that open a text body and must stay before its first paragraph.
bool IsPrelude(QStringView ns, QStringView name) {
    if (ns == OfficeNs) {
        return name == u"forms";
    }
    if (ns == TextNs) {
        return name == u"tracked-changes" || name == u"variable-decls" ||
               name == u"sequence-decls" || name == u"user-field-decls" ||
               name == u"dde-connection-decls" || name == u"alphabetical-index-auto-mark-file";
    }
    if (ns == TableNs) {
        return name == u"calculation-settings" || name == u"content-validations" ||
               name == u"label-ranges";
    }
    return false;
}

/// Text to put into the document at a character offset, replacing `Replaced` characters there.
struct Edit {
    qsizetype At = 0;
    qsizetype Replaced = 0;
    QString Text;
};

/// An element's start tag: from its "<" to just after its ">".
struct ElementSpan {
    QString QualifiedName;
    qsizetype TagBegin = 0, TagEnd = 0;
    bool EmptyTag = false; ///< written as one tag, "<x/>"
};

/// The start of the tag that ends at `tagEnd`. The reader's offset lies just after the token it
/// has read, and it may have taken the next "<" along with the text before it; but no "<" can
/// stand inside a tag, so a tag's own is the last one before its end.
qsizetype TagBegin(const QString& xml, qsizetype tagEnd) {
    return xml.lastIndexOf(QLatin1Char('<'), tagEnd - 1);
}

/// Text put at the end of an element's content: before its end tag, which ends at `endTagEnd`,
/// or, for an element written as one empty tag, by opening it (the "/>" becomes ">", the text
/// and its end tag).
Edit AppendInside(const QString& xml, const ElementSpan& e, qsizetype endTagEnd,
                  const QString& text) {
    if (e.EmptyTag) {
        return {e.TagEnd - 2, 2,
                QStringLiteral(">") + text + QStringLiteral("</") + e.QualifiedName +
                    QStringLiteral(">")};
    }
    return {TagBegin(xml, endTagEnd), 0, text};
}

/// The paragraph style of the inserted heading.
QString HeadingStyleXml() {
    return QStringLiteral("<style:style xmlns:style=\"%1\" xmlns:fo=\"%2\" style:name=\"%3\" "
                          "style:family=\"paragraph\"><style:paragraph-properties "
                          "fo:margin-bottom=\"9pt\"/><style:text-properties fo:font-size=\"16pt\" "
                          "fo:font-weight=\"bold\"/></style:style>")
        .arg(StyleNs, FoNs, HeadingStyle);
}

QString HeadingXml(const QString& heading) {
    return QStringLiteral("<text:h xmlns:text=\"%1\" text:style-name=\"%2\" "
                          "text:outline-level=\"1\">%3</text:h>")
        .arg(TextNs, HeadingStyle, heading.toHtmlEscaped());
}

/// One pass over content.xml that finds where the style and the heading go: the end of the
/// automatic styles, and the text body's first element that is not a declaration (or its end).
struct ContentScan {
    const QString& Xml;
    const QString& Style;
    const QString& Paragraph;
    std::vector<ElementSpan> Open;
    std::vector<std::pair<QString, QString>> Names; // namespace and local name, per open level
    std::optional<ElementSpan> Styles, Text;
    std::optional<Edit> StyleEdit, HeadingEdit;
    qsizetype BodyBegin = -1;

    void Start(const QXmlStreamReader& reader, qsizetype after) {
        const QString ns = reader.namespaceUri().toString();
        const QString name = reader.name().toString();
        const ElementSpan span{reader.qualifiedName().toString(), TagBegin(Xml, after), after,
                               QStringView(Xml).first(after).endsWith(u"/>")};
        const qsizetype before = span.TagBegin;
        const std::size_t depth = Open.size(); // of the new element, 0 for the root
        const bool inRoot =
            depth == 1 && Names[0].first == OfficeNs && Names[0].second == u"document-content";
        if (inRoot && ns == OfficeNs && name == u"automatic-styles") {
            Styles = span;
        } else if (inRoot && ns == OfficeNs && name == u"body") {
            BodyBegin = before;
        } else if (depth == 2 && Names[1].first == OfficeNs && Names[1].second == u"body" &&
                   ns == OfficeNs && name == u"text") {
            Text = span;
        } else if (Text && !HeadingEdit && depth == 3 && !IsPrelude(ns, name)) {
            HeadingEdit = Edit{before, 0, Paragraph};
        }
        Open.push_back(span);
        Names.emplace_back(ns, name);
    }

    void End(qsizetype after) {
        const std::size_t depth = Open.size() - 1;
        if (depth == 1 && Styles && !StyleEdit && Open.back().TagBegin == Styles->TagBegin) {
            StyleEdit = AppendInside(Xml, *Styles, after, Style);
        } else if (depth == 2 && Text && !HeadingEdit && Open.back().TagBegin == Text->TagBegin) {
            // A body of declarations only: the heading goes last.
            HeadingEdit = AppendInside(Xml, *Text, after, Paragraph);
        }
        Open.pop_back();
        Names.pop_back();
    }
};

/// The document's content.xml with the heading as the first paragraph of its text body and the
/// heading's style among its automatic styles; nothing else changes. The inserted elements
/// declare their own namespaces, so they do not depend on the document's prefixes.
std::optional<QString> InsertHeading(const QString& xml, const QString& heading) {
    const QString style = HeadingStyleXml();
    const QString paragraph = HeadingXml(heading);
    ContentScan scan{xml, style, paragraph, {}, {}, {}, {}, {}, {}};
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const qsizetype after = reader.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            scan.Start(reader, after);
        } else if (token == QXmlStreamReader::EndElement) {
            scan.End(after);
        }
    }
    if (reader.hasError() || !scan.HeadingEdit) {
        return std::nullopt;
    }
    if (!scan.StyleEdit) {
        if (scan.BodyBegin < 0) {
            return std::nullopt;
        }
        scan.StyleEdit = Edit{scan.BodyBegin, 0,
                              QStringLiteral("<office:automatic-styles xmlns:office=\"%1\">%2"
                                             "</office:automatic-styles>")
                                  .arg(OfficeNs, style)};
    }
    std::vector<Edit> edits{*scan.StyleEdit, *scan.HeadingEdit};
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.At > b.At; });
    QString out = xml;
    for (const Edit& e : edits) {
        out.replace(e.At, e.Replaced, e.Text);
    }
    return out;
}

/// A file name from the heading: no folder separators or control characters, no leading dot.
QString NameStem(const QString& heading, const QString& fallback) {
    QString stem;
    for (const QChar c : heading) {
        stem += (c == QLatin1Char('/') || c == QLatin1Char('\\') ||
                 c.category() == QChar::Other_Control)
                    ? QLatin1Char(' ')
                    : c;
    }
    stem = stem.simplified();
    while (stem.startsWith(QLatin1Char('.'))) {
        stem.remove(0, 1);
    }
    return stem.isEmpty() ? fallback : stem;
}

} // namespace

Result ReserveCopy(const QDir& dir, const QString& stem, const QString& suffix, QFile& file) {
    for (int n = 1; n <= MaxCopyNames; ++n) {
        const QString name =
            n == 1 ? stem + suffix : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        file.setFileName(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return Result::Success();
        }
        if (!QFileInfo::exists(file.fileName())) {
            return Result::Failure("No s'ha pogut crear la còpia " + file.fileName().toStdString() +
                                   ": " + file.errorString().toStdString());
        }
    }
    return Result::Failure("No queda cap nom lliure per a la còpia a " +
                           dir.absolutePath().toStdString());
}

namespace {

/// What the archive module's edit needs: the heading to insert.
struct HeadingEdit {
    QString Heading;
};

/// content.xml with the heading inserted, or nothing when it is not a text document's.
std::optional<QByteArray> WithHeading(const QByteArray& content, void* context) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString xml = utf8.decode(content);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    const std::optional<QString> edited =
        InsertHeading(xml, static_cast<const HeadingEdit*>(context)->Heading);
    return edited ? std::optional<QByteArray>(edited->toUtf8()) : std::nullopt;
}

/// Replaces content.xml inside the archive at `path` with the heading inserted. The archive
/// module copies every other entry as it was, in its place: "mimetype" stays first and stored.
Result InsertHeadingInArchive(const QString& path, const QString& heading,
                              const std::string& form) {
    std::string why;
    const auto rewrite = reinterpret_cast<RewriteEntryPoint>(
        DeferredSymbol(OdfModuleFile, RewriteEntrySymbol, &why));
    if (rewrite == nullptr) {
        return Result::Failure("No es pot escriure la fitxa. " + why);
    }
    HeadingEdit edit{heading};
    const auto outcome = static_cast<EntryRewrite>(
        rewrite(QFile::encodeName(path).constData(), "content.xml", WithHeading, &edit, &why));
    switch (outcome) {
    case EntryRewrite::Done:
        return Result::Success();
    case EntryRewrite::NotWritten:
        return Result::Failure("No s'ha pogut escriure la còpia " + path.toStdString() + ": " +
                               why);
    case EntryRewrite::NotAnArchive:
    case EntryRewrite::Refused:
        break;
    }
    return Result::Failure("La fitxa no és un document de text ODF: " + form);
}

} // namespace

FormCopy CopyFormWithHeading(const std::string& form, const std::string& folder,
                             const std::string& heading) {
    QFile source(ToQString(form));
    if (!source.open(QIODevice::ReadOnly)) {
        return {Result::Failure("No s'ha trobat el document: " + form), {}};
    }
    const QByteArray bytes = source.readAll();
    source.close();
    const QDir dir(ToQString(folder));
    if (!dir.mkpath(QStringLiteral("."))) {
        return {Result::Failure("No s'ha pogut crear la carpeta " + folder), {}};
    }
    const QFileInfo formInfo(source.fileName());
    const QString suffix = QLatin1Char('.') + formInfo.suffix();
    QFile copy;
    Result reserved =
        ReserveCopy(dir, NameStem(ToQString(heading), formInfo.completeBaseName()), suffix, copy);
    if (!reserved.Ok) {
        return {std::move(reserved), {}};
    }
    const QString copyPath = QFileInfo(copy.fileName()).absoluteFilePath();
    const bool written = copy.write(bytes) == bytes.size() && copy.flush();
    copy.close();
    Result edited =
        written ? InsertHeadingInArchive(copyPath, ToQString(heading), form)
                : Result::Failure("No s'ha pogut escriure la còpia " + copyPath.toStdString());
    if (!edited.Ok) {
        QFile::remove(copyPath);
        return {std::move(edited), {}};
    }
    return {Result::Success(), copyPath.toStdString()};
}

QtReportEditor::QtReportEditor(std::string copiesFolder) : copiesFolder_(std::move(copiesFolder)) {}

Result QtReportEditor::Open(const std::string& path) {
    return OpenWithDefaultApplication(path);
}

Result QtReportEditor::OpenWithHeading(const std::string& path, const std::string& heading) {
    Result openable = CheckOpenable(path);
    if (!openable.Ok) {
        return openable;
    }
    const std::string folder =
        !copiesFolder_.empty()
            ? copiesFolder_
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    if (folder.empty()) {
        return Result::Failure("No hi ha cap carpeta de documents on desar la fitxa");
    }
    FormCopy copy = CopyFormWithHeading(path, folder, heading);
    if (!copy.Outcome.Ok) {
        return copy.Outcome;
    }
    return LaunchOpener(copy.Path);
}

} // namespace velmora::qtview
