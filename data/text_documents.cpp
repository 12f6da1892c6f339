#include "data/text_documents.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace velmora::documents {

namespace {

const QColor HeadingColour(0, 51, 102);
const QColor TableRule(120, 120, 120);
const QColor TableHead(221, 235, 247);

/// The text width of an A4 page with 2 cm margins, in the layout's 96-dpi pixels.
constexpr double TextWidthPx = 17 / 2.54 * 96;

void StyleHeading(QTextDocument& doc, const QTextBlock& block, bool titlePage, bool& firstSection) {
    const int level = block.blockFormat().headingLevel();
    QTextCursor c(&doc);
    c.setPosition(block.position());
    c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat ch;
    ch.setFontFamilies({QStringLiteral("Liberation Sans")});
    ch.setFontWeight(QFont::Bold);
    ch.setForeground(HeadingColour);
    const double points[] = {0, 24, 15, 12.5, 11.5, 11, 11};
    ch.setFontPointSize(points[std::min(level, 6)]);
    c.mergeCharFormat(ch);
    QTextBlockFormat bf;
    bf.setTopMargin(level == 1 ? 12 : 14);
    bf.setBottomMargin(6);
    if (level == 1 && titlePage) {
        bf.setAlignment(Qt::AlignHCenter);
    }
    if (level == 2 && titlePage && firstSection) {
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        firstSection = false;
    }
    c.mergeBlockFormat(bf);
}

void StyleTable(QTextTable& table) {
    // The Markdown reader joins a row's trailing empty cells into one; a table to fill in
    // needs each of them.
    for (int row = 0; row < table.rows(); ++row) {
        for (int col = 0; col < table.columns(); ++col) {
            const QTextTableCell cell = table.cellAt(row, col);
            if (cell.row() == row && cell.column() == col && cell.columnSpan() > 1) {
                table.splitCell(row, col, 1, 1);
            }
        }
    }
    QTextTableFormat f = table.format();
    f.setBorder(0.75);
    f.setBorderBrush(TableRule);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellPadding(4);
    f.setCellSpacing(0);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setTopMargin(6);
    f.setBottomMargin(10);
    f.setHeaderRowCount(1);
    table.setFormat(f);
    // Collapsed borders are drawn from each cell's own border. Empty cells are left for the
    // reader to write in, so they get the height of a handwritten line.
    for (int row = 0; row < table.rows(); ++row) {
        for (int col = 0; col < table.columns(); ++col) {
            QTextTableCell cell = table.cellAt(row, col);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBorder(0.75);
            cf.setBorderBrush(TableRule);
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cf.setPadding(4);
            if (row == 0) {
                cf.setBackground(TableHead);
            }
            cell.setFormat(cf);
            QTextCursor c = cell.firstCursorPosition();
            c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            if (row == 0) {
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                c.mergeCharFormat(bold);
            } else if (c.selectedText().trimmed().isEmpty()) {
                QTextBlockFormat writing;
                writing.setTopMargin(7);
                writing.setBottomMargin(7);
                c.mergeBlockFormat(writing);
            }
        }
    }
}

void StyleFrames(QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            StyleTable(*table);
        }
        StyleFrames(child);
    }
}

/// Every picture the text shows is one of the figures, as wide as the text (or its own
/// width if that is smaller), centred on a line of its own.
void SizeFigures(QTextDocument& doc, const Figures& figures) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat()) {
                continue;
            }
            QTextImageFormat image = frag.charFormat().toImageFormat();
            const auto found = figures.find(image.name());
            if (found == figures.end()) {
                throw std::runtime_error("the source shows an unknown picture: " +
                                         image.name().toStdString());
            }
            const QImage& picture = *found;
            const double width = std::min<double>(TextWidthPx * 0.92, picture.width());
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor c(&doc);
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(image);
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            c.mergeBlockFormat(centred);
        }
    }
}

/// The page and the default face of the report documents: A4 with 2 cm margins, Liberation
/// Serif 11 pt, Catalan text.
constexpr char OdtStyles[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties fo:font-family="'Liberation Serif'" fo:font-size="11pt" fo:language="ca" fo:country="ES"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm" style:print-orientation="portrait"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1"/>
 </office:master-styles>
</office:document-styles>
)";

struct ZipDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};

QByteArray ReadEntry(zip_t* z, const char* name) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name, 0, &st) != 0) {
        return {};
    }
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, name, 0);
    if (f == nullptr) {
        return {};
    }
    const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return got == static_cast<zip_int64_t>(st.size) ? bytes : QByteArray();
}

/// QTextDocumentWriter leaves some things to the reader: it writes no page and no default
/// face, names the headings' face "Sans", leaves no gap between a list's label and its text,
/// and writes a table's width of 100 per cent as "100pt". The archive is put right in place: the
/// content is replaced, the styles added and named in the manifest; "mimetype" stays the first
/// entry.
bool PolishOdt(const QString& path) {
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> z(zip_open(QFile::encodeName(path).constData(), 0, &error));
    if (!z) {
        return false;
    }
    QString content = QString::fromUtf8(ReadEntry(z.get(), "content.xml"));
    QString manifest = QString::fromUtf8(ReadEntry(z.get(), "META-INF/manifest.xml"));
    if (content.isEmpty() || manifest.isEmpty()) {
        return false;
    }
    content.replace(QStringLiteral("text:space-before=\"8mm\"/>"),
                    QStringLiteral("text:space-before=\"4mm\" text:min-label-width=\"6mm\"/>"));
    // The writer names the headings' face by its generic family.
    content.replace(QStringLiteral("fo:font-family=\"Sans\""),
                    QStringLiteral("fo:font-family=\"'Liberation Sans'\""));
    content.replace(QStringLiteral("style:width=\"100pt\""),
                    QStringLiteral("style:width=\"17cm\" table:align=\"margins\""));
    manifest.replace(QStringLiteral("</manifest:manifest>"),
                     QStringLiteral("<manifest:file-entry manifest:full-path=\"styles.xml\" "
                                    "manifest:media-type=\"text/xml\"/>\n</manifest:manifest>"));
    const QByteArray contentBytes = content.toUtf8(), manifestBytes = manifest.toUtf8();
    auto put = [&](const char* name, const QByteArray& bytes) {
        zip_source_t* src = zip_source_buffer(z.get(), bytes.constData(),
                                              static_cast<zip_uint64_t>(bytes.size()), 0);
        if (src == nullptr) {
            return false;
        }
        const zip_int64_t at = zip_name_locate(z.get(), name, 0);
        const bool ok = at >= 0
                            ? zip_file_replace(z.get(), static_cast<zip_uint64_t>(at), src, 0) == 0
                            : zip_file_add(z.get(), name, src, ZIP_FL_ENC_UTF_8) >= 0;
        if (!ok) {
            zip_source_free(src);
        }
        return ok;
    };
    const QByteArray styles(OdtStyles);
    if (!put("content.xml", contentBytes) || !put("META-INF/manifest.xml", manifestBytes) ||
        !put("styles.xml", styles) || zip_close(z.get()) != 0) {
        return false;
    }
    z.release();
    return true;
}

} // namespace

/// The source with a list of its sections before the first of them, for the title page.
QString WithContents(const QString& markdown) {
    QStringList lines = markdown.split(QLatin1Char('\n'));
    QStringList contents;
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral("## "))) {
            if (first < 0) {
                first = i;
            }
            // One centred line each; "1. " at the start of a line would begin a numbered list.
            QString title = lines[i].mid(3).trimmed();
            title.replace(QRegularExpression(QStringLiteral("^(\\d+)\\. ")),
                          QStringLiteral("\\1\\. "));
            contents << title << QString();
        }
    }
    if (first < 0) {
        return markdown;
    }
    const QStringList block =
        QStringList{QString(), QStringLiteral("**Continguts**"), QString()} + contents;
    for (qsizetype i = block.size() - 1; i >= 0; --i) {
        lines.insert(first, block[i]);
    }
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<QTextDocument> LayOut(const QString& markdown, const Figures& figures,
                                      bool titlePage) {
    auto doc = std::make_unique<QTextDocument>();
    QFont body(QStringLiteral("Liberation Serif"));
    body.setPointSizeF(11);
    doc->setDefaultFont(body);
    doc->setUseDesignMetrics(true);
    // Setting the text clears the resources, so the figures are added after it.
    doc->setMarkdown(titlePage ? WithContents(markdown) : markdown,
                     QTextDocument::MarkdownDialectGitHub);
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        doc->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    }
    bool firstSection = true;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0) {
            StyleHeading(*doc, b, titlePage, firstSection);
        } else {
            QTextCursor c(b);
            QTextBlockFormat bf;
            bf.setBottomMargin(5);
            if (titlePage && firstSection) {
                bf.setAlignment(Qt::AlignHCenter);
                bf.setBottomMargin(10);
            }
            c.mergeBlockFormat(bf);
        }
    }
    StyleFrames(doc->rootFrame());
    SizeFigures(*doc, figures);
    return doc;
}

bool WritePdf(QTextDocument& document, const QString& path, const QString& title) {
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    {
        // The writer reports no failure of its own; the file is complete once it is gone.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At the layout's own 96 dpi the margins and spacings of the text come out as set.
        writer.setResolution(96);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmora"));
        document.print(&writer);
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) && written.read(5) == "%PDF-";
}

bool WriteOdt(QTextDocument& document, const QString& path) {
    QTextDocumentWriter writer(path, "odf");
    return writer.write(&document) && PolishOdt(path);
}

} // namespace velmora::documents
