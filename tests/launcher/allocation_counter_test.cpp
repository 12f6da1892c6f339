// The counter behind the "allocates nothing" tests, checked in a program that links it: a
// counter that never counted would let every such test pass.
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace velmora::support {
namespace {

TEST(AllocationCounter, CountsEveryFormOfNewWhileItLivesAndOnlyThen) {
    auto before = std::make_unique<int>(1);
    const AllocationCounter counter;
    EXPECT_EQ(counter.Count(), 0) << "what came before is not counted";
    auto one = std::make_unique<int>(2);
    auto many = std::make_unique<int[]>(8);
    std::unique_ptr<int> quiet(new (std::nothrow) int(3));
    std::vector<int> grown(100);
    EXPECT_EQ(counter.Count(), 4);
    {
        const AllocationCounter inner;
        const std::string text(200, 'x');
        EXPECT_EQ(inner.Count(), 1);
    }
    EXPECT_EQ(counter.Count(), 5) << "a nested counter leaves the outer one counting";
}

} // namespace
} // namespace velmora::support
