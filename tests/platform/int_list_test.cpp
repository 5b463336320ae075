/*
 * Checks that Set, Add and RemoveAt each advance an IntList's version by one, and that it steps
 * from the largest int to the smallest instead of overflowing.
 */
#include "platform/int_list.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(IntList, TheChangeCounterWrapsAsDotNetsDoesWithoutOverflow) {
    const int top = std::numeric_limits<int>::max();
    IntList list = IntList::FromStored({1, 2, 0, 0}, 2, top - 1);
    list.Set(0, 5);
    EXPECT_EQ(list.Version(), top);
    list.Add(3);
    EXPECT_EQ(list.Version(), std::numeric_limits<int>::min());
    list.RemoveAt(0);
    EXPECT_EQ(list.Version(), std::numeric_limits<int>::min() + 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], 2);
}

}  // namespace
