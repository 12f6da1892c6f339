#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace velmora::toolkit {

class Form;
class Control;

/// A control array: element 0 exists from design; elements 1 and up are loaded at run time as
/// copies of element 0 (invisible until shown) and can be unloaded again. The form owns the
/// controls; the array indexes them.
template <class T> class ControlArray {
  public:
    ControlArray(Form& owner, std::string name, Control* container);

    T& operator[](int i) {
        assert(Exists(i));
        return *elements_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        assert(Exists(i));
        return *elements_[static_cast<std::size_t>(i)];
    }
    bool Exists(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < elements_.size() &&
               elements_[static_cast<std::size_t>(i)] != nullptr;
    }
    /// The highest loaded index.
    int UBound() const;
    /// Loads element i (i > 0, not loaded) as a copy of element 0, invisible, in front of its
    /// siblings.
    void Load(int i);
    /// Unloads element i (i > 0, loaded).
    void Unload(int i);
    const std::string& Name() const { return name_; }

  private:
    Form& owner_;
    std::string name_;
    Control* container_;
    std::vector<T*> elements_;
};

} // namespace velmora::toolkit
