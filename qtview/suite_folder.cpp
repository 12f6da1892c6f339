#include "qtview/suite_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::qtview {

namespace {
const QString SuiteName = QStringLiteral("Arxius_velmora");
/// Where an install puts the suite folder, relative to the prefix that holds bin/.
const QString InstalledRoot = QStringLiteral("share/velmora");
} // namespace

std::string SuiteRootFor(const std::string& programFolder) {
    const QFileInfo folder(
        QDir::cleanPath(QDir(QString::fromStdString(programFolder)).absolutePath()));
    // The folder's name is enough: the folder above a program inside it holds it by definition.
    if (folder.fileName() == SuiteName) {
        return folder.path().toStdString();
    }
    const QDir own(folder.filePath());
    if (QFileInfo(own.filePath(SuiteName)).isDir()) {
        return folder.filePath().toStdString();
    }
    if (folder.fileName() == QLatin1String("bin")) {
        return QDir::cleanPath(QDir(folder.path()).filePath(InstalledRoot)).toStdString();
    }
    return folder.filePath().toStdString();
}

std::string SuiteRoot() {
    // On Linux the application's folder comes from /proc/self/exe, so it is the real binary's
    // folder even when the program was started through a symbolic link.
    return SuiteRootFor(QCoreApplication::applicationDirPath().toStdString());
}

std::string SuiteFolder() {
    std::string root = SuiteRoot();
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return root + SuiteName.toStdString();
}

} // namespace velmora::qtview
