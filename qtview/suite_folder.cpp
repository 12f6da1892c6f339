#include "qtview/suite_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::qtview {

namespace {
const QString SuiteName = QStringLiteral("Arxius_velmora");
} // namespace

std::string SuiteRootFor(const std::string& programFolder) {
    QDir dir(QDir::cleanPath(QString::fromStdString(programFolder)));
    // The folder's name is enough: the folder above a program inside it holds it by definition.
    if (dir.dirName() == SuiteName && dir.cdUp()) {
        return dir.absolutePath().toStdString();
    }
    return dir.absolutePath().toStdString();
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
