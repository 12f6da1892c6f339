// The archive module's entry point (see odf_archive_module.h); built into libvelmora_odf.so
// only.
#include "qtview/odf_archive_module.h"

#include <zip.h>

using velmora::qtview::EntryEdit;
using velmora::qtview::EntryRewrite;

namespace {

int Code(EntryRewrite r) {
    return static_cast<int>(r);
}

/// The bytes of entry `index`, or nothing when it cannot be read whole.
std::optional<QByteArray> ReadEntry(zip_t* archive, zip_int64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A name that was not found arrives here as index -1, so the caller passes it on unchecked.
    // The size may be used only when libzip marks it valid.
    if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    // A failed open counts as -1, like a read error, so neither can equal the size below; an empty
    // entry reads 0 bytes and passes.
    const zip_int64_t read =
        entry == nullptr ? -1
                         : zip_fread(entry, content.data(), static_cast<zip_uint64_t>(stat.size));
    if (entry != nullptr) {
        zip_fclose(entry);
    }
    if (read != static_cast<zip_int64_t>(stat.size)) {
        return std::nullopt;
    }
    return content;
}

} // namespace

// Changes stay pending in libzip until zip_close writes them, so each earlier exit discards the
// handle and leaves the file as it was.
extern "C" int velmora_rewrite_archive_entry(const char* path, const char* name, EntryEdit edit,
                                             void* context, std::string* why) {
    int error = 0;
    zip_t* archive = zip_open(path, 0, &error);
    if (archive == nullptr) {
        return Code(EntryRewrite::NotAnArchive);
    }
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    const std::optional<QByteArray> content = ReadEntry(archive, index);
    if (!content) {
        zip_discard(archive);
        return Code(EntryRewrite::NotAnArchive);
    }
    // The buffer must live until the archive is written.
    const std::optional<QByteArray> replacement = edit(*content, context);
    // An empty array is still a replacement; only nullopt refuses.
    if (!replacement) {
        zip_discard(archive);
        return Code(EntryRewrite::Refused);
    }
    // The last 0 leaves ownership of the bytes with `replacement`: libzip neither copies nor frees
    // them.
    zip_source_t* source = zip_source_buffer(archive, replacement->constData(),
                                             static_cast<zip_uint64_t>(replacement->size()), 0);
    if (source == nullptr ||
        zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) < 0) {
        // A successful replace hands the source to the archive; after a failed one it is still
        // ours to free.
        if (source != nullptr) {
            zip_source_free(source);
        }
        zip_discard(archive);
        return Code(EntryRewrite::NotAnArchive);
    }
    // A failed close leaves the archive open, so its error text is copied before the discard frees
    // it.
    if (zip_close(archive) != 0) {
        if (why != nullptr) {
            *why = zip_strerror(archive);
        }
        zip_discard(archive);
        return Code(EntryRewrite::NotWritten);
    }
    return Code(EntryRewrite::Done);
}
