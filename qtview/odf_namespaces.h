#pragma once
// The XML namespaces of OpenDocument files, shared by the report editor, which rewrites the
// user's copies of a form, and the build-time writers of the suite's documents.
#include <QString>

namespace velmora::odf {

inline const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline const QString StyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
inline const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline const QString DrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline const QString FoNs =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
inline const QString SvgNs =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
inline const QString PresentationNs =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:presentation:1.0");
inline const QString ManifestNs =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
inline const QString MetaNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
inline const QString XlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");
inline const QString DcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");

} // namespace velmora::odf
