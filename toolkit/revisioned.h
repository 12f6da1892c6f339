#pragma once
#include <cstdint>

namespace velmora::toolkit {

/// What the view keeps in sync by revision: a control, a form, a menu entry. The toolkit's one
/// rule for properties: each is a private field behind a getter `X()` and a setter `SetX(v)`,
/// and every setter stores through Assign, which marks the owner changed (its revision grows)
/// only when the value really moves, so the view's sync after an event touches only what
/// changed. A property with an effect (measuring, clamping, re-arming) runs it after Assign.
/// Handlers (Click, Change, Tick...) are public std::function members; they are not properties.
class Revisioned {
  public:
    /// Grows by one with every change of a property.
    std::uint64_t Revision() const { return revision_; }

  protected:
    Revisioned() = default;
    ~Revisioned() = default;
    Revisioned(const Revisioned&) = default;
    Revisioned& operator=(const Revisioned&) = default;

    /// Marks the owner changed without a property of its own (drawing, showing, adding).
    void Touch() { ++revision_; }
    /// Stores a property's value; returns whether it changed, and then marks the owner changed.
    template <class T> bool Assign(T& field, const T& value) {
        if (field == value) {
            return false;
        }
        field = value;
        Touch();
        return true;
    }

  private:
    std::uint64_t revision_ = 1;
};

} // namespace velmora::toolkit
