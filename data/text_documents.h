#pragma once
// Documents written as Markdown, laid out by QTextDocument and saved as PDF (A4, margins,
// page numbers) or as ODF text.
#include <QImage>
#include <QMap>
#include <QString>
#include <QTextDocument>

#include <memory>

namespace velmora::documents {

/// Pictures that a document may show, by the name its source gives them ("figura_xarxa.png").
using Figures = QMap<QString, QImage>;

/// Lays out a document from its Markdown source with the suite's look: a serif body, sans
/// headings in dark blue, ruled tables, figures as wide as the text. With `titlePage`, what
/// comes before the first second-level heading stands alone on the first page. Throws
/// std::runtime_error when the source shows a picture that is not among `figures`.
std::unique_ptr<QTextDocument> LayOut(const QString& markdown, const Figures& figures,
                                      bool titlePage);

/// Writes an A4 PDF with 2 cm margins and page numbers. Returns false when the file cannot
/// be written.
bool WritePdf(QTextDocument& document, const QString& path, const QString& title);

/// Writes an ODF text document (figures embedded). Returns false when the file cannot be
/// written.
bool WriteOdt(QTextDocument& document, const QString& path);

} // namespace velmora::documents
