#include "qtview/suite_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::qtview {

namespace {
const QString SuiteName = QStringLiteral("Arxius_velmora");
} // namespace

std::string SuiteRootFor(const std::string& programFolder) {
    const QFileInfo folder(
        QDir::cleanPath(QDir(QString::fromStdString(programFolder)).absolutePath()));
    // The folder's name is enough: the folder above a program inside it holds it by definition.
    if (folder.fileName() == SuiteName) {
        return folder.path().toStdString();
    }
    return folder.filePath().toStdString();
}

std::string SuiteRoot() {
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
