// The executor's growth step: each CopyFrom kernel saves a table into its resize buffer and its
// CopyTo partner puts exactly the old contents back into the new, larger table; the depth lists
// keep their slots at the new per-depth count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu_instancing/ExecutorFixture.h"

namespace GPUInstance {
namespace {

// Runs the copy kernels of the growth step by name on the fixture's buffers and checks the tables
// afterwards. A test fills a table, adds a resize buffer of the old size under the matching name,
// runs CopyFrom, puts a new larger table in place of the old one, and runs CopyTo. That order
// matters: once the table is replaced, the resize buffer is the kernels' only source for the old
// contents.
class CopyKernelsTest : public checks::ExecutorFixture {
protected:
    // Fills a buffer with bytes that differ from element to element.
    void Pattern(const std::string& name, int seed) {
        auto bytes = Buffer(name).bytes();
        // Values run from 1 to 251 and are not zero, so copied bytes can't be mistaken for the
        // empty tail of a grown table. The seed shifts the pattern, so two tables swapped by a
        // kernel would show.
        for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<std::byte>((b * 7 + static_cast<std::size_t>(seed)) % 251 + 1);
    }
    std::vector<std::byte> Bytes(const std::string& name) {
        // A copy, because Grow later replaces the buffer that this span looks into.
        const auto bytes = Buffer(name).bytes();
        return {bytes.begin(), bytes.end()};
    }
    void Grow(const std::string& name) {
        buffers[name] = std::make_shared<engine::ComputeBuffer>(2 * Buffer(name).count(), Buffer(name).stride());
    }
};

TEST_F(CopyKernelsTest, EveryTableComesBackWholeInItsGrownBuffer) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> tables;
    };
    const std::vector<Case> cases{
        {"CopyFromInstanceBuffers", "CopyToInstanceBuffers",
         {"transformBuffer", "object2WorldBuffer", "instanceIDBuffer", "indirectInstanceIDBuffer"}},
        {"CopyFromSkeletonBuffer", "CopyToSkeletonBuffer", {"boneMatricesBuffer"}},
        {"CopyFromBindPoseBuffer", "CopyToBindPoseBuffer", {"groupBindPosesBuffer"}},
        {"CopyFromPropertyBuffers", "CopyToPropertyBuffers", {"propertyBuffer", "indirectPropertyIDBuffer"}},
        {"CopyFromPathsBuffer", "CopyToPathsBuffer", {"pathsBuffer"}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::byte>> saved;
        for (std::size_t t = 0; t < c.tables.size(); ++t) {
            const std::string& table = c.tables[t];
            Pattern(table, static_cast<int>(t));
            saved.push_back(Bytes(table));
            // "transformBuffer" becomes "transformResizeBuffer", the name the copy kernels bind.
            const std::string resize = table.substr(0, table.size() - std::string("Buffer").size()).append("ResizeBuffer");
            buffers[resize] = std::make_shared<engine::ComputeBuffer>(Buffer(table).count(), Buffer(table).stride());
        }
        // One count, the first table's, sizes the dispatch for the whole group. object2WorldBuffer
        // has two entries per instance in the contract and must still come back whole.
        const std::int64_t oldCount = Buffer(c.tables[0]).count();
        ASSERT_TRUE(Run(c.from, oldCount)) << c.from;
        for (const std::string& table : c.tables) Grow(table);
        ASSERT_TRUE(Run(c.to, oldCount)) << c.to;
        for (std::size_t t = 0; t < c.tables.size(); ++t) {
            const std::vector<std::byte> grown = Bytes(c.tables[t]);
            ASSERT_EQ(grown.size(), 2 * saved[t].size());
            EXPECT_TRUE(std::equal(saved[t].begin(), saved[t].end(), grown.begin())) << c.tables[t] << " kept its contents";
            // The second half must still be zero, so a kernel that writes beyond the old count is
            // caught.
            EXPECT_TRUE(std::all_of(grown.begin() + static_cast<std::ptrdiff_t>(saved[t].size()), grown.end(),
                                    [](std::byte b) { return b == std::byte{0}; }))
                << c.tables[t] << " is zero past the old count";
        }
    }
}

TEST_F(CopyKernelsTest, TheDepthListsKeepTheirSlotsAtTheNewCountPerDepth) {
    const int depths = caps.hierarchyDepth, oldPerDepth = caps.instancesPerDepth, newPerDepth = 2 * oldPerDepth;
    // The value names its own depth and slot: depth 1, slot 3 holds 2003. None is zero, which
    // marks an unused slot below.
    for (int d = 0; d < depths; ++d)
        for (int i = 0; i < oldPerDepth; ++i) Put<std::int32_t>("hierarchyDepthBuffer", d * oldPerDepth + i, 1000 * (d + 1) + i);
    buffers["hierarchyDepthResizeBuffer"] = std::make_shared<engine::ComputeBuffer>(depths * oldPerDepth, 4);
    // The lists are packed one depth after another, so a larger count per depth moves all but the
    // first. With counts of 64 and 128, slot 3 of depth 1 goes from 67 to 131, and a plain block
    // copy would leave it in the wrong place.
    program->SetInt("hierarchyOldResizeInstanceCountPerDepth", oldPerDepth);
    program->SetInt("hierarchyNewResizeInstanceCountPerDepth", newPerDepth);
    ASSERT_TRUE(Run("CopyFromHierarchyBuffer", oldPerDepth));
    // Replaced between the two runs, so whatever is found afterwards came through the resize
    // buffer.
    buffers["hierarchyDepthBuffer"] = std::make_shared<engine::ComputeBuffer>(depths * newPerDepth, 4);
    ASSERT_TRUE(Run("CopyToHierarchyBuffer", oldPerDepth));
    for (int d = 0; d < depths; ++d)
        for (int i = 0; i < newPerDepth; ++i)
            ASSERT_EQ(At<std::int32_t>("hierarchyDepthBuffer", d * newPerDepth + i), i < oldPerDepth ? 1000 * (d + 1) + i : 0)
                << "depth " << d << ", slot " << i;
}

}  // namespace
}  // namespace GPUInstance
