/*
 * Saves bytes as a new file in the user's folder and returns its absolute path. ReserveCopy claims
 * a free name and hands back the open file, which is then written, flushed and closed; each
 * failure returns its reason with an empty path.
 */
#include "qtview/qt_user_files.h"

#include "qtview/qt_mapping.h"
#include "qtview/qt_report_editor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace velmora::qtview {

using toolkit::Result;

QtUserFiles::QtUserFiles(std::string folder) : folder_(std::move(folder)) {}

toolkit::SavedFile QtUserFiles::SaveNew(const std::string& stem, const std::string& suffix,
                                        const std::string& bytes) {
    const QString folder =
        !folder_.empty() ? ToQString(folder_)
                         : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        return {Result::Failure("No hi ha cap carpeta de documents on desar el fitxer"), {}};
    }
    QDir dir(folder);
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        return {Result::Failure("No s'ha pogut crear la carpeta " + folder.toStdString()), {}};
    }
    QFile file;
    Result reserved = ReserveCopy(dir, ToQString(stem), ToQString(suffix), file);
    if (!reserved.Ok) {
        return {reserved, {}};
    }
    const auto size = static_cast<qint64>(bytes.size());
    // The flush brings out errors that buffering would hide, such as a full disk.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        // Read before close and remove, which reset the file's error. Removing the file frees the
        // reserved name and leaves no partial file.
        const std::string error = file.errorString().toStdString();
        file.close();
        file.remove();
        return {Result::Failure("No s'ha pogut escriure " + file.fileName().toStdString() + ": " +
                                error),
                {}};
    }
    file.close();
    return {Result::Success(), QFileInfo(file).absoluteFilePath().toStdString()};
}

} // namespace velmora::qtview
