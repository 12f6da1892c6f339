#pragma once
// The keys of a form's menu bar, for the tests that prove no key is taken twice.
#include "toolkit/form.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::support {

/// The access key of a caption: the letter after "&", upper case; 0 when it has none.
inline char AccessKeyOf(const std::string& caption) {
    const auto at = caption.find('&');
    if (at == std::string::npos || at + 1 >= caption.size()) {
        return 0;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1])));
}

/// What a key names, for a message: "Ctrl+R", "F5".
inline std::string KeyText(toolkit::Shortcut s) {
    return s.FunctionKey != 0 ? "F" + std::to_string(s.FunctionKey)
                              : std::string("Ctrl+") + s.CtrlKey;
}

/// Every clash in the menu bar, one line each: two entries of one menu with the same access
/// key, or two entries anywhere with the same shortcut. Empty when every key is taken once.
inline std::vector<std::string> KeyClashes(const toolkit::Form& form) {
    std::vector<std::string> clashes;
    std::map<std::string, std::string> shortcuts; // key text -> entry
    const auto walk = [&](const auto& self,
                          const std::vector<std::unique_ptr<toolkit::MenuItem>>& items) -> void {
        std::map<char, std::string> access; // within one menu
        for (const auto& item : items) {
            if (const char key = AccessKeyOf(item->Caption()); key != 0) {
                if (const auto [at, fresh] = access.emplace(key, item->Name()); !fresh) {
                    clashes.push_back(std::string("Alt ") + key + ": " + at->second + ", " +
                                      item->Name());
                }
            }
            if (!item->Keys().Empty()) {
                const std::string key = KeyText(item->Keys());
                if (const auto [at, fresh] = shortcuts.emplace(key, item->Name()); !fresh) {
                    clashes.push_back(key + ": " + at->second + ", " + item->Name());
                }
            }
            self(self, item->Children());
        }
    };
    walk(walk, form.MenuBar());
    return clashes;
}

} // namespace velmora::support
