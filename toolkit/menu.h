#pragma once
#include "toolkit/revisioned.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::toolkit {

/// A keyboard shortcut of a menu entry: Ctrl plus one letter, a function key, or none.
struct Shortcut {
    char CtrlKey = 0;            ///< 'A' for Ctrl+A; 0 when the shortcut is no Ctrl letter
    std::int8_t FunctionKey = 0; ///< 5 for F5 (1 to 12); 0 when it is no function key
    bool operator==(const Shortcut&) const = default;

    /// Ctrl plus an upper-case letter.
    static constexpr Shortcut Ctrl(char letter) { return Shortcut{letter, 0}; }
    /// A function key on its own, F1 to F12.
    static constexpr Shortcut Function(int number) {
        return Shortcut{0, static_cast<std::int8_t>(number)};
    }
    bool Empty() const { return CtrlKey == 0 && FunctionKey == 0; }
};

/// A menu entry. Its caption marks the access key with "&". An entry with children opens a
/// submenu; one without is a command whose Click runs when chosen.
class MenuItem : public Revisioned {
  public:
    MenuItem(std::string name, std::string caption, MenuItem* parent);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    MenuItem* Parent() const { return parent_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { Assign(caption_, v); }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { Assign(checked_, v); }
    /// Whether the entry shows a check box at all: set by the program on the entries whose
    /// check mark it uses; every other entry is a plain command (off by default).
    bool Checkable() const { return checkable_; }
    void SetCheckable(bool v) { Assign(checkable_, v); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { Assign(enabled_, v); }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { Assign(visible_, v); }
    Shortcut Keys() const { return shortcut_; }
    void SetShortcut(Shortcut s) { Assign(shortcut_, s); }

    /// Adds a child entry at the end and returns it.
    MenuItem& Add(std::string name, std::string caption);
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }

    /// Runs the command as if the user chose it: only when it and every parent are enabled.
    void Choose();

    std::function<void()> Click;

  private:
    std::string name_, caption_;
    MenuItem* parent_;
    bool checked_ = false, checkable_ = false, enabled_ = true, visible_ = true;
    Shortcut shortcut_;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

} // namespace velmora::toolkit
