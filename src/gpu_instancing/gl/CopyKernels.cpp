// Growth in GLSL, rule for rule the CPU executor's: each thread moves one slot of the old count
// (the first resize buffer's element count): element i of a one-element table, elements 2i and
// 2i + 1 of the object-to-world table, slot i of every depth list. Tables are copied as 32-bit
// words, so every element type keeps its bits.
#include <string>
#include <string_view>

#include "gpu_instancing/gl/GlKernelSources.h"

namespace GPUInstance::gl {
namespace {

enum class Way { FromTable, ToTable };

struct Pair {
    std::string_view table;
    std::string_view resize;
    int wordsPerElement;
};

std::string Replace(std::string text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The first pair's resize buffer gives the slot count; every pair copies its share of elements per
// slot, inside both buffers.
template <std::size_t N>
std::string CopyTables(const Pair (&pairs)[N], Way way) {
    std::string blocks, copies;
    for (std::size_t p = 0; p < N; ++p) {
        const std::string n = std::to_string(p);
        blocks += std::string("layout(std430) buffer ").append(pairs[p].table).append(" { uint table").append(n).append("[]; };\n");
        blocks += std::string("layout(std430) buffer ").append(pairs[p].resize).append(" { uint resize").append(n).append("[]; };\n");
        std::string copy = R"(
    {
        int stride = @S;
        int per = resize@N.length() / stride / slots;
        int first = i * per * stride;
        int words = min(per * stride, min(@FROM.length() - first, @TO.length() - first));
        for (int w = 0; w < words; ++w) @TO[first + w] = @FROM[first + w];
    }
)";
        copy = Replace(copy, "@S", std::to_string(pairs[p].wordsPerElement));
        copy = Replace(copy, "@FROM", (way == Way::FromTable ? "table" : "resize") + n);
        copy = Replace(copy, "@TO", (way == Way::FromTable ? "resize" : "table") + n);
        copies += Replace(copy, "@N", n);
    }
    return blocks + "void main() {\n    if (qo_IdleGroup()) return;\n    int slots = resize0.length() / " +
           std::to_string(pairs[0].wordsPerElement) + ";\n    int i = int(Thread());\n    if (i >= slots) return;" + copies + "}\n";
}

constexpr Pair kInstanceTables[] = {{"transformBuffer", "transformResizeBuffer", 16},
                                    {"object2WorldBuffer", "object2WorldResizeBuffer", 16},
                                    {"instanceIDBuffer", "instanceIDResizeBuffer", 1},
                                    {"indirectInstanceIDBuffer", "indirectInstanceIDResizeBuffer", 1}};
constexpr Pair kSkeletonTables[] = {{"boneMatricesBuffer", "boneMatricesResizeBuffer", 16}};
constexpr Pair kBindPoseTables[] = {{"groupBindPosesBuffer", "groupBindPosesResizeBuffer", 16}};
constexpr Pair kPropertyTables[] = {{"propertyBuffer", "propertyResizeBuffer", 12},
                                    {"indirectPropertyIDBuffer", "indirectPropertyIDResizeBuffer", 1}};
constexpr Pair kPathTables[] = {{"pathsBuffer", "pathsResizeBuffer", 1}};

// The depth lists keep their layout of HIERARCHY_DEPTH lists: slot i of depth d is element
// d x per-depth count + i, with the old count in the resize buffer and the new one in the table.
// A read outside a list gives 0; a write outside is dropped.
std::string CopyDepthLists(Way way) {
    std::string source = R"(
layout(std430) buffer hierarchyDepthBuffer { int table[]; };
layout(std430) buffer hierarchyDepthResizeBuffer { int resize[]; };
uniform int HIERARCHY_DEPTH;
uniform int hierarchyOldResizeInstanceCountPerDepth;
uniform int hierarchyNewResizeInstanceCountPerDepth;
void main() {
    if (qo_IdleGroup()) return;
    uint oldPerDepth = uint(max(0, hierarchyOldResizeInstanceCountPerDepth));
    uint newPerDepth = @NEW;
    uint i = Thread();
    if (i >= oldPerDepth) return;
    for (uint d = 0u; d < uint(max(0, HIERARCHY_DEPTH)); ++d) {
        uint from = d * @FROMPER + i, to = d * @TOPER + i;
        int value = from < uint(@FROM.length()) ? @FROM[from] : 0;
        if (to < uint(@TO.length())) @TO[to] = value;
    }
}
)";
    const bool toTable = way == Way::ToTable;
    source = Replace(source, "@NEW", toTable ? "uint(max(0, hierarchyNewResizeInstanceCountPerDepth))" : "oldPerDepth");
    source = Replace(source, "@FROMPER", "oldPerDepth");
    source = Replace(source, "@TOPER", toTable ? "newPerDepth" : "oldPerDepth");
    source = Replace(source, "@FROM", toTable ? "resize" : "table");
    return Replace(source, "@TO", toTable ? "table" : "resize");
}

}  // namespace

KernelSources CopyKernels() {
    return {{"CopyFromInstanceBuffers", CopyTables(kInstanceTables, Way::FromTable)},
            {"CopyToInstanceBuffers", CopyTables(kInstanceTables, Way::ToTable)},
            {"CopyFromSkeletonBuffer", CopyTables(kSkeletonTables, Way::FromTable)},
            {"CopyToSkeletonBuffer", CopyTables(kSkeletonTables, Way::ToTable)},
            {"CopyFromHierarchyBuffer", CopyDepthLists(Way::FromTable)},
            {"CopyToHierarchyBuffer", CopyDepthLists(Way::ToTable)},
            {"CopyFromBindPoseBuffer", CopyTables(kBindPoseTables, Way::FromTable)},
            {"CopyToBindPoseBuffer", CopyTables(kBindPoseTables, Way::ToTable)},
            {"CopyFromPropertyBuffers", CopyTables(kPropertyTables, Way::FromTable)},
            {"CopyToPropertyBuffers", CopyTables(kPropertyTables, Way::ToTable)},
            {"CopyFromPathsBuffer", CopyTables(kPathTables, Way::FromTable)},
            {"CopyToPathsBuffer", CopyTables(kPathTables, Way::ToTable)}};
}

}  // namespace GPUInstance::gl
