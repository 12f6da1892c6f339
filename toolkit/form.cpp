/*
 * Keeps a form's controls and menus and carries it through loading, showing, hiding, closing and
 * the end of the program. One list owns the controls and a second holds plain pointers in stacking
 * order, so adding and removing must change both. Changes to these lists raise a structure count.
 * Show loads the form if needed and hands it to the window service, Unload reverses this, and the
 * ended flag stops later shows.
 */
#include "toolkit/form.h"

#include <algorithm>

namespace velmora::toolkit {

Form::Form(Services& services, std::string name) : services_(services), name_(std::move(name)) {}

// Controls are destroyed before the form's other members; timers disarm themselves.
Form::~Form() {
    stacking_.clear();
    controls_.clear();
}

void Form::SetFontSize(float v) {
    FontSpec f = font_;
    f.Size = v;
    SetFont(f);
}
void Form::SetState(WindowState s) {
    Assign(state_, s);
    // A maximised form takes the screen's available area, read afresh each time.
    if (s == WindowState::Maximized && services_.Display != nullptr) {
        Move(0, 0, services_.Display->AvailableWidth(), services_.Display->AvailableHeight());
    }
}
void Form::Move(float left, float top, float width, float height) {
    Assign(left_, left);
    Assign(top_, top);
    Assign(width_, width);
    Assign(height_, height);
}
void Form::SetDesignSize(float width, float height) {
    Assign(designWidth_, width);
    Assign(designHeight_, height);
    // Only a form with no size yet takes the design size as its own; later calls leave its current
    // size alone.
    if (width_ == 0 && height_ == 0) {
        Move(left_, top_, width, height);
    }
}

void Form::Adopt(std::unique_ptr<Control> c) {
    stacking_.push_back(c.get());
    controls_.push_back(std::move(c));
    ++structure_;
}

void Form::Remove(Control& c) {
    // Children returns a new list, so the recursive calls can erase from stacking_ while this loop
    // runs. Contained controls go first, while their container still exists.
    for (Control* child : Children(&c)) {
        Remove(*child);
    }
    std::erase(stacking_, &c);
    // This destroys the control, so c must not be used afterwards.
    std::erase_if(controls_, [&](const std::unique_ptr<Control>& p) { return p.get() == &c; });
    ++structure_;
}

Control* Form::Find(const std::string& name) const {
    for (const auto& c : controls_) {
        if (c->Name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

std::vector<Control*> Form::Children(const Control* container) const {
    std::vector<Control*> out;
    for (Control* c : stacking_) {
        if (c->Container() == container) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Control*> Form::AllControls() const {
    std::vector<Control*> out;
    out.reserve(controls_.size());
    for (const auto& c : controls_) {
        out.push_back(c.get());
    }
    return out;
}

void Form::ZOrder(Control& c, int position) {
    auto it = std::find(stacking_.begin(), stacking_.end(), &c);
    if (it == stacking_.end()) {
        return;
    }
    stacking_.erase(it);
    // With A, B, C stacked, position 0 for A gives B, C, A, the place a newly adopted control
    // takes; any other position for C gives C, A, B.
    if (position == 0) {
        stacking_.push_back(&c);
    } else {
        stacking_.insert(stacking_.begin(), &c);
    }
    ++structure_;
}

MenuItem& Form::AddMenu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), nullptr));
    ++structure_;
    return *menus_.back();
}

static MenuItem* FindIn(const std::vector<std::unique_ptr<MenuItem>>& items,
                        const std::string& name) {
    for (const auto& m : items) {
        if (m->Name() == name) {
            return m.get();
        }
        // An item's submenu is searched before its next sibling, so the first match in that order
        // wins.
        if (MenuItem* found = FindIn(m->Children(), name)) {
            return found;
        }
    }
    return nullptr;
}

MenuItem* Form::FindMenu(const std::string& name) const {
    return FindIn(menus_, name);
}

void Form::Show() {
    if (!loaded_) {
        // Set before Load runs, so that a Show from inside the handler does not load again.
        loaded_ = true;
        if (Load) {
            Load();
        }
        // The handler may have ended the program or unloaded the form; going on would show it all
        // the same.
        if (ended_ || !loaded_) {
            return;
        }
        for (const auto& c : controls_) {
            if (c->Kind() == ControlKind::Timer) {
                static_cast<Timer&>(*c).Rearm();
            }
        }
    }
    if (ended_) {
        return;
    }
    visible_ = true;
    Touch();
    if (services_.Windows != nullptr) {
        services_.Windows->ShowForm(*this);
    }
}

void Form::Hide() {
    visible_ = false;
    Touch();
}

void Form::Unload() {
    const bool wasLoaded = loaded_;
    // Cleared before the loop, since Rearm disarms a timer whose form is not loaded.
    loaded_ = false;
    visible_ = false;
    for (const auto& c : controls_) {
        if (c->Kind() == ControlKind::Timer) {
            static_cast<Timer&>(*c).Rearm();
        }
    }
    Touch();
    if (wasLoaded && services_.Windows != nullptr) {
        services_.Windows->CloseForm(*this);
    }
}

bool Form::RequestClose() {
    bool cancel = false;
    if (QueryUnload) {
        QueryUnload(cancel);
    }
    if (cancel) {
        return false;
    }
    // QueryUnload may have ended the program; the close then still counts as accepted, without an
    // Unload.
    if (!ended_) {
        Unload();
    }
    return true;
}

void Form::EndProgram(int exitStatus) {
    ended_ = true;
    if (services_.Windows != nullptr) {
        services_.Windows->EndProgram(exitStatus);
    }
}

} // namespace velmora::toolkit
