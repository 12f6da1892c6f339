#pragma once
#include "toolkit/colour.h"
#include "toolkit/control.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/menu.h"
#include "toolkit/revisioned.h"
#include "toolkit/services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::toolkit {

enum class WindowState : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };
/// A fixed single border keeps the window at the size its form gives it; a sizable one lets the
/// user resize it.
enum class FormBorderStyle : std::int16_t { FixedSingle = 1, Sizable = 2 };

/// A window as data: its own properties, the controls it owns (each container's children kept
/// in stacking order, back to front), its menu bar and its load step. Forms reach the outside
/// world only through the Services they are given.
class Form : public Revisioned {
  public:
    Form(Services& services, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Services& Env() const { return services_; }
    const std::string& Name() const { return name_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { Assign(caption_, v); }
    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour c) { Assign(backColor_, c); }
    Colour ForeColor() const { return foreColor_; }
    void SetForeColor(Colour c) { Assign(foreColor_, c); }
    const FontSpec& Font() const { return font_; }
    void SetFontSize(float v);
    void SetFont(const FontSpec& f) { Assign(font_, f); }
    /// Maximising places the window at (0, 0) with the screen's available size.
    WindowState State() const { return state_; }
    void SetState(WindowState s);
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void Move(float left, float top, float width, float height);
    /// Designed client size in twips: the view fits this area to the screen.
    float DesignWidth() const { return designWidth_; }
    float DesignHeight() const { return designHeight_; }
    void SetDesignSize(float width, float height);
    MousePointer Pointer() const { return pointer_; }
    void SetPointer(MousePointer p) { Assign(pointer_, p); }
    /// Path of a picture drawn unscaled from the client area's top-left corner; empty for none.
    const std::string& Picture() const { return picture_; }
    void SetPicture(const std::string& path) { Assign(picture_, path); }
    bool HasTitleBar() const { return titleBar_; }
    void SetTitleBar(bool v) { Assign(titleBar_, v); }
    /// Whether the title bar offers the window buttons (system menu, minimise, maximise and
    /// close); a window without them is left through its own commands.
    bool HasControlBox() const { return controlBox_; }
    void SetControlBox(bool v) { Assign(controlBox_, v); }
    /// Whether the user may move the window (through its title bar or the window manager).
    bool Movable() const { return movable_; }
    void SetMovable(bool v) { Assign(movable_, v); }
    FormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(FormBorderStyle v) { Assign(borderStyle_, v); }
    /// Whether the title bar offers the maximise and the minimise button (the close button
    /// stays while the form has its control box).
    bool MaxButton() const { return maxButton_; }
    void SetMaxButton(bool v) { Assign(maxButton_, v); }
    bool MinButton() const { return minButton_; }
    void SetMinButton(bool v) { Assign(minButton_, v); }
    /// The form over whose window this one stands, or null. A form placed over another gives
    /// its place and size in twips of that form's client area, for the whole window (title bar
    /// and border included), and is shown at that form's zoom: it keeps its place over the
    /// other's controls however the view fits them to the screen. The other form must outlive
    /// this one's window.
    const Form* PlacedOver() const { return placedOver_; }
    void SetPlacedOver(const Form* other) { Assign(placedOver_, other); }
    /// Whether a form placed over another stays in front of it while the user works in the
    /// other (a tool window); set before the form first shows.
    bool StaysInFront() const { return staysInFront_; }
    void SetStaysInFront(bool v) { Assign(staysInFront_, v); }
    /// Whether a form placed over another stands beside the other's design instead, in the room
    /// that a window wider than its design leaves on the right, when that room holds it (its
    /// top stays as given); where the room is too narrow it takes its own place.
    bool PlacedBeside() const { return placedBeside_; }
    void SetPlacedBeside(bool v) { Assign(placedBeside_, v); }

    /// Creates a control owned by the form, in front of its container's other children.
    template <class T> T& Add(std::string name, Control* container = nullptr, int index = -1) {
        auto owned = std::make_unique<T>(*this, std::move(name), container, index);
        T& ref = *owned;
        Adopt(std::move(owned));
        return ref;
    }
    /// Destroys a control created by Add (control-array unload).
    void Remove(Control& c);
    /// The control with that name (the first, for an array), or null.
    Control* Find(const std::string& name) const;
    /// A container's children in stacking order, back to front; null for the client area.
    std::vector<Control*> Children(const Control* container) const;
    /// Every control, in creation order.
    std::vector<Control*> AllControls() const;
    /// Moves a control to the front (0) or the back (1) of its container's stacking order.
    void ZOrder(Control& c, int position = 0);

    /// Top-level menu entries, left to right.
    MenuItem& AddMenu(std::string name, std::string caption);
    const std::vector<std::unique_ptr<MenuItem>>& MenuBar() const { return menus_; }
    /// The menu entry with that name anywhere in the menu bar, or null.
    MenuItem* FindMenu(const std::string& name) const;

    /// The pointer moved over the window's own background, where no control lies: buttons
    /// held, shift keys, and the point in twips of the client area.
    MouseHandler MouseMove;

    /// The load step; runs once, the first time the form is shown.
    std::function<void()> Load;
    /// Loads the form if needed and makes it visible; a form already shown comes to the front.
    /// When the load step ended the program or unloaded the form, nothing is shown.
    void Show();
    void Hide();
    /// Disarms the form's timers and closes its window; the form keeps its data.
    void Unload();
    /// Runs when the user asks the window system to close the window (Alt+F4, a task bar's
    /// close, a window button); setting `cancel` to true keeps the window. The handler may
    /// also end the program itself.
    std::function<void(bool& cancel)> QueryUnload;
    /// The user asked the window system to close the window: asks QueryUnload, then unloads
    /// the form unless the handler cancelled or ended the program. Returns whether the window
    /// goes away (false only when cancelled).
    bool RequestClose();
    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    /// Ends the program at once (the toolkit's End statement).
    void EndProgram(int exitStatus = 0);

    /// Grows when controls are added, removed or restacked, or menus are added.
    std::uint64_t StructureRevision() const { return structure_; }

  private:
    void Adopt(std::unique_ptr<Control> c);
    Services& services_;
    std::string name_;
    std::string caption_;
    Colour backColor_ = ButtonFace;
    Colour foreColor_ = Rgb(0, 0, 0);
    FontSpec font_;
    WindowState state_ = WindowState::Normal;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    float designWidth_ = 0, designHeight_ = 0;
    MousePointer pointer_ = MousePointer::Default;
    std::string picture_;
    bool titleBar_ = true;
    bool controlBox_ = true;
    bool movable_ = true;
    FormBorderStyle borderStyle_ = FormBorderStyle::Sizable;
    bool maxButton_ = true, minButton_ = true;
    const Form* placedOver_ = nullptr;
    bool staysInFront_ = false;
    bool placedBeside_ = false;
    bool loaded_ = false, visible_ = false, ended_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> stacking_; ///< all controls, back to front (filtered per container)
    std::vector<std::unique_ptr<MenuItem>> menus_;
    std::uint64_t structure_ = 1;
};

template <class T>
ControlArray<T>::ControlArray(Form& owner, std::string name, Control* container)
    : owner_(owner), name_(std::move(name)), container_(container) {
    elements_.push_back(&owner_.Add<T>(name_, container_, 0));
}

template <class T> int ControlArray<T>::UBound() const {
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
        if (elements_[static_cast<std::size_t>(i)] != nullptr) {
            return i;
        }
    }
    return -1;
}

template <class T> void ControlArray<T>::Load(int i) {
    assert(i > 0 && !Exists(i));
    if (static_cast<std::size_t>(i) >= elements_.size()) {
        elements_.resize(static_cast<std::size_t>(i) + 1, nullptr);
    }
    T& element = owner_.Add<T>(name_, container_, i);
    element.CopyFrom(*elements_[0]);
    element.SetVisible(false);
    elements_[static_cast<std::size_t>(i)] = &element;
}

template <class T> void ControlArray<T>::Unload(int i) {
    assert(i > 0 && Exists(i));
    owner_.Remove(*elements_[static_cast<std::size_t>(i)]);
    elements_[static_cast<std::size_t>(i)] = nullptr;
    while (elements_.size() > 1 && elements_.back() == nullptr) {
        elements_.pop_back();
    }
}

} // namespace velmora::toolkit
