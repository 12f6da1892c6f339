#pragma once
// Opening documents with the desktop's default applications, the freedesktop.org way: the
// file's type from the shared MIME database (by its name, then by its content), the default
// application for that type from `xdg-mime query default`, and the opening itself by
// `xdg-open` with the document's absolute path, started detached (the program never waits for
// the document's application). The opener reports success for a missing file and for a type
// that no application opens, so both are looked at first.
#include "toolkit/result.h"

#include <string>

namespace velmora::qtview {

/// The MIME type of a file: by its name's extension, or by its content when the name tells
/// nothing.
std::string DocumentType(const std::string& path);

/// The desktop file of the user's default application for a MIME type ("" when there is none,
/// or when the desktop cannot be asked).
std::string DefaultApplicationFor(const std::string& mimeType);

/// Success when the document exists as a file and an application is associated with its type;
/// otherwise a description of what is missing, in Catalan.
toolkit::Result CheckOpenable(const std::string& path);

/// Hands the document to the desktop's opener without looking first; fails only when the opener
/// cannot be started.
toolkit::Result LaunchOpener(const std::string& path);

/// CheckOpenable, then LaunchOpener.
toolkit::Result OpenWithDefaultApplication(const std::string& path);

} // namespace velmora::qtview
