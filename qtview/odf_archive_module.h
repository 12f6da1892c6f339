#pragma once
// The entry point of the archive module, libvelmora_odf.so (qtview/modules/odf_archive_module.cpp,
// with libzip behind it): it rewrites one entry of an ODF archive. The report editor loads it
// the first time it writes a form's copy (see deferred_module.h).
#include <QByteArray>

#include <optional>
#include <string>

namespace velmora::qtview {

inline constexpr char OdfModuleFile[] = "libvelmora_odf.so";

/// What became of an archive's entry.
enum class EntryRewrite : int {
    Done = 0,     ///< the entry holds what the edit returned
    NotAnArchive, ///< no archive, no such entry, or it could not be read: nothing changed
    Refused,      ///< the edit returned nothing: nothing changed
    NotWritten,   ///< the archive could not be written (`why` says why)
};

/// The edit of an entry's bytes; nothing to leave the archive as it was.
using EntryEdit = std::optional<QByteArray> (*)(const QByteArray& bytes, void* context);

/// int (const char* path, const char* entry, EntryEdit edit, void* context, std::string* why):
/// replaces the entry `entry` of the archive at `path` with `edit(its bytes, context)`. Every
/// other entry is copied as it was, in its place ("mimetype" stays first and stored). Returns
/// an EntryRewrite.
inline constexpr char RewriteEntrySymbol[] = "velmora_rewrite_archive_entry";
using RewriteEntryPoint = int (*)(const char* path, const char* entry, EntryEdit edit,
                                  void* context, std::string* why);

} // namespace velmora::qtview
