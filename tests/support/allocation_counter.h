#pragma once

namespace velmora::support {

/// Counts the program's allocations (the plain and array forms of operator new, throwing or not)
/// from its construction until it goes, to prove that a step allocates nothing. Only programs
/// linked with allocation_counter.cpp count: it replaces the global operator new and delete, so a
/// program may link it once and must not replace them itself. Counters may nest; each counts on its
/// own.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations since construction, by any thread.
    long Count() const;

  private:
    long start_;
};

} // namespace velmora::support
