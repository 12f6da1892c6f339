#pragma once
// The suite's slide show as an ODF presentation, zipped with libzip.
#include "data/text_documents.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::documents {

struct Slide {
    QString Title;
    QStringList Points; ///< bullet points
    QStringList Lines;  ///< lines without a bullet (the title slide's subtitle)
    QString Figure;     ///< the name of a figure shown beside (or under) the text, if any
};

/// Slides from a small Markdown source: "# " opens the title slide, "## " each further slide,
/// "- " a point, "![...](name)" the slide's figure, any other non-empty line a plain line.
/// Throws std::runtime_error for a figure that is not among `figures` or a text before "# ".
std::vector<Slide> ParseSlides(const QString& source, const Figures& figures);

/// Writes the slides as a 16:9 ODF presentation: "mimetype" first and stored, then the
/// manifest, the content, the styles, the metadata and the figures as PNG pictures. Every
/// entry carries the same fixed date, so the file is the same at every build. Returns an
/// empty string on success, otherwise what failed.
QString WritePresentation(const std::vector<Slide>& slides, const Figures& figures,
                          const QString& path, const QString& title);

} // namespace velmora::documents
