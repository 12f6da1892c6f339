#pragma once
// Reading the entries of an ODF document, for the tests of the documents the suite writes and
// of the form copies it makes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <memory>

namespace velmora::support {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

/// An ODF archive (a zip file) opened for reading with libzip.
class OdfArchive {
  public:
    explicit OdfArchive(const QString& path)
        : zip_(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr)) {}
    bool IsOpen() const { return zip_ != nullptr; }
    /// The entries' names in the archive's order.
    QStringList Names() const {
        QStringList names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip_.get(), 0); ++i) {
            names << QString::fromUtf8(zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0));
        }
        return names;
    }
    /// True when the entry is stored without compression.
    bool Stored(const QString& name) const {
        zip_stat_t st;
        zip_stat_init(&st);
        return zip_stat(zip_.get(), name.toUtf8().constData(), 0, &st) == 0 &&
               st.comp_method == ZIP_CM_STORE;
    }
    /// The entry's bytes, uncompressed; empty when it is missing or cannot be read whole.
    QByteArray Read(const QString& name) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_.get(), name.toUtf8().constData(), 0, &st) != 0) {
            return {};
        }
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* f = zip_fopen(zip_.get(), name.toUtf8().constData(), 0);
        if (f == nullptr) {
            return {};
        }
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        return got == static_cast<zip_int64_t>(st.size) ? bytes : QByteArray();
    }

  private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
};

} // namespace velmora::support
