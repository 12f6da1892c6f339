#pragma once
// The report documents on the desktop: ODF text documents, opened with the user's default
// application for ODF text (the word processor). A blank form is never edited in place: the
// user gets a copy of their own, with the heading as its first line, in their documents folder.
#include "toolkit/services.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

namespace velmora::qtview {

/// Creates a new, empty file in `dir` under the first free name, "<stem><suffix>", then
/// "<stem> (2)<suffix>" and so on, and leaves it open for writing in `file`. Atomic: an
/// existing file is never opened, so two files made at once get two names.
toolkit::Result ReserveCopy(const QDir& dir, const QString& stem, const QString& suffix,
                            QFile& file);

struct FormCopy {
    toolkit::Result Outcome;
    /// The copy's absolute path; empty on failure.
    std::string Path;
};

/// Writes a copy of the ODF text document `form` into `folder` (created when missing) with
/// `heading` as a first paragraph of its own, before the document's first line. The copy takes
/// the heading's name, "<heading>.odt", or "<heading> (2).odt" and so on when that is taken: it
/// never replaces a file, also when two copies are made at the same moment. Everything else of
/// the document is kept byte for byte; the form is only read. On failure nothing is left behind.
FormCopy CopyFormWithHeading(const std::string& form, const std::string& folder,
                             const std::string& heading);

/// The user's word processor. Copies go to `copiesFolder`, or when that is empty to the user's
/// documents folder (QStandardPaths::DocumentsLocation).
class QtReportEditor final : public toolkit::ReportEditor {
  public:
    explicit QtReportEditor(std::string copiesFolder = {});
    /// Opens the document itself: an installed suite's documents are read-only, and the word
    /// processor then asks for another name when the user saves.
    toolkit::Result Open(const std::string& path) override;
    /// Writes the user's copy of the form with the heading, then opens the copy. Nothing is
    /// written when no application opens ODF text.
    toolkit::Result OpenWithHeading(const std::string& path, const std::string& heading) override;

  private:
    std::string copiesFolder_;
};

} // namespace velmora::qtview
