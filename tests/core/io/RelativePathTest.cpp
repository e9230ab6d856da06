// Names from outside as paths below their root: which are refused and why, and what an accepted
// name becomes.
#include "core/io/RelativePath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../LogCapture.h"

namespace {

using Qolibs::RelativePathBelowRoot;

// The name is a std::string because one case holds a NUL, which a plain C string would cut off.
// The last field is read only for accepted names.
struct NameCase {
    std::string name;
    const char* refusal;  // the start of the reason; nullptr: accepted
    std::string relative;
};

// googletest finds this by argument lookup and prints the quoted name for a failing case, in place
// of the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class RelativePathTest : public ::testing::TestWithParam<NameCase> {};

// Checks two functions against the same rule: RelativePathBelowRoot throws the reason, while
// IsNameBelowRoot returns false and logs it behind the caller's prefix. An accepted name must log
// nothing.
TEST_P(RelativePathTest, RefusesWhatCannotLieBelowTheRootAndStripsLeadingSeparators) {
    const NameCase& c = GetParam();
    qotest::LogCapture logs;
    if (c.refusal == nullptr) {
        EXPECT_EQ(RelativePathBelowRoot(c.name), c.relative);
        EXPECT_TRUE(Qolibs::IsNameBelowRoot(c.name, "refused: "));
        EXPECT_TRUE(logs.Lines().empty());
        return;
    }
    try {
        RelativePathBelowRoot(c.name);
        // Reached only if nothing was thrown. It records the failure and lets the checks on the
        // second function run.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& refused) {
        EXPECT_NE(std::string(refused.what()).find(c.refusal), std::string::npos) << refused.what();
    }
    EXPECT_FALSE(Qolibs::IsNameBelowRoot(c.name, "refused: "));
    EXPECT_EQ(logs.Count(engine::LogType::Error, std::string("refused: ") + c.refusal), 1);
}

constexpr const char* kRoot = "name is the root itself";
constexpr const char* kLeaves = "name leaves its root";
constexpr const char* kNetwork = "name is a network path";
constexpr const char* kDrive = "name has a drive prefix";

// The order of the checks shows in the reasons: "//" is refused as a network path and not as the
// root, and "/c:x" as a drive although a separator stands before it. A ".." part is refused even
// where it leads only back to the root, as in "a\..", but "..a" and "..." are ordinary names. The
// NUL case gives its length, 3, or the literal would end after "a". Tests are named by index
// because googletest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Names, RelativePathTest,
    ::testing::Values(
        // Names that resolve to the root itself: a delete of one would remove the whole root.
        NameCase{"", kRoot, ""}, NameCase{"/", kRoot, ""}, NameCase{"\\", kRoot, ""}, NameCase{".", kRoot, ""},
        NameCase{"./", kRoot, ""}, NameCase{"/./", kRoot, ""}, NameCase{"/.//./.", kRoot, ""},
        NameCase{"\\.\\", kRoot, ""},
        NameCase{"//", kNetwork, ""}, NameCase{"\\\\", kNetwork, ""},
        NameCase{"//host/share/a", kNetwork, ""},
        NameCase{"..", kLeaves, ""}, NameCase{"../x", kLeaves, ""}, NameCase{"a/../../x", kLeaves, ""},
        NameCase{"a\\..", kLeaves, ""}, NameCase{"/./..", kLeaves, ""},
        NameCase{"C:/x", kDrive, ""}, NameCase{"/c:x", kDrive, ""},
        NameCase{std::string("a\0b", 3), "name holds a NUL", ""},
        // Accepted, with "\" read as "/" and leading separators dropped.
        NameCase{"a", nullptr, "a"}, NameCase{"/a/b.txt", nullptr, "a/b.txt"}, NameCase{"\\a\\b", nullptr, "a/b"},
        NameCase{"./a", nullptr, "./a"}, NameCase{"/./a", nullptr, "./a"}, NameCase{"a/./b", nullptr, "a/./b"},
        NameCase{"dir/", nullptr, "dir/"}, NameCase{"..a", nullptr, "..a"}, NameCase{"a../b..", nullptr, "a../b.."},
        NameCase{"...", nullptr, "..."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
