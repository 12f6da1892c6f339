#include "qtview/deferred_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace velmora::qtview {

std::string DeferredModulePath(const std::string& programFolder, const std::string& library) {
    const QDir folder(QString::fromStdString(programFolder));
    const QString name = QString::fromStdString(library);
    for (const QString& candidate :
         {folder.filePath(name),
          folder.filePath(QStringLiteral("../lib/velmora/modules/") + name)}) {
        if (QFileInfo(candidate).isFile()) {
            return QDir::cleanPath(candidate).toStdString();
        }
    }
    return {};
}

void* DeferredSymbol(const char* library, const char* symbol, std::string* why) {
    if (void* own = ::dlsym(RTLD_DEFAULT, symbol)) {
        return own;
    }
    // On Linux the application's folder comes from /proc/self/exe: the real program's folder,
    // also when it was started through a link.
    const std::string path =
        DeferredModulePath(QCoreApplication::applicationDirPath().toStdString(), library);
    if (path.empty()) {
        if (why != nullptr) {
            *why = "No s'ha trobat el mòdul " + std::string(library) + " de la instal·lació.";
        }
        return nullptr;
    }
    // Loaded once and kept: a second dlopen of the same file returns the same handle.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = module != nullptr ? ::dlsym(module, symbol) : nullptr;
    if (found == nullptr && why != nullptr) {
        const char* error = ::dlerror();
        *why = "No s'ha pogut carregar el mòdul " + path + (error != nullptr ? ": " : ".") +
               (error != nullptr ? error : "");
    }
    return found;
}

} // namespace velmora::qtview
