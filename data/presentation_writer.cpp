/*
 * Turns the slide source into an ODF presentation: a zip archive of XML parts and PNG pictures.
 * ParseSlides splits the text into slides and checks the picture names. WritePresentation then
 * builds each part in memory, adds it to the archive and writes the file when the archive is
 * closed. The parts refer to each other by name, so the style, master page and picture names
 * written in one must match those used in another. The Begin helpers leave their element open for
 * the caller to close, while TextStyle, FrameStyle and Paragraph write complete elements.
 */
#include "data/presentation_writer.h"

#include "qtview/odf_namespaces.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <list>
#include <memory>
#include <stdexcept>

namespace velmora::documents {

namespace {

using namespace odf;
const QString& Office = OfficeNs;

// Written both as the archive's mimetype entry and as the type of the manifest's root entry, which
// have to agree.
const QString MediaType = QStringLiteral("application/vnd.oasis.opendocument.presentation");

/// The page, 16:9, in centimetres.
constexpr double PageW = 28, PageH = 15.75;

// QString::number ignores the locale, so the decimal separator is a point, as XML lengths need:
// 25.6 becomes "25.60cm".
QString Cm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("cm");
}

// Gives the one name used for a picture in the slide's link, in the manifest and in the archive.
// The prefix is nine characters long, and WritePresentation cuts exactly that many to get the
// figure's key back.
QString PictureEntry(const QString& figure) {
    return QStringLiteral("Pictures/") + figure;
}

/// A writer that declares the namespaces ODF uses, on the root element.
void Declare(QXmlStreamWriter& x) {
    // Has to be called while the root's start tag is still open. The writer makes up a prefix for
    // a namespace that has not been declared, so later elements and attributes get these names
    // only because they are declared first.
    x.writeNamespace(Office, QStringLiteral("office"));
    x.writeNamespace(StyleNs, QStringLiteral("style"));
    x.writeNamespace(TextNs, QStringLiteral("text"));
    x.writeNamespace(DrawNs, QStringLiteral("draw"));
    x.writeNamespace(FoNs, QStringLiteral("fo"));
    x.writeNamespace(SvgNs, QStringLiteral("svg"));
    x.writeNamespace(PresentationNs, QStringLiteral("presentation"));
    x.writeNamespace(XlinkNs, QStringLiteral("xlink"));
}

/// Starts a part of the archive: its root element `root`, with every namespace declared on it
/// and the format's version.
void BeginPart(QXmlStreamWriter& x, const QString& root) {
    x.writeStartDocument();
    x.writeStartElement(Office, root);
    Declare(x);
    // Comes after the declarations, so that the attribute is written with the office prefix.
    x.writeAttribute(Office, QStringLiteral("version"), QStringLiteral("1.2"));
}

/// Opens a style named `name` of the style family `family`; the caller writes its properties
/// and closes it.
void BeginStyle(QXmlStreamWriter& x, const QString& name, const QString& family) {
    // The name and family are attributes of the style itself, so they must be written before the
    // first child element closes the start tag.
    x.writeStartElement(StyleNs, QStringLiteral("style"));
    x.writeAttribute(StyleNs, QStringLiteral("name"), name);
    x.writeAttribute(StyleNs, QStringLiteral("family"), family);
}

/// Opens the style of a page's background, one solid colour over the whole page; left open
/// for further properties.
void BeginPageStyle(QXmlStreamWriter& x, const QString& name) {
    // Attributes written after writeEmptyElement go to that empty element until something else is
    // written. A caller can therefore add more page properties straight after this call, and must
    // then end the style once.
    BeginStyle(x, name, QStringLiteral("drawing-page"));
    x.writeEmptyElement(StyleNs, QStringLiteral("drawing-page-properties"));
    x.writeAttribute(DrawNs, QStringLiteral("fill"), QStringLiteral("solid"));
    x.writeAttribute(DrawNs, QStringLiteral("fill-color"), QStringLiteral("#f2faff"));
    x.writeAttribute(DrawNs, QStringLiteral("background-size"), QStringLiteral("full"));
}

// The size is passed as text with its unit, such as "22pt". The style is named by Paragraph, so a
// name changed here has to change where the slides are written too.
void TextStyle(QXmlStreamWriter& x, const QString& name, const QString& size, bool bold,
               const QString& colour, const QString& align) {
    BeginStyle(x, name, QStringLiteral("paragraph"));
    x.writeEmptyElement(StyleNs, QStringLiteral("paragraph-properties"));
    x.writeAttribute(FoNs, QStringLiteral("text-align"), align);
    x.writeAttribute(FoNs, QStringLiteral("margin-bottom"), QStringLiteral("0.25cm"));
    x.writeEmptyElement(StyleNs, QStringLiteral("text-properties"));
    x.writeAttribute(FoNs, QStringLiteral("font-family"), QStringLiteral("'Liberation Sans'"));
    x.writeAttribute(FoNs, QStringLiteral("font-size"), size);
    x.writeAttribute(FoNs, QStringLiteral("font-weight"),
                     bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    x.writeAttribute(FoNs, QStringLiteral("color"), colour);
    x.writeEndElement();
}

// The frame draws nothing of its own, and automatic growth is off so that long text does not
// change the height given by Place. The family must suit the way BeginFrame refers to the style:
// presentation for a frame with a class, graphic for one without.
void FrameStyle(QXmlStreamWriter& x, const QString& name, const QString& family) {
    BeginStyle(x, name, family);
    x.writeEmptyElement(StyleNs, QStringLiteral("graphic-properties"));
    x.writeAttribute(DrawNs, QStringLiteral("fill"), QStringLiteral("none"));
    x.writeAttribute(DrawNs, QStringLiteral("stroke"), QStringLiteral("none"));
    x.writeAttribute(DrawNs, QStringLiteral("textarea-vertical-align"), QStringLiteral("top"));
    x.writeAttribute(DrawNs, QStringLiteral("auto-grow-height"), QStringLiteral("false"));
    x.writeEndElement();
}

/// The place and size of a shape on the slide, in centimetres.
void Place(QXmlStreamWriter& x, double left, double top, double width, double height) {
    x.writeAttribute(SvgNs, QStringLiteral("x"), Cm(left));
    x.writeAttribute(SvgNs, QStringLiteral("y"), Cm(top));
    x.writeAttribute(SvgNs, QStringLiteral("width"), Cm(width));
    x.writeAttribute(SvgNs, QStringLiteral("height"), Cm(height));
}

// With a class the frame is a presentation object, such as a title or an outline, and names its
// style in the presentation namespace; with an empty class it is a plain drawing frame. The
// element stays open for its text box or image. The user-transformed flag marks the position as
// set on the slide itself, not by a layout.
void BeginFrame(QXmlStreamWriter& x, const QString& cls, const QString& style, double left,
                double top, double width, double height) {
    x.writeStartElement(DrawNs, QStringLiteral("frame"));
    if (!cls.isEmpty()) {
        x.writeAttribute(PresentationNs, QStringLiteral("class"), cls);
        x.writeAttribute(PresentationNs, QStringLiteral("style-name"), style);
        x.writeAttribute(PresentationNs, QStringLiteral("user-transformed"),
                         QStringLiteral("true"));
    } else {
        x.writeAttribute(DrawNs, QStringLiteral("style-name"), style);
    }
    Place(x, left, top, width, height);
}

void Paragraph(QXmlStreamWriter& x, const QString& style, const QString& text) {
    x.writeStartElement(TextNs, QStringLiteral("p"));
    x.writeAttribute(TextNs, QStringLiteral("style-name"), style);
    // writeCharacters escapes characters such as & and <, so slide text may contain them. Markdown
    // marks inside a line are not interpreted and show as typed.
    x.writeCharacters(text);
    x.writeEndElement();
}

// Writes the styles first and then one page per slide. The first slide is the cover by its
// position alone, which fits because ParseSlides accepts a "# " heading only there.
QByteArray Content(const std::vector<Slide>& slides, const Figures& figures) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    BeginPart(x, QStringLiteral("document-content"));

    x.writeStartElement(Office, QStringLiteral("automatic-styles"));
    // Each slide carries its own background: some readers leave a master page's fill unused.
    BeginPageStyle(x, QStringLiteral("dp1"));
    // Still an attribute of the page properties that BeginPageStyle left as the last element
    // written; any element written in between would take it instead.
    x.writeAttribute(PresentationNs, QStringLiteral("display-footer"), QStringLiteral("false"));
    x.writeEndElement();
    BeginStyle(x, QStringLiteral("gr2"), QStringLiteral("graphic"));
    x.writeEmptyElement(StyleNs, QStringLiteral("graphic-properties"));
    x.writeAttribute(DrawNs, QStringLiteral("fill"), QStringLiteral("solid"));
    x.writeAttribute(DrawNs, QStringLiteral("fill-color"), QStringLiteral("#0066aa"));
    x.writeAttribute(DrawNs, QStringLiteral("stroke"), QStringLiteral("none"));
    x.writeEndElement();
    FrameStyle(x, QStringLiteral("pr1"), QStringLiteral("presentation"));
    FrameStyle(x, QStringLiteral("gr1"), QStringLiteral("graphic"));
    TextStyle(x, QStringLiteral("PTitle"), QStringLiteral("30pt"), true, QStringLiteral("#003366"),
              QStringLiteral("start"));
    TextStyle(x, QStringLiteral("PCover"), QStringLiteral("40pt"), true, QStringLiteral("#003366"),
              QStringLiteral("center"));
    TextStyle(x, QStringLiteral("PSub"), QStringLiteral("22pt"), false, QStringLiteral("#1a1a1a"),
              QStringLiteral("center"));
    TextStyle(x, QStringLiteral("PBody"), QStringLiteral("22pt"), false, QStringLiteral("#1a1a1a"),
              QStringLiteral("start"));
    // Only level 1 is defined, which is enough because the slides' lists are never nested.
    x.writeStartElement(TextNs, QStringLiteral("list-style"));
    x.writeAttribute(StyleNs, QStringLiteral("name"), QStringLiteral("L1"));
    x.writeStartElement(TextNs, QStringLiteral("list-level-style-bullet"));
    x.writeAttribute(TextNs, QStringLiteral("level"), QStringLiteral("1"));
    x.writeAttribute(TextNs, QStringLiteral("bullet-char"), QStringLiteral("•"));
    x.writeAttribute(TextNs, QStringLiteral("bullet-relative-size"), QStringLiteral("120%"));
    x.writeEmptyElement(StyleNs, QStringLiteral("list-level-properties"));
    x.writeAttribute(TextNs, QStringLiteral("space-before"), QStringLiteral("0.2cm"));
    x.writeAttribute(TextNs, QStringLiteral("min-label-width"), QStringLiteral("0.8cm"));
    x.writeEmptyElement(StyleNs, QStringLiteral("text-properties"));
    x.writeAttribute(FoNs, QStringLiteral("font-family"), QStringLiteral("'Liberation Sans'"));
    x.writeAttribute(FoNs, QStringLiteral("color"), QStringLiteral("#0066aa"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement(); // automatic-styles

    x.writeStartElement(Office, QStringLiteral("body"));
    x.writeStartElement(Office, QStringLiteral("presentation"));
    int number = 0;
    for (const Slide& s : slides) {
        ++number;
        const bool cover = number == 1;
        x.writeStartElement(DrawNs, QStringLiteral("page"));
        x.writeAttribute(DrawNs, QStringLiteral("name"), QStringLiteral("page%1").arg(number));
        x.writeAttribute(DrawNs, QStringLiteral("style-name"), QStringLiteral("dp1"));
        x.writeAttribute(DrawNs, QStringLiteral("master-page-name"), QStringLiteral("Tarnik"));
        // A band under the title of every slide but the first.
        if (!cover) {
            // The attributes added by Place belong to this empty element as well. It is written
            // before the title, so the title's frame lies above it where the two meet, at 2.55 to
            // 2.6 cm from the top.
            x.writeEmptyElement(DrawNs, QStringLiteral("rect"));
            x.writeAttribute(DrawNs, QStringLiteral("style-name"), QStringLiteral("gr2"));
            Place(x, 1.2, 2.55, PageW - 2.4, 0.08);
        }

        BeginFrame(x, QStringLiteral("title"), QStringLiteral("pr1"), 1.2, cover ? 3.0 : 0.6,
                   PageW - 2.4, cover ? 3.2 : 2.0);
        x.writeStartElement(DrawNs, QStringLiteral("text-box"));
        Paragraph(x, cover ? QStringLiteral("PCover") : QStringLiteral("PTitle"), s.Title);
        x.writeEndElement();
        x.writeEndElement();

        // With a figure the text takes the left part of the slide and the figure the right.
        const bool withFigure = !s.Figure.isEmpty();
        // Without a figure the text spans the page less a margin of 1.2 cm on each side, 25.6 cm.
        const double textWidth = withFigure ? 12.6 : PageW - 2.4;
        // A slide with only a title, or a title and a figure, gets no empty text box.
        if (!s.Points.isEmpty() || !s.Lines.isEmpty()) {
            BeginFrame(x, cover ? QStringLiteral("subtitle") : QStringLiteral("outline"),
                       QStringLiteral("pr1"), 1.2, cover ? 7.0 : 2.9, textWidth,
                       cover ? 6.5 : PageH - 3.6);
            x.writeStartElement(DrawNs, QStringLiteral("text-box"));
            // Plain lines come before the bullets even when the source mixes them, because the
            // parser keeps them in two separate lists.
            for (const QString& line : s.Lines) {
                Paragraph(x, cover ? QStringLiteral("PSub") : QStringLiteral("PBody"), line);
            }
            if (!s.Points.isEmpty()) {
                x.writeStartElement(TextNs, QStringLiteral("list"));
                x.writeAttribute(TextNs, QStringLiteral("style-name"), QStringLiteral("L1"));
                for (const QString& point : s.Points) {
                    x.writeStartElement(TextNs, QStringLiteral("list-item"));
                    Paragraph(x, QStringLiteral("PBody"), point);
                    x.writeEndElement();
                }
                x.writeEndElement();
            }
            x.writeEndElement();
            x.writeEndElement();
        }
        if (withFigure) {
            const QImage& picture = figures[s.Figure];
            // The box beside the text is 28 - 2.4 - 12.6 - 0.6 = 12.4 cm wide and 12.15 cm high.
            const double boxW = PageW - 2.4 - textWidth - 0.6, boxH = PageH - 3.6;
            // Fits the picture to the width first and falls back to the height, keeping its
            // proportions. An 800 x 600 picture becomes 12.4 x 9.3 cm; a square one would be 12.4
            // cm high, too tall, so it becomes 12.15 x 12.15 cm. The double comes first in each
            // product, so the division is not an integer one.
            double w = boxW, h = boxW * picture.height() / picture.width();
            if (h > boxH) {
                h = boxH;
                w = boxH * picture.width() / picture.height();
            }
            // The picture is aligned to the right margin, so a narrower one leaves its spare width
            // on the side of the text: the square example starts at 14.65 cm instead of 14.4.
            BeginFrame(x, QString(), QStringLiteral("gr1"), PageW - 1.2 - w, 2.9, w, h);
            x.writeEmptyElement(DrawNs, QStringLiteral("image"));
            x.writeAttribute(XlinkNs, QStringLiteral("href"), PictureEntry(s.Figure));
            x.writeAttribute(XlinkNs, QStringLiteral("type"), QStringLiteral("simple"));
            x.writeAttribute(XlinkNs, QStringLiteral("show"), QStringLiteral("embed"));
            x.writeAttribute(XlinkNs, QStringLiteral("actuate"), QStringLiteral("onLoad"));
            x.writeEndElement();
        }
        x.writeEndElement(); // page
    }
    // Closes the elements still open, here the presentation, the body and the root.
    x.writeEndDocument();
    return out;
}

// Builds the chain that each slide hangs from: the page names the master "Tarnik", the master
// names the layout "PM1", and the layout holds the page size. The size comes from the same
// constants that place the shapes, so the two cannot drift apart.
QByteArray Styles() {
    QByteArray out;
    QXmlStreamWriter x(&out);
    BeginPart(x, QStringLiteral("document-styles"));
    x.writeStartElement(Office, QStringLiteral("automatic-styles"));
    x.writeStartElement(StyleNs, QStringLiteral("page-layout"));
    x.writeAttribute(StyleNs, QStringLiteral("name"), QStringLiteral("PM1"));
    x.writeEmptyElement(StyleNs, QStringLiteral("page-layout-properties"));
    for (const char* margin : {"margin-top", "margin-bottom", "margin-left", "margin-right"}) {
        x.writeAttribute(FoNs, QString::fromLatin1(margin), QStringLiteral("0cm"));
    }
    x.writeAttribute(FoNs, QStringLiteral("page-width"), Cm(PageW));
    x.writeAttribute(FoNs, QStringLiteral("page-height"), Cm(PageH));
    x.writeAttribute(StyleNs, QStringLiteral("print-orientation"), QStringLiteral("landscape"));
    x.writeEndElement();
    // The master needs its own background style because automatic styles belong to the part that
    // defines them; "dp1" in the content cannot be used from here.
    BeginPageStyle(x, QStringLiteral("Mdp1"));
    x.writeEndElement();
    x.writeEndElement(); // automatic-styles
    x.writeStartElement(Office, QStringLiteral("master-styles"));
    x.writeStartElement(StyleNs, QStringLiteral("master-page"));
    x.writeAttribute(StyleNs, QStringLiteral("name"), QStringLiteral("Tarnik"));
    x.writeAttribute(StyleNs, QStringLiteral("page-layout-name"), QStringLiteral("PM1"));
    x.writeAttribute(DrawNs, QStringLiteral("style-name"), QStringLiteral("Mdp1"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Lists the document itself and the parts a reader has to load. The pictures arrive as full
// archive paths, so the same strings serve here and as entry names.
QByteArray Manifest(const std::vector<QString>& pictures) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(ManifestNs, QStringLiteral("manifest"));
    x.writeNamespace(ManifestNs, QStringLiteral("manifest"));
    x.writeAttribute(ManifestNs, QStringLiteral("version"), QStringLiteral("1.2"));
    auto entry = [&](const QString& path, const QString& type) {
        x.writeEmptyElement(ManifestNs, QStringLiteral("file-entry"));
        x.writeAttribute(ManifestNs, QStringLiteral("full-path"), path);
        x.writeAttribute(ManifestNs, QStringLiteral("media-type"), type);
        // The entry "/" stands for the whole document and is the only one that carries the format
        // version.
        if (path == QStringLiteral("/")) {
            x.writeAttribute(ManifestNs, QStringLiteral("version"), QStringLiteral("1.2"));
        }
    };
    entry(QStringLiteral("/"), MediaType);
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
        entry(QString::fromLatin1(part), QStringLiteral("text/xml"));
    }
    for (const QString& p : pictures) {
        entry(p, QStringLiteral("image/png"));
    }
    x.writeEndDocument();
    return out;
}

// Declares its own namespaces instead of calling Declare, because it needs the metadata and Dublin
// Core ones, which the other parts do not use.
QByteArray Meta(const QString& title) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(Office, QStringLiteral("document-meta"));
    x.writeNamespace(Office, QStringLiteral("office"));
    x.writeNamespace(MetaNs, QStringLiteral("meta"));
    x.writeNamespace(DcNs, QStringLiteral("dc"));
    x.writeAttribute(Office, QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeStartElement(Office, QStringLiteral("meta"));
    x.writeTextElement(DcNs, QStringLiteral("title"), title);
    x.writeTextElement(DcNs, QStringLiteral("language"), QStringLiteral("ca"));
    x.writeTextElement(MetaNs, QStringLiteral("generator"), QStringLiteral("Velmora"));
    x.writeEndDocument();
    return out;
}

// Encodes into memory through a buffer that writes straight into the byte array, so no temporary
// file is needed.
QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// 2026-01-01 00:00 UTC: the date of every entry, so that the archive is reproducible.
constexpr std::time_t FixedDate = 1767225600;

struct ZipCloser {
    // Discarding drops the archive without writing it. This is what happens on every early return
    // of WritePresentation once the archive is open.
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

// Goes through the source line by line, with each line after a heading added to the latest slide.
// Mistakes are thrown as std::runtime_error, unlike in WritePresentation, which returns its errors
// as text.
std::vector<Slide> ParseSlides(const QString& source, const Figures& figures) {
    // Matches only when the image is the whole line: "![Corba](figura_solubilitat.png)" captures
    // "figura_solubilitat.png". The alternative text is not kept.
    static const QRegularExpression image(QStringLiteral("^!\\[[^\\]]*\\]\\(([^)]+)\\)$"));
    std::vector<Slide> slides;
    for (const QString& raw : source.split(QLatin1Char('\n'))) {
        // Trimming also removes indentation and a carriage return, so an indented bullet ends up
        // at the same level as the others. Lines are not joined: a sentence broken over two source
        // lines becomes two paragraphs.
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(QStringLiteral("# ")) || line.startsWith(QStringLiteral("## "))) {
            // Two mistakes are caught by one comparison: a "## " heading while there is no slide
            // yet, and a "# " heading once there is one. A "### " line is no heading here and goes
            // on as plain text.
            if (line.startsWith(QStringLiteral("# ")) != slides.empty()) {
                throw std::runtime_error("the slides must start with one \"# \" title slide");
            }
            // Takes everything after the first space, so "## Corba del KCl" gives "Corba del KCl".
            slides.push_back({line.section(QLatin1Char(' '), 1), {}, {}, {}});
            continue;
        }
        if (slides.empty()) {
            throw std::runtime_error("text before the title slide");
        }
        const QRegularExpressionMatch m = image.match(line);
        if (m.hasMatch()) {
            // Checked here so that Content can look the figure up without testing for it.
            if (!figures.contains(m.captured(1))) {
                throw std::runtime_error("a slide shows an unknown picture: " +
                                         m.captured(1).toStdString());
            }
            // A slide holds one figure, so a later image line replaces an earlier one.
            slides.back().Figure = m.captured(1);
        } else if (line.startsWith(QStringLiteral("- "))) {
            slides.back().Points << line.mid(2);
        } else {
            slides.back().Lines << line;
        }
    }
    return slides;
}

// Returns an empty string on success and a message otherwise. The entries are only gathered until
// zip_close, which does the writing.
QString WritePresentation(const std::vector<Slide>& slides, const Figures& figures,
                          const QString& path, const QString& title) {
    int error = 0;
    // An existing file at the path counts as empty because of the truncate flag, so no old entries
    // survive.
    std::unique_ptr<zip_t, ZipCloser> z(
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!z) {
        return QStringLiteral("cannot create %1 (libzip error %2)").arg(path).arg(error);
    }
    // libzip reads the buffers when the archive is closed, so they live until then.
    std::list<QByteArray> buffers;
    auto add = [&](const QString& name, QByteArray bytes, bool stored) -> bool {
        // A list does not move its elements when it grows, so the reference taken next stays
        // valid. The final 0 passed with the buffer tells libzip not to free the memory, which the
        // list owns.
        buffers.push_back(std::move(bytes));
        const QByteArray& data = buffers.back();
        zip_source_t* src =
            zip_source_buffer(z.get(), data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (src == nullptr) {
            return false;
        }
        const zip_int64_t index =
            zip_file_add(z.get(), name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the entry is added; after a failure it
            // still belongs to this function and has to be freed.
            zip_source_free(src);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        return zip_set_file_compression(z.get(), i, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) ==
                   0 &&
               zip_file_set_mtime(z.get(), i, FixedDate, 0) == 0;
    };
    std::vector<QString> pictures;
    for (const Slide& s : slides) {
        // A figure shown on several slides is stored once, in the order of first use; a repeated
        // archive name would make the second add fail.
        if (!s.Figure.isEmpty() &&
            std::find(pictures.begin(), pictures.end(), PictureEntry(s.Figure)) == pictures.end()) {
            pictures.push_back(PictureEntry(s.Figure));
        }
    }
    // The media type comes first and uncompressed, so that a reader can recognise the file
    // from its first bytes.
    bool ok = add(QStringLiteral("mimetype"), MediaType.toLatin1(), true) &&
              add(QStringLiteral("META-INF/manifest.xml"), Manifest(pictures), false) &&
              add(QStringLiteral("content.xml"), Content(slides, figures), false) &&
              add(QStringLiteral("styles.xml"), Styles(), false) &&
              add(QStringLiteral("meta.xml"), Meta(title), false);
    for (const QString& p : pictures) {
        // Cutting "Pictures/" gives the figure's key again. PNG data is already compressed, so it
        // is stored as it is. After a first failure nothing more is added, which leaves that error
        // in place for the message below.
        ok = ok && add(p, Png(figures[p.mid(9)]), true);
    }
    if (!ok) {
        return QStringLiteral("cannot add to %1: %2")
            .arg(path, QString::fromUtf8(zip_strerror(z.get())));
    }
    // A failed close leaves the archive open, so its error text can still be read and the
    // unique_ptr then discards it.
    if (zip_close(z.get()) != 0) {
        return QStringLiteral("cannot write %1: %2")
            .arg(path, QString::fromUtf8(zip_strerror(z.get())));
    }
    // A successful close has already freed the archive; without the release, the destructor would
    // discard it a second time.
    z.release();
    return {};
}

} // namespace velmora::documents
