/*
 * Drives a program through its forms as a user would, one weighted random action per call of Act.
 * Act picks a kind of action; the method for that kind gathers the targets usable at that moment,
 * picks one and calls its handler. An empty description means that nothing was done, and Act then
 * lets virtual time pass instead. Each action is put in the history before its handler runs, so
 * the history names it even when the handler fails. The fuzzer draws all its choices from
 * choices_, so the order and number of draws are part of what a seed replays.
 */
#include "tests/fakes/interface_fuzzer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

namespace velmora::fakes {

namespace {

using toolkit::Control;
using toolkit::ControlKind;
using toolkit::Form;
using toolkit::MenuItem;

// Returning at a disabled or hidden entry drops its whole subtree, so an enabled child below it is
// not collected.
void CollectCommands(MenuItem& item, std::vector<MenuItem*>& out) {
    if (!item.Enabled() || !item.Visible()) {
        return;
    }
    if (item.Children().empty()) {
        out.push_back(&item);
        return;
    }
    for (const auto& child : item.Children()) {
        CollectCommands(*child, out);
    }
}

/// Kinds that the view shows as a widget, which gets the mouse.
bool HasWidget(ControlKind k) {
    return k != ControlKind::Shape && k != ControlKind::Timer;
}

/// Whether a control still belongs to its form: a handler may have unloaded it.
bool StillThere(const Form& form, const Control* c) {
    // Only compares the pointer and does not follow it, so c may already be destroyed.
    const std::vector<Control*> all = form.AllControls();
    return std::find(all.begin(), all.end(), c) != all.end();
}

// The list must not be empty: Below(0) gives -1, which is no valid index. Callers check for that
// first.
template <class T> T& Pick(Choices& c, const std::vector<T*>& from) {
    return *from[static_cast<std::size_t>(c.Below(static_cast<int>(from.size())))];
}

/// Mouse buttons as the handlers get them: mostly the left one.
int RandomButton(Choices& c) {
    // 0 to 6 gives button 1, 7 and 8 give 2, and 9 gives 4.
    const int r = c.Below(10);
    return r < 7 ? 1 : (r < 9 ? 2 : 4);
}

/// Shift, Ctrl and Alt as the handlers get them (1, 2, 4): mostly none.
int RandomShift(Choices& c) {
    // 1 to 7 covers every combination with at least one key held, e.g. 5 for Shift with Alt.
    return c.Chance(0.8f) ? 0 : c.Between(1, 7);
}

} // namespace

int Choices::Below(int n) {
    // The cast drops the fraction: a draw of 0.73 with n = 10 gives 7. The cap holds the result at
    // n - 1 should float rounding carry the product up to n.
    return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n)));
}

double SchedulerClock::MonotonicSeconds() {
    const auto now = static_cast<double>(scheduler_.Now());
    // Adds only the time since the previous reading, so a new Rate does not rescale what was
    // already counted. Read at 1000 ms with Rate 1, then at 1500 ms with Rate 2, the clock gives 1
    // and then 2 seconds.
    last_ += (now - lastNow_) / 1000.0 * Rate;
    lastNow_ = now;
    return last_;
}

float SchedulerClock::SecondsSinceMidnight() {
    // Wraps at midnight: an offset of 86390 and 15 elapsed seconds give 5.
    return static_cast<float>(std::fmod(midnightOffset_ + MonotonicSeconds(), 86400.0));
}

std::vector<MenuItem*> ChoosableCommands(const Form& form) {
    std::vector<MenuItem*> out;
    for (const auto& top : form.MenuBar()) {
        CollectCommands(*top, out);
    }
    return out;
}

bool Reachable(const Control& c) {
    for (const Control* p = &c; p != nullptr; p = p->Container()) {
        if (!p->Visible() || !p->Enabled()) {
            return false;
        }
    }
    return true;
}

std::string InterfaceFuzzer::Act(const std::vector<Form*>& forms, FakeScheduler& scheduler) {
    std::vector<Form*> open;
    for (Form* f : forms) {
        if (f->Loaded() && f->Visible()) {
            open.push_back(f);
        }
    }
    // Stays empty unless an action finds a target, which is how the count at the end recognises a
    // time step.
    lastTarget_.clear();
    const int total = weights_.Menu + weights_.Scroll + weights_.Click + weights_.MouseMove +
                      weights_.Timers + (extras_.empty() ? 0 : weights_.Extra);
    // Each weight is taken off r in turn, and the first to bring it below 0 wins. With the default
    // weights the total is 100, and r = 50 goes to 20, 5 and then -15, which is a click.
    int r = choices_.Below(total);
    std::string done;
    if (!open.empty()) {
        if ((r -= weights_.Menu) < 0) {
            done = ChooseMenu(open);
        } else if ((r -= weights_.Scroll) < 0) {
            done = MoveScrollBar(open);
        } else if ((r -= weights_.Click) < 0) {
            done = ClickControl(open);
        } else if ((r -= weights_.MouseMove) < 0) {
            done = MoveMouse(open);
        } else if ((r -= weights_.Timers) >= 0 && !extras_.empty()) {
            // Reached only when r is past the timers' share; a draw within that share leaves done
            // empty and falls through to LetTimePass.
            Extra& extra =
                extras_[static_cast<std::size_t>(choices_.Below(static_cast<int>(extras_.size())))];
            lastTarget_ = extra.Name;
            done = "extra " + extra.Name;
            Remember(done);
            extra.Act(choices_);
        }
    }
    // Also covers no open form, no usable target and a rare target turned down by Keep, so every
    // call performs one action.
    if (done.empty()) {
        done = LetTimePass(scheduler);
    }
    ++used_[lastTarget_.empty() ? "(time)" : lastTarget_];
    return done;
}

std::string InterfaceFuzzer::ChooseMenu(const std::vector<Form*>& open) {
    // The form is picked before the command, so each open form is equally likely however many
    // commands it has. The other target methods pool the controls of all open forms.
    Form& form = Pick(choices_, open);
    const std::vector<MenuItem*> commands = ChoosableCommands(form);
    if (commands.empty()) {
        return {};
    }
    MenuItem& item = Pick(choices_, commands);
    if (!Keep(item.Name())) {
        return {};
    }
    lastTarget_ = item.Name();
    // Built before Choose, whose handler may unload the form or change the menu.
    const std::string done = "menu " + form.Name() + "." + item.Name();
    Remember(done);
    item.Choose();
    return done;
}

std::string InterfaceFuzzer::MoveScrollBar(const std::vector<Form*>& open) {
    std::vector<toolkit::ScrollBar*> bars;
    for (Form* form : open) {
        for (Control* c : form->AllControls()) {
            if (c->Kind() == ControlKind::ScrollBar && Reachable(*c)) {
                bars.push_back(static_cast<toolkit::ScrollBar*>(c));
            }
        }
    }
    if (bars.empty()) {
        return {};
    }
    toolkit::ScrollBar& bar = Pick(choices_, bars);
    // Min may be greater than Max on a reversed bar, while Between and std::clamp need the lower
    // bound first.
    const int lo = std::min(bar.Min(), bar.Max());
    const int hi = std::max(bar.Min(), bar.Max());
    // The thumb dragged anywhere, or an arrow or the track clicked either way.
    int value = bar.Value();
    const int how = choices_.Below(3);
    if (how == 0) {
        value = choices_.Between(lo, hi);
    } else {
        const int step = how == 1 ? bar.SmallChange() : bar.LargeChange();
        value += choices_.Chance(0.5f) ? step : -step;
    }
    // With a range of 0 to 100, a step of 10 up from 95 gives 105 and is cut to 100. The clamp
    // comes before the narrowing to 16 bits below.
    value = std::clamp(value, lo, hi);
    lastTarget_ = bar.Name();
    const std::string done = "scroll " + bar.Name() + " to " + std::to_string(value);
    Remember(done);
    bar.SetValue(static_cast<std::int16_t>(value));
    return done;
}

std::pair<float, float> InterfaceFuzzer::PointIn(const Control& c) {
    if (c.Kind() == ControlKind::PictureBox && choices_.Chance(0.6f)) {
        std::vector<Control*> shapes;
        for (Control* child : c.Owner().Children(&c)) {
            if (child->Kind() == ControlKind::Shape && child->Visible()) {
                shapes.push_back(child);
            }
        }
        if (!shapes.empty()) {
            const Control& s = Pick(choices_, shapes);
            // The shape's position is added because the point is relative to the picture box: left
            // 100, width 40 and a draw of 0.25 give x = 110. Braces evaluate from left to right,
            // so x takes the first draw and y the second.
            return {s.Left() + s.Width() * choices_.Next(), s.Top() + s.Height() * choices_.Next()};
        }
    }
    return {c.Width() * choices_.Next(), c.Height() * choices_.Next()};
}

std::string InterfaceFuzzer::ClickControl(const std::vector<Form*>& open) {
    std::vector<Control*> targets;
    for (Form* form : open) {
        for (Control* c : form->AllControls()) {
            // Scroll bars are left to MoveScrollBar, and a control without a press, release or
            // click handler would make the action do nothing.
            if (HasWidget(c->Kind()) && c->Kind() != ControlKind::ScrollBar && Reachable(*c) &&
                (c->Click || c->MouseDown || c->MouseUp)) {
                targets.push_back(c);
            }
        }
    }
    if (targets.empty()) {
        return {};
    }
    Control* c = &Pick(choices_, targets);
    if (!Keep(c->Name())) {
        return {};
    }
    // The form, the point and the description are fetched before any handler runs, since c may be
    // gone afterwards.
    Form& form = c->Owner();
    const int button = RandomButton(choices_);
    const int shift = RandomShift(choices_);
    const auto [x, y] = PointIn(*c);
    lastTarget_ = c->Name();
    std::ostringstream done;
    done << "click " << form.Name() << "." << c->Name();
    if (c->Index() >= 0) {
        done << "(" << c->Index() << ")";
    }
    done << " button " << button << " shift " << shift << " at " << x << ", " << y;
    Remember(done.str());
    // As the view delivers a press and a release inside the control: the release's click
    // goes to labels, picture boxes and frames for the left button, and buttons click
    // themselves. A handler may end the program or unload the control on the way.
    const bool clicks = c->Kind() != ControlKind::TextBox && (button == 1);
    if (c->MouseDown) {
        c->MouseDown(button, shift, x, y);
    }
    // Asked before the form is touched again, as an ended program may no longer have it.
    if (Ended && Ended()) {
        return done.str();
    }
    // StillThere must come first: c->MouseUp may be read only while the control exists.
    if (StillThere(form, c) && c->MouseUp) {
        c->MouseUp(button, shift, x, y);
    }
    if (Ended && Ended()) {
        return done.str();
    }
    // Reachable is checked again because the press or release handler may have hidden or disabled
    // the control.
    if (clicks && StillThere(form, c) && Reachable(*c) && c->Click) {
        c->Click();
    }
    return done.str();
}

std::string InterfaceFuzzer::MoveMouse(const std::vector<Form*>& open) {
    std::vector<Control*> targets;
    for (Form* form : open) {
        for (Control* c : form->AllControls()) {
            // Scroll bars take part here, unlike in ClickControl, and Keep is not asked, so names
            // in Rare are moved over as often as others.
            if (HasWidget(c->Kind()) && Reachable(*c) && c->MouseMove) {
                targets.push_back(c);
            }
        }
    }
    if (targets.empty()) {
        return {};
    }
    Control& c = Pick(choices_, targets);
    const int buttons = choices_.Chance(0.8f) ? 0 : RandomButton(choices_);
    const int shift = RandomShift(choices_);
    const auto [x, y] = PointIn(c);
    lastTarget_ = c.Name();
    std::ostringstream done;
    done << "move over " << c.Owner().Name() << "." << c.Name() << " at " << x << ", " << y;
    Remember(done.str());
    c.MouseMove(buttons, shift, x, y);
    return done.str();
}

std::string InterfaceFuzzer::LetTimePass(FakeScheduler& scheduler) {
    const int ms = choices_.Between(1, LongestWaitMs);
    const std::string done = "wait " + std::to_string(ms) + " ms";
    Remember(done);
    // May fire many ticks, or none; they all belong to this one action in the history.
    scheduler.Advance(ms);
    return done;
}

bool InterfaceFuzzer::Keep(const std::string& name) {
    // The chance is drawn only for a rare name, so changing Rare also shifts the later choices of
    // a seed.
    return Rare.count(name) == 0 || choices_.Chance(RareChance);
}

void InterfaceFuzzer::Remember(const std::string& what) {
    // A ring of 24 slots: the 25th action overwrites the first. Labels count from 1.
    history_[actions_ % history_.size()] = std::to_string(actions_ + 1) + ": " + what;
    ++actions_;
}

std::string InterfaceFuzzer::History() const {
    std::string out;
    const std::size_t n = std::min(actions_, history_.size());
    // Starts at the oldest entry kept: after 30 actions i runs from 6 to 29, which gives the
    // labels 7 to 30.
    for (std::size_t i = actions_ - n; i < actions_; ++i) {
        out += history_[i % history_.size()] + "\n";
    }
    return out;
}

std::string InterfaceFuzzer::At(long index, const std::string& action, std::uint64_t seed) const {
    // The + 1 matches the labels in the history, as each Act remembers exactly one action.
    return " after action " + std::to_string(index + 1) + " (" + action + "); seed " +
           std::to_string(seed) + "; the last actions:\n" + History();
}

std::string InterfaceFuzzer::UseSummary() const {
    std::string out;
    for (const auto& [name, n] : used_) {
        out += " " + name + " " + std::to_string(n);
    }
    return out;
}

SeededRun ReadFuzzRun(const char* program, long defaultCommands, std::uint64_t defaultSeed) {
    SeededRun run =
        ReadSeededRun("VELMORA_FUZZ_COMMANDS", defaultCommands, "VELMORA_FUZZ_SEED", defaultSeed);
    // On an error nothing is printed and the caller finds the message in run.Error. std::endl
    // flushes, so the seed is visible even if the run crashes later.
    if (run.Error.empty()) {
        std::cout << "[ fuzz     ] " << program
                  << " commands: " << run.Describe("VELMORA_FUZZ_COMMANDS", "VELMORA_FUZZ_SEED")
                  << std::endl;
    }
    return run;
}

} // namespace velmora::fakes
