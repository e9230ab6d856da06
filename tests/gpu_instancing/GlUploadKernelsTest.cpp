// The GLSL upload and copy kernels against the CPU executor: each kernel runs on both devices over
// the same hand-made buffers (random bits in every float, so NaNs of every payload, denormals and
// packed words must keep their bits; ids inside, at the edges of and outside their tables; counts
// below, at and past the delta buffers) and must leave every bound buffer byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <ostream>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/gl/InstanceMeshGlProgram.h"
#include "support/GlTestDevice.h"

namespace GPUInstance::checks {
namespace {

using Bytes = std::vector<std::byte>;

// One buffer of a case: the name it is bound under, its stride and its starting bytes. RunOn makes
// bytes.size() / stride elements, so the bytes must be a whole number of elements: 130 * 64 bytes
// at stride 64 give 130. The same bytes later serve as the "before" picture that shows whether the
// kernel changed anything.
struct Table {
    std::string name;
    int stride;
    Bytes bytes;
};

// One kernel run. Both devices read the case through a const reference, so the second run starts
// from the very bytes the first one started from.
struct Case {
    std::string label;
    std::string kernel;
    std::vector<Table> tables;
    std::map<std::string, int> ints;
    int groups;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing parameter is printed as a dump of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// The seed is fixed, so the data repeats from run to run and a failure can be reproduced. The
// draws form one sequence: adding or moving a draw changes all the data drawn after it in the same
// builder.
class Maker {
public:
    std::uint32_t Word() { return mRandom(); }
    std::int32_t Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }
    // Fills a whole record with random words, floats included. sizeof(T) must be a multiple of 4:
    // the division would round down otherwise and the copy would read past `words`. A 72-byte
    // record takes 18 words.
    template <class T>
    T Bits() {
        T value;
        std::vector<std::uint32_t> words(sizeof(T) / 4);
        for (auto& w : words) w = Word();
        std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
        return value;
    }
    // `count` distinct values from [low, high], shuffled.
    std::vector<int> Distinct(int low, int high, int count) {
        // Both ends are included, so -2 to 133 makes 136 candidates. `count` must not exceed that
        // number, because resize would then append zeros and the values would no longer be
        // distinct.
        std::vector<int> all(static_cast<std::size_t>(high - low + 1));
        std::iota(all.begin(), all.end(), low);
        std::shuffle(all.begin(), all.end(), mRandom);
        all.resize(static_cast<std::size_t>(count));
        return all;
    }
    Bytes Random(std::size_t bytes) {
        Bytes out(bytes);
        // Writes whole words only; a tail shorter than 4 bytes would stay zero.
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            const std::uint32_t w = Word();
            std::memcpy(out.data() + i, &w, 4);
        }
        return out;
    }

private:
    std::mt19937 mRandom{20261230};
};

template <class T>
Bytes BytesOf(const std::vector<T>& values) {
    Bytes out(values.size() * sizeof(T));
    // An empty vector may hand out a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (!out.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}

std::vector<Case> UploadCases() {
    Maker m;
    std::vector<Case> cases;
    // A lambda rather than one shared table: each call draws new transforms, while the deltas
    // below are shared by the four counts.
    const auto transforms = [&] { return Table{"transformBuffer", 64, m.Random(130 * 64)}; };
    // Instance deltas: ids distinct (one delta per instance, as the queue keeps them), some outside.
    std::vector<instance_delta> deltas(100);
    // The transform table has 130 records, so -2, -1 and 130 to 133 lie outside it. At most six of
    // the 100 ids can be such, which leaves at least 94 that land.
    const auto ids = m.Distinct(-2, 133, 100);
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        // The random fill covers the id as well, so the chosen id has to be written after it.
        deltas[i] = m.Bits<instance_delta>();
        deltas[i].id = ids[i];
    }
    // The two extremes of the mask, all flags set and none set; the other deltas keep random
    // flags.
    deltas[3].DirtyFlags = -1;
    deltas[4].DirtyFlags = 0;
    // The buffer holds 100 deltas: 70 stops inside it, 100 ends with it and 120 asks for 20 more
    // than there are. The run with 0 must still change some buffer, since the test rejects a case
    // that changes nothing.
    for (const int count : {0, 70, 100, 120})
        cases.push_back({"deltas " + std::to_string(count), "UpdateBuffers",
                         {transforms(), {"argsBuffer", 4, m.Random(20'480 * 4)}, {"deltaBuffer", 72, BytesOf(deltas)}},
                         {{"DELTA_COUNT", count}}, 64});

    // Hierarchy deltas: distinct slots, some outside the lists, some spent or odd marks.
    std::vector<hierarchy_delta> records(90);
    // 228 candidates from -5 to 222, of which 90 are split below by 70 and not by the list length
    // of 64, so that the first field also runs past a list's end. Slot 150 gives 150 % 70 - 3 = 7
    // and 150 / 70 = 2; slot 69 gives 66 and 0. Division truncates toward zero, so slot -5 gives
    // -8 and 0. Every seventeenth record has 2 taken from its second field, which can make it
    // negative.
    const auto slots = m.Distinct(-5, 3 * 64 + 30, 90);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = {slots[i] % 70 - 3, slots[i] / 70 - (i % 17 == 0 ? 2 : 0), static_cast<std::int32_t>(m.Word()),
                      i % 5 == 0 ? 0 : (i % 13 == 0 ? 2 : 1)};
    cases.push_back({"depth lists", "UpdateHierarchy",
                     {{"hierarchyDeltaBuffer", 16, BytesOf(records)}, {"hierarchyDepthBuffer", 4, m.Random(3 * 64 * 4)}},
                     {{"HIERARCHY_BUFFER_LEN", 64}},
                     2});

    // Indirect ids: distinct slots; past the delta buffer a change stores 0 into slot 0, so no
    // change inside it names slot 0.
    for (const auto& [kernel, list, changes, countName] :
         {std::tuple{"IndirectIDUpdate", "indirectInstanceIDBuffer", "indirectInstanceIDDeltaBuffer", "INDIRECT_ID_DELTA_COUNT"},
          std::tuple{"IndirectPropertyIDUpdate", "indirectPropertyIDBuffer", "indirectPropertyIDDeltaBuffer",
                     "INDIRECT_PROPERTY_ID_DELTA_COUNT"}}) {
        // The targets drawn from 1 to 205 become -2 to 202 after the subtraction, against a list
        // of 200. The one that would become 0 turns into -7, a slot no other draw can give, so the
        // targets stay distinct.
        std::vector<IndirectIDDelta> entries(80);
        const auto to = m.Distinct(1, 205, 80);
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {static_cast<std::int32_t>(m.Word()), to[i] - 3 == 0 ? -7 : to[i] - 3};
        for (const int count : {50, 80, 100})
            cases.push_back({std::string(kernel) + " " + std::to_string(count), kernel,
                             {{list, 4, m.Random(200 * 4)}, {changes, 8, BytesOf(entries)}},
                             {{countName, count}},
                             2});
    }

    // Bind poses of 3 bones into a table of 10 matrices: groups 1 to 4 (4 reaches past the table),
    // a cancelled entry, and names that truncate to nothing.
    constexpr int kBones = 3, kEntry = 16 * kBones + 1;
    // An entry is 49 floats, the group's name and then 3 matrices of 16. The buffer holds 8
    // entries and the first 10 floats of a ninth, so a count of 9 runs into an entry that is cut
    // short.
    std::vector<float> poses(8 * kEntry + 10);
    for (auto& f : poses) f = std::bit_cast<float>(m.Word());
    // Truncated, these name groups 2, 0, 4, 1 and 3, with a NaN, a negative and a value far beyond
    // 32-bit integers among them. Three groups of 3 bones fill 9 of the 10 matrices, so the fourth
    // finds room for one matrix only.
    const float named[] = {2.1f, 0.1f, 4.1f, std::numeric_limits<float>::quiet_NaN(), 1.1f, -3.0f, 1e20f, 3.1f};
    // Replaces the first float of each entry, so it must follow the random fill. The cut ninth
    // entry keeps its random name.
    for (int e = 0; e < 8; ++e) poses[static_cast<std::size_t>(e * kEntry)] = named[e];
    for (const int count : {5, 8, 9})
        cases.push_back({"bind poses " + std::to_string(count), "UpdateGroupBindPosesBuffer",
                         {{"groupBindPosesBuffer", 64, m.Random(10 * 64)}, {"groupBindPosesDeltaBuffer", 4, BytesOf(poses)}},
                         {{"SKELETON_BONE_COUNT", kBones}, {"BIND_POSE_DELTA_COUNT", count}},
                         1});

    std::vector<instance_properties_delta> properties(70);
    // 106 candidates against 100 property records: -2, -1 and 100 to 103 miss the table.
    const auto propertyIDs = m.Distinct(-2, 103, 70);
    for (std::size_t i = 0; i < properties.size(); ++i) {
        properties[i] = m.Bits<instance_properties_delta>();
        properties[i].propertyID = propertyIDs[i];
    }
    properties[0].DirtyFlags = -1;
    // Below, at and past the 70 deltas in the buffer.
    for (const int count : {40, 70, 90})
        cases.push_back({"property deltas " + std::to_string(count), "UpdatePropertyBuffers",
                         {{"propertyBuffer", 48, m.Random(100 * 48)}, {"propertyDeltaBuffer", 56, BytesOf(properties)}},
                         {{"PROPERTY_DELTA_COUNT", count}},
                         2});

    // Paths of 2 points (14 floats): 6 records and a part of one, 5 uploads and a part of one.
    constexpr int kStride = 2 * 5 + 4;
    // Six ids against five whole uploads: a count of 6 reaches the cut upload and 7 goes past the
    // ids too. With record n at float n * 14, id 6 starts at 84 of 89 floats and is only partly
    // inside, id 7 starts at 98 and is outside, and -1 lies before the table.
    std::vector<std::int32_t> pathIDs = {3, 7, 0, 1, -1, 6};
    for (const int count : {4, 6, 7})
        cases.push_back({"paths " + std::to_string(count), "UpdatePathsBuffer",
                         {{"pathsBuffer", 4, m.Random((6 * kStride + 5) * 4)},
                          {"pathsDeltaBuffer", 4, m.Random((5 * kStride + 3) * 4)},
                          {"pathsDeltaIDBuffer", 4, BytesOf(pathIDs)}},
                         {{"PATH_COUNT", 2}, {"PATH_DELTA_COUNT", count}},
                         1});
    return cases;
}

std::vector<Case> CopyCases() {
    Maker m;
    std::vector<Case> cases;
    const auto table = [&](const char* name, int stride, int count) { return Table{name, stride, m.Random(std::size_t(count) * stride)}; };
    for (const char* way : {"From", "To"}) {
        const bool to = std::string(way) == "To";
        // In the To cases the main tables are longer than the resize tables, 192 against 128,
        // while in the From cases both have 128. The group count is the resize table's length over
        // 64, here 2; for the depth lists further down it is the length of one list over 64.
        const int now = to ? 192 : 128;
        cases.push_back({std::string("instances ") + way, std::string("Copy") + way + "InstanceBuffers",
                         {table("transformBuffer", 64, now), table("transformResizeBuffer", 64, 128),
                          table("object2WorldBuffer", 64, 2 * now), table("object2WorldResizeBuffer", 64, 256),
                          table("instanceIDBuffer", 4, now), table("instanceIDResizeBuffer", 4, 128),
                          table("indirectInstanceIDBuffer", 4, now), table("indirectInstanceIDResizeBuffer", 4, 128)},
                         {},
                         2});
        cases.push_back({std::string("bones ") + way, std::string("Copy") + way + "SkeletonBuffer",
                         {table("boneMatricesBuffer", 64, to ? 128 : 64), table("boneMatricesResizeBuffer", 64, 64)}, {}, 1});
        cases.push_back({std::string("bind poses ") + way, std::string("Copy") + way + "BindPoseBuffer",
                         {table("groupBindPosesBuffer", 64, to ? 192 : 128), table("groupBindPosesResizeBuffer", 64, 128)}, {}, 2});
        cases.push_back({std::string("properties ") + way, std::string("Copy") + way + "PropertyBuffers",
                         {table("propertyBuffer", 48, to ? 128 : 64), table("propertyResizeBuffer", 48, 64),
                          table("indirectPropertyIDBuffer", 4, to ? 128 : 64), table("indirectPropertyIDResizeBuffer", 4, 64)},
                         {},
                         1});
        // A resize buffer longer than the table: the copy stays inside both.
        cases.push_back({std::string("paths ") + way, std::string("Copy") + way + "PathsBuffer",
                         {table("pathsBuffer", 4, 100), table("pathsResizeBuffer", 4, 128)}, {}, 2});
        // In the To case the lists have different lengths on the two sides. Laid end to end, the
        // second list starts at 64 in the resize buffer but at 128 in the table, so one flat copy
        // would put it in the wrong place.
        cases.push_back({std::string("depth lists ") + way, std::string("Copy") + way + "HierarchyBuffer",
                         {table("hierarchyDepthBuffer", 4, 3 * (to ? 128 : 64)), table("hierarchyDepthResizeBuffer", 4, 3 * 64)},
                         {{"HIERARCHY_DEPTH", 3},
                          {"hierarchyOldResizeInstanceCountPerDepth", 64},
                          {"hierarchyNewResizeInstanceCountPerDepth", to ? 128 : 64}},
                         1});
    }
    // A path table past the per-dimension group limit: the dispatch folds.
    constexpr int kFloats = 66'000 * 64;
    // 4,224,000 floats make 66,000 groups, above the 65,535 per dimension that OpenGL guarantees.
    // This is the one case that has to be split over more than one dimension.
    cases.push_back({"a folded path table", "CopyFromPathsBuffer",
                     {table("pathsBuffer", 4, kFloats), table("pathsResizeBuffer", 4, kFloats)}, {}, kFloats / 64});
    return cases;
}

class GlUploadKernelsTest : public ::testing::TestWithParam<Case> {
protected:
    // gtest treats the two instantiations at the end as separate suites and runs this once for
    // each, so both registrations must bear being repeated in one process.
    static void SetUpTestSuite() {
        RegisterInstanceMeshProgram();
        RegisterInstanceMeshGlProgram();
    }

    // Every bound buffer's bytes after the kernel ran on that device.
    static std::vector<Bytes> RunOn(engine::GpuDeviceChoice device, const Case& c) {
        // Has to be a named object: a temporary would be destroyed at the end of this statement.
        // It lives through the dispatch and the reading back below.
        qotest::UseGpuDevice use(device);
        if (device == engine::GpuDeviceChoice::Gl && engine::GpuDevice::Current() != engine::GpuDeviceKind::Gl) {
            // A fatal ASSERT cannot be used in a function that returns a value. The empty result
            // makes the size check in the test stop there instead.
            ADD_FAILURE() << "no GL device: " << engine::GpuDevice::openError();
            return {};
        }
        // The bindings and integers below are set on a clone, not on the object that Load handed
        // out.
        const auto program = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName))->Clone();
        const int kernel = program->FindKernel(c.kernel);
        std::vector<std::shared_ptr<engine::ComputeBuffer>> buffers;
        // Buffers are made in the order of c.tables, and the test relies on that when it pairs
        // results with tables by index.
        for (const Table& t : c.tables) {
            buffers.push_back(std::make_shared<engine::ComputeBuffer>(static_cast<int>(t.bytes.size() / t.stride), t.stride));
            EXPECT_TRUE(buffers.back()->SetData(t.bytes, 0));
            EXPECT_TRUE(program->SetBuffer(kernel, t.name, buffers.back()));
        }
        // The executor runs a kernel only with every buffer of its contract bound.
        for (const KernelInfo& info : Kernels()) {
            if (info.name != c.kernel) continue;
            for (std::string_view name : info.buffers) {
                // A buffer the case does not name gets a small filler of 64 words. Fillers are not
                // added to `buffers`, so the results keep the indexes of c.tables.
                if (std::any_of(c.tables.begin(), c.tables.end(), [&](const Table& t) { return t.name == name; })) continue;
                program->SetBuffer(kernel, std::string(name), std::make_shared<engine::ComputeBuffer>(64, 4));
            }
        }
        for (const auto& [name, value] : c.ints) program->SetInt(name, value);
        EXPECT_TRUE(program->Dispatch(kernel, c.groups));
        std::vector<Bytes> after;
        for (const auto& buffer : buffers) {
            // Copies the contents out, because the buffers themselves go away when this function
            // returns.
            Bytes bytes(buffer->bytes().begin(), buffer->bytes().end());
            after.push_back(std::move(bytes));
        }
        return after;
    }
};

TEST_P(GlUploadKernelsTest, TheGlslKernelLeavesEveryBufferAsTheExecutorDoes) {
    const Case& c = GetParam();
    const auto cpu = RunOn(engine::GpuDeviceChoice::Cpu, c);
    const auto gl = RunOn(engine::GpuDeviceChoice::Gl, c);
    // Fatal on purpose: the loops below index both results by table, and a run without a device
    // returns none.
    ASSERT_EQ(cpu.size(), c.tables.size());
    ASSERT_EQ(gl.size(), c.tables.size());
    for (std::size_t t = 0; t < c.tables.size(); ++t) {
        // std::mismatch takes no end for its second range, so the sizes must be known to agree
        // before it runs.
        ASSERT_EQ(gl[t].size(), cpu[t].size());
        const auto differs = std::mismatch(cpu[t].begin(), cpu[t].end(), gl[t].begin());
        // Divide the byte by the table's stride to find the record: byte 200 of a 64-byte table is
        // record 3, offset 8.
        EXPECT_TRUE(differs.first == cpu[t].end()) << c.tables[t].name << " differs first at byte " << (differs.first - cpu[t].begin());
    }
    // The case must change something for the comparison to mean anything.
    bool changed = false;
    // Two kernels that both do nothing would compare equal. The CPU result is enough here, as the
    // GL result has already been compared with it.
    for (std::size_t t = 0; t < c.tables.size(); ++t) changed = changed || cpu[t] != c.tables[t].bytes;
    EXPECT_TRUE(changed) << "the case changes nothing";
}

// gtest accepts only letters, digits and underscores in a parameter name and needs the names to be
// unique, so labels must still differ after the replacement: "deltas 70" becomes "deltas_70". The
// cast is needed because isalnum is undefined for negative char values.
std::string Label(const ::testing::TestParamInfo<Case>& info) {
    std::string label = info.param.label;
    for (char& ch : label)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return label;
}

// The cases are built when gtest expands its parameterised tests, before SetUpTestSuite, so the
// builders must not depend on the registered programs.
INSTANTIATE_TEST_SUITE_P(Uploads, GlUploadKernelsTest, ::testing::ValuesIn(UploadCases()), Label);
// Building this list also allocates the folded case's two tables of 16,896,000 bytes each, even
// when a filter selects other tests.
INSTANTIATE_TEST_SUITE_P(Copies, GlUploadKernelsTest, ::testing::ValuesIn(CopyCases()), Label);

}  // namespace
}  // namespace GPUInstance::checks
