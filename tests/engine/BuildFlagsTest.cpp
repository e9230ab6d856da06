// The test tree is built with assertions on, as the README promises: release flags that define
// NDEBUG after the tree's own flags would silently drop every assert() in the code under test.
#include <gtest/gtest.h>

#include <cassert>

namespace {

TEST(BuildFlagsTest, AssertionsAreOnInTheTestTree) {
#ifdef NDEBUG
    ADD_FAILURE() << "NDEBUG is defined: this tree was configured with assertions off (QO_ASSERTIONS=OFF)";
#endif
    EXPECT_DEATH(assert(1 + 1 == 3), "1 \\+ 1 == 3");
}

}  // namespace
