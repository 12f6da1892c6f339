/*
 * Gives the code under test predictable services: time that moves on request, numbers from a
 * script, text sizes by formula, and a shell that only records what it was asked.
 */
#include "tests/fakes/fake_services.h"

#include <limits>

namespace velmora::fakes {

void FakeScheduler::Arm(Timer& timer) {
    due_[&timer] = now_ + timer.Interval();
}
void FakeScheduler::Disarm(Timer& timer) {
    due_.erase(&timer);
}

void FakeScheduler::Advance(int ms) {
    const long end = now_ + ms;
    for (;;) {
        Timer* next = nullptr;
        long when = std::numeric_limits<long>::max();
        for (const auto& [timer, due] : due_) {
            if (due < when) {
                when = due;
                next = timer;
            }
        }
        if (next == nullptr || when > end) {
            break;
        }
        now_ = when;
        // Re-armed before Fire, so a handler that disarms the timer has the last word; the next
        // pass scans due_ afresh. With an interval of 100, Advance(250) from 0 fires at 100 and
        // 200 and leaves the timer due at 300.
        due_[next] = when + next->Interval();
        next->Fire();
    }
    now_ = end;
}

float FakeRandom::Next() {
    if (Script.empty()) {
        return Fallback;
    }
    const float v = Script.front();
    Script.pop_front();
    return v;
}

TextSize FakeTextMetrics::Measure(const FontSpec& font, const std::string& text) {
    Measured.push_back({text, font.Size});
    // Size 10 gives an em of 200, so "abc" measures 300 by 240.
    const float em = font.Size * 20.0f;
    std::size_t chars = 0;
    for (unsigned char ch : text) {
        if ((ch & 0xC0) != 0x80) { // count code points, not UTF-8 bytes
            ++chars;
        }
    }
    return {0.5f * em * static_cast<float>(chars), 1.2f * em};
}

Result FakeShell::OpenDocument(const std::string& path) {
    Opened.push_back(path);
    return Next;
}
Result FakeShell::StartProgram(const std::string& program, const std::string& folder) {
    Started.emplace_back(program, folder);
    return Next;
}

} // namespace velmora::fakes
