#include "qtview/suite_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::qtview {

namespace {
const QString SuiteName = QStringLiteral("Arxius_velmora");

bool HoldsSuite(const QDir& dir) {
    return QFileInfo(dir.filePath(SuiteName)).isDir();
}
} // namespace

std::string SuiteRoot() {
    QDir programDir(QCoreApplication::applicationDirPath());
    if (HoldsSuite(programDir)) {
        return programDir.absolutePath().toStdString();
    }
    if (programDir.dirName() == SuiteName && programDir.cdUp() && HoldsSuite(programDir)) {
        return programDir.absolutePath().toStdString();
    }
    return QDir::currentPath().toStdString();
}

std::string SuiteFolder() {
    return SuiteRoot() + "/" + SuiteName.toStdString();
}

} // namespace velmora::qtview
