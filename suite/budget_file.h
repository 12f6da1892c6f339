#pragma once
// The particle budget file: the one thing the launcher hands to the simulation. Two lines of
// ASCII text, each ended by CR LF: the benchmark's tick allowance in seconds (" .07") and the
// particle count it measured (" 150"). The launcher writes it when its benchmark ends and
// deletes it when the user leaves; the simulation reads it once at start-up.
#include "toolkit/result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::suite {

/// Where the file lives: the user's cache folder, `$XDG_CACHE_HOME/velmora/Optim_boles.txt`,
/// or `$HOME/.cache/velmora/Optim_boles.txt` when XDG_CACHE_HOME is unset, empty or not an
/// absolute path; without HOME, the home folder of the user database. Empty when no home
/// folder can be found at all (every operation below then fails or reads 0). The name keeps its
/// spelling and case; on this file system names compare case-sensitively, so reader, writer and
/// delete all use this one path.
std::string DefaultBudgetPath();

/// Replaces the file at `path` with exactly two lines, NumberText(tickAllowance) and
/// NumberText(count), each followed by CR LF. A missing parent folder is created, each new
/// level owner-only (0700). The bytes go to a temporary file in the same folder that is then
/// renamed over the path, so a reader sees the old file or the whole new one, never a part.
/// Failures come back as a description in Catalan; nothing is thrown.
toolkit::Result WriteBudgetFile(const std::string& path, float tickAllowance, std::int16_t count);

/// Bytes of the file that the reader looks at. A file whose two fields do not both end within
/// them is unusable: a field cut at the bound is never taken as a number.
inline constexpr std::size_t BudgetReadLimit = 4096;

/// The particle count in the file's second field, 0 to 32767, or 0 when the file is missing,
/// unreadable, not a regular file (a folder, a FIFO, a device: nothing blocks), holds fewer
/// than two fields, or its second field does not round to that range.
///
/// Fields: leading blanks are skipped; a field ends at a comma or a line end (CR LF, LF or
/// CR), which is consumed; a field that starts with a double quote ends at the closing quote,
/// and the rest up to the next separator is dropped. The second field's number: blanks and
/// tabs anywhere are ignored, the longest leading decimal number (sign, digits, optional point
/// and digits, optional exponent) is taken, text without one gives 0, and the value is
/// rounded half to even (390.5 gives 390, 391.5 gives 392). Reports nothing.
std::int16_t ReadBudgetFile(const std::string& path);

/// Removes the file at `path`. Nothing is forced: anything at the path that is not a regular
/// file (a folder, a link, a FIFO) is left alone and reported as a failure. A missing file is
/// Success, since the aim, no budget file at the path, already holds.
toolkit::Result DeleteBudgetFile(const std::string& path);

} // namespace velmora::suite
