// GLSL kernels on the OpenGL device: a program registered by name runs its kernels over GL
// buffers with its parameters as uniforms, through a command buffer as the engine records it;
// kernels that share a buffer are ordered by barriers, and so are uniform-block reads, read-backs
// and draws, and buffer-texture reads behind the kernel that wrote their buffer; counts past the
// per-dimension group limit fold and still reach every index once; a kernel without source runs
// nothing; and what the device cannot run is refused, logged, before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/gl/GlDevice.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/support/LogRecorder.h"
#include "support/GlTestDevice.h"

namespace engine::testing {
namespace {

using Ints = std::vector<std::int32_t>;

// Looks for the text anywhere within a line, so an expectation can leave out the prefix or a
// compiler's own message at the end. The texts are held in a local so that both iterators come
// from the same container.
bool Logged(const LogRecorder& log, std::string_view text) {
    const auto lines = log.AllTexts();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// "Fill" writes, at each thread i below the block's length, value + i + trunc(scale x 10) +
// trunc(axis.x) + step; "Twice" writes twice each value of "source" into "target"; "Groups" marks
// each group g of the dispatch with g + 1 in "marks" and each thread in "threads".
constexpr const char* kFill = R"(
layout(local_size_x = 64) in;
layout(std430) buffer target { int values[]; };
uniform int value;
uniform float scale;
uniform vec4 axis;
uniform uint step;
void main() {
    if (qo_IdleGroup()) return;
    uint i = qo_GroupIndex() * 64u + gl_LocalInvocationID.x;
    if (i < uint(values.length())) values[i] = value + int(i) + int(scale * 10.0) + int(axis.x) + int(step);
}
)";
// Both lengths are checked because the two buffers are bound separately and may differ in size; a
// thread past the shorter one writes nothing.
constexpr const char* kTwice = R"(
layout(local_size_x = 64) in;
layout(std430) readonly buffer source { int given[]; };
layout(std430) buffer target { int values[]; };
void main() {
    uint i = qo_GroupIndex() * 64u + gl_LocalInvocationID.x;
    if (i < uint(values.length()) && i < uint(given.length())) values[i] = 2 * given[i];
}
)";
// Marks are g + 1 so that group 0 can be told from an entry that was never written. Threads are
// counted with an atomic add instead of being set to 1, so an index reached twice shows up as 2
// and a skipped one as 0. Idle groups must return before either write, or they would be counted as
// well.
constexpr const char* kGroups = R"(
layout(local_size_x = 64) in;
layout(std430) buffer marks { uint groups[]; };
layout(std430) buffer threads { uint seen[]; };
void main() {
    if (qo_IdleGroup()) return;
    uint g = qo_GroupIndex();
    if (gl_LocalInvocationID.x == 0u && g < uint(groups.length())) groups[g] = g + 1u;
    uint i = g * 64u + gl_LocalInvocationID.x;
    if (i < uint(seen.length())) atomicAdd(seen[i], 1u);
}
)";
// "Scaled" writes, at each thread i, i times the int at word i % 8 of the uniform block "factors".
constexpr const char* kScaled = R"(
layout(local_size_x = 64) in;
layout(std140) uniform factors { ivec4 words[2]; };
layout(std430) buffer target { int values[]; };
void main() {
    uint i = qo_GroupIndex() * 64u + gl_LocalInvocationID.x;
    if (i < uint(values.length())) values[i] = int(i) * words[i % 8u / 4u][i % 4u];
}
)";

// "Fetch" writes, at each thread i, word i of "words" read four to a texel plus 1000 x the int i
// of "ints" read one to a texel, each read through its buffer texture; -1 past either's end.
constexpr const char* kFetch = R"(
layout(local_size_x = 64) in;
uniform usamplerBuffer wordsTexels;
uniform isamplerBuffer intsTexels;
layout(std430) buffer target { int values[]; };
void main() {
    int i = int(qo_GroupIndex() * 64u + gl_LocalInvocationID.x);
    if (i >= values.length()) return;
    bool inside = i / 4 < textureSize(wordsTexels) && i < textureSize(intsTexels);
    values[i] = inside ? int(texelFetch(wordsTexels, i / 4)[i % 4]) + 1000 * texelFetch(intsTexels, i).x : -1;
}
)";

// The device member is constructed before SetUp runs, so the buffers and programs of a test are
// made on the OpenGL device. It is declared before program and therefore destroyed after it. Each
// test works on its own clone of Test/gl, sets parameters and buffers on it, dispatches, and then
// reads back the results or compares the device's barrier counters.
class GlDeviceDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so Gl() is not dereferenced
        // without an open device.
        ASSERT_EQ(GpuDevice::Current(), GpuDeviceKind::Gl) << GpuDevice::openError();
        // Kernel indices follow the order of this list: Fill comes first and is expected at 0.
        // Idle has an empty source, which makes it a kernel that exists but runs nothing.
        ComputeShader::RegisterGl("Test/gl",
                                  {{"Fill", kFill}, {"Twice", kTwice}, {"Groups", kGroups}, {"Scaled", kScaled}, {"Fetch", kFetch}, {"Idle", ""}});
        program = Resources::Load<ComputeShader>("Test/gl")->Clone();
        Graphics::ClearFrame();
    }
    void TearDown() override { Graphics::ClearFrame(); }

    // Valid only while the OpenGL device is open, which SetUp has checked.
    gl::GlDevice& Gl() const { return *qotest::UseGpuDevice::Gl(); }

    qotest::UseGpuDevice device{GpuDeviceChoice::Gl};
    std::shared_ptr<ComputeShader> program;
};

TEST_F(GlDeviceDispatchTest, ARegisteredKernelRunsThroughACommandBufferWithItsParametersAsUniforms) {
    ASSERT_EQ(program->glDevice(), &Gl());
    const int fill = program->FindKernel("Fill");
    ASSERT_EQ(fill, 0);
    // 70 elements against one group of 64 threads: the last six lie past the dispatch and must
    // keep the uploaded -5.
    auto target = std::make_shared<ComputeBuffer>(70, 4);
    CommandBuffer cmd;
    Ints upload(70, -5);
    cmd.SetComputeBufferData(target, std::span<const std::int32_t>(upload), 0, 0, 70);
    // The upload was copied when recorded.
    upload.assign(70, 99);
    // With these parameters element i becomes 1000 + i + 2 + 3 + 0: 0.25 x 10 is 2.5 and truncates
    // to 2, axis.x gives 3, and step stays 0. Element 63, the last one written, is 1068.
    cmd.SetComputeIntParam(program, "value", 1000);
    cmd.SetComputeFloatParam(program, "scale", 0.25f);
    cmd.SetComputeVectorParam(program, "axis", Vector4(3, 0, 0, 0));
    // A parameter of another type than its uniform sets it to 0.
    cmd.SetComputeFloatParam(program, "step", 7.0f);
    cmd.SetComputeBufferParam(program, fill, "target", target);
    Graphics::ExecuteCommandBuffer(cmd);
    EXPECT_EQ(target->GetData<std::int32_t>(0, 70), Ints(70, -5));
    // Clearing drops the recorded commands but not what they did: the parameters and the buffer
    // set by the first execution stay on the program, and the dispatch recorded next relies on
    // them.
    cmd.Clear();
    cmd.DispatchCompute(program, fill, 1);
    Graphics::ExecuteCommandBuffer(cmd);
    const Ints values = target->GetData<std::int32_t>(0, 70);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], i < 64 ? 1000 + i + 2 + 3 : -5) << i;
}

TEST_F(GlDeviceDispatchTest, BarriersOrderAWriteBeforeTheNextKernelsReadTheReadBackAndTheDraws) {
    auto source = std::make_shared<ComputeBuffer>(64, 4), target = std::make_shared<ComputeBuffer>(64, 4),
         lone = std::make_shared<ComputeBuffer>(64, 4);
    const int fill = program->FindKernel("Fill"), twice = program->FindKernel("Twice");
    // The other uniforms of Fill are never set on this clone and count as 0, so Fill writes 10 +
    // i.
    program->SetInt("value", 10);
    // The counters run on for as long as the device does, so the checks compare against this
    // snapshot and not against fixed numbers.
    const gl::GlDevice::Barriers before = Gl().barriers();
    ASSERT_TRUE(program->SetBuffer(fill, "target", source));
    ASSERT_TRUE(program->Dispatch(fill, 1));
    ASSERT_TRUE(program->SetBuffer(twice, "source", source));
    ASSERT_TRUE(program->SetBuffer(twice, "target", target));
    ASSERT_TRUE(program->Dispatch(twice, 1));
    EXPECT_EQ(Gl().barriers().shaderStorage, before.shaderStorage + 1) << "the second kernel reads what the first wrote";
    Ints expected(64);
    // Twice what Fill wrote: 20 at index 0, up to 2 x 73 = 146 at index 63. Had the second kernel
    // read too early, it would have found zeros.
    for (int i = 0; i < 64; ++i) expected[static_cast<std::size_t>(i)] = 2 * (10 + i);
    EXPECT_EQ(target->GetData<std::int32_t>(0, 64), expected);
    EXPECT_EQ(Gl().barriers().bufferUpdate, before.bufferUpdate + 1) << "the read-back follows the writes";
    // A kernel over a buffer no pending write touched waits for nothing.
    ASSERT_TRUE(program->SetBuffer(fill, "target", lone));
    ASSERT_TRUE(program->Dispatch(fill, 1));
    EXPECT_EQ(Gl().barriers().shaderStorage, before.shaderStorage + 1);
    // The dispatch into lone has left a write pending, so the first call issues a barrier. That
    // settles the write, and the second call has nothing to wait for.
    Gl().BarrierBeforeDraws();
    EXPECT_EQ(Gl().barriers().command, before.command + 1);
    Gl().BarrierBeforeDraws();
    EXPECT_EQ(Gl().barriers().command, before.command + 1) << "no write is pending any more";
}

TEST_F(GlDeviceDispatchTest, AKernelWithoutSourceRunsNothingAndWaitsForNothing) {
    auto target = std::make_shared<ComputeBuffer>(64, 4);
    const int fill = program->FindKernel("Fill"), idle = program->FindKernel("Idle");
    program->SetInt("value", 10);
    ASSERT_TRUE(program->SetBuffer(fill, "target", target));
    ASSERT_TRUE(program->Dispatch(fill, 1));
    // Taken after Fill, so its write is pending when Idle is given the same buffer. A kernel that
    // really ran over target would raise the storage counter.
    const gl::GlDevice::Barriers before = Gl().barriers();
    ASSERT_TRUE(program->SetBuffer(idle, "target", target));
    // Running nothing still counts as success: the dispatch returns true and is not refused.
    EXPECT_TRUE(program->Dispatch(idle, 1));
    EXPECT_EQ(Gl().barriers().shaderStorage, before.shaderStorage) << "nothing ran that reads the pending write";
    EXPECT_EQ(target->GetData<std::int32_t>(0, 1), Ints{10});
}

TEST_F(GlDeviceDispatchTest, AUniformBlockReadsItsBufferAndWaitsForTheKernelThatWroteIt) {
    auto factors = std::make_shared<ComputeBuffer>(8, 4), target = std::make_shared<ComputeBuffer>(64, 4);
    const int fill = program->FindKernel("Fill"), scaled = program->FindKernel("Scaled");
    // Thread i reads word i % 8, found in vector i % 8 / 4 at component i % 4. For i = 13 that is
    // vector 1, component 1, or word 5: with the uploaded 9 the result is 13 x 9 = 117.
    const auto expect = [&](const Ints& words) {
        const Ints values = target->GetData<std::int32_t>(0, 64);
        for (int i = 0; i < 64; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], i * words[static_cast<std::size_t>(i % 8)]) << i;
    };
    // Eight ints are 32 bytes, exactly the two ivec4 of the block. An std140 array of ivec4 has a
    // stride of 16 bytes, so the ints lie in it without gaps.
    const Ints uploaded{3, -1, 4, 1, -5, 9, 2, -6};
    ASSERT_TRUE(factors->SetData(std::as_bytes(std::span(uploaded)), 0));
    ASSERT_TRUE(program->SetBuffer(scaled, "factors", factors));
    ASSERT_TRUE(program->SetBuffer(scaled, "target", target));
    const gl::GlDevice::Barriers before = Gl().barriers();
    ASSERT_TRUE(program->Dispatch(scaled, 1));
    EXPECT_EQ(Gl().barriers().uniform, before.uniform) << "an upload needs no barrier";
    expect(uploaded);
    // A kernel writes the factors as storage; the next read through the uniform block waits for it.
    program->SetInt("value", 10);
    // Fill starts 64 threads, but the bound buffer holds only eight ints; its length check stops
    // the others, which leaves 10 to 17.
    ASSERT_TRUE(program->SetBuffer(fill, "target", factors));
    ASSERT_TRUE(program->Dispatch(fill, 1));
    // Scaled still has factors bound from before; bindings are kept for each kernel, so giving
    // Fill its target did not disturb them.
    ASSERT_TRUE(program->Dispatch(scaled, 1));
    EXPECT_EQ(Gl().barriers().uniform, before.uniform + 1);
    expect({10, 11, 12, 13, 14, 15, 16, 17});
    // Reading through a uniform block writes nothing: a second read waits for nothing.
    ASSERT_TRUE(program->Dispatch(scaled, 1));
    EXPECT_EQ(Gl().barriers().uniform, before.uniform + 1);
}

TEST_F(GlDeviceDispatchTest, BufferTexturesReadTheirBuffersAndWaitForTheKernelThatWroteThem) {
    auto words = std::make_shared<ComputeBuffer>(64, 4), ints = std::make_shared<ComputeBuffer>(64, 4),
         target = std::make_shared<ComputeBuffer>(64, 4);
    const int fill = program->FindKernel("Fill"), fetch = program->FindKernel("Fetch");
    Ints given(64), factors(64);
    for (int i = 0; i < 64; ++i) {
        // The first words are negative on purpose. The unsigned sampler delivers -7 as 4294967289,
        // and the kernel's int() turns it back into -7.
        given[static_cast<std::size_t>(i)] = 3 * i - 7;
        factors[static_cast<std::size_t>(i)] = i % 5 - 2;
    }
    ASSERT_TRUE(words->SetData(std::as_bytes(std::span(given)), 0));
    ASSERT_TRUE(ints->SetData(std::as_bytes(std::span(factors)), 0));
    // Buffers are bound by their own names, while the kernel's samplers carry the suffix Texels:
    // words feeds wordsTexels, and ints feeds intsTexels.
    ASSERT_TRUE(program->SetBuffer(fetch, "words", words));
    ASSERT_TRUE(program->SetBuffer(fetch, "ints", ints));
    ASSERT_TRUE(program->SetBuffer(fetch, "target", target));
    const auto expect = [&](const Ints& expectedWords) {
        const Ints values = target->GetData<std::int32_t>(0, 64);
        // For i = 10 the word comes from texel 2, component 2. It is 3 x 10 - 7 = 23 and the
        // factor is 10 % 5 - 2 = -2, which gives 23 - 2000 = -1977. Once Fill has replaced the
        // words the same thread gives 20 - 2000 = -1980.
        for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(values[i], expectedWords[i] + 1000 * factors[i]) << i;
    };
    const gl::GlDevice::Barriers before = Gl().barriers();
    ASSERT_TRUE(program->Dispatch(fetch, 1));
    EXPECT_EQ(Gl().barriers().textureFetch, before.textureFetch) << "an upload needs no barrier";
    expect(given);
    // A kernel writes the words as storage; the next fetch waits for it, and sees every word.
    program->SetInt("value", 10);
    ASSERT_TRUE(program->SetBuffer(fill, "target", words));
    ASSERT_TRUE(program->Dispatch(fill, 1));
    ASSERT_TRUE(program->Dispatch(fetch, 1));
    EXPECT_EQ(Gl().barriers().textureFetch, before.textureFetch + 1);
    Ints filled(64);
    for (int i = 0; i < 64; ++i) filled[static_cast<std::size_t>(i)] = 10 + i;
    expect(filled);
    // Fetching writes nothing: a second fetch waits for nothing.
    ASSERT_TRUE(program->Dispatch(fetch, 1));
    EXPECT_EQ(Gl().barriers().textureFetch, before.textureFetch + 1);
}

TEST_F(GlDeviceDispatchTest, ADispatchPastTheGroupLimitFoldsAndReachesEveryIndexOnce) {
    // A prime number above the per-dimension limit: no grid with sides inside the limit has
    // exactly this many groups, so folding it into one grid must leave idle groups over. Inside
    // this test the name hides the kernel source of the same name.
    constexpr int kGroups = 70'001;
    // Guards the premise: on a device with a higher limit nothing would fold and the test would
    // prove nothing.
    ASSERT_GT(kGroups, Gl().maxGroupsPerDimension());
    // The 64 spare entries, here and in threads, lie past the last valid index. They must stay 0,
    // which shows that idle groups wrote nothing beyond the requested range.
    auto marks = std::make_shared<ComputeBuffer>(kGroups + 64, 4);
    auto threads = std::make_shared<ComputeBuffer>(kGroups * 64 + 64, 4);
    const int groups = program->FindKernel("Groups");
    ASSERT_TRUE(program->SetBuffer(groups, "marks", marks));
    ASSERT_TRUE(program->SetBuffer(groups, "threads", threads));
    ASSERT_TRUE(program->Dispatch(groups, kGroups));
    const auto seenGroups = marks->GetData<std::uint32_t>(0, kGroups + 64);
    const auto seenThreads = threads->GetData<std::uint32_t>(0, kGroups * 64 + 64);
    for (std::size_t g = 0; g < seenGroups.size(); ++g) {
        const std::uint32_t expected = g < kGroups ? static_cast<std::uint32_t>(g + 1) : 0u;
        // FAIL leaves the test at the first mismatch; a plain expectation could report millions of
        // them, as threads has 4,480,128 entries.
        if (seenGroups[g] != expected) FAIL() << "group " << g << " marked " << seenGroups[g];
    }
    for (std::size_t i = 0; i < seenThreads.size(); ++i) {
        const std::uint32_t expected = i < std::size_t{kGroups} * 64 ? 1u : 0u;
        if (seenThreads[i] != expected) FAIL() << "thread " << i << " ran " << seenThreads[i] << " times";
    }
}

TEST_F(GlDeviceDispatchTest, WhatTheDeviceCannotRunIsRefusedLoggedAndRunsNothing) {
    LogRecorder log;
    const int fill = program->FindKernel("Fill");
    const int twice = program->FindKernel("Twice");
    // A storage block without a buffer.
    auto target = std::make_shared<ComputeBuffer>(64, 4);
    ASSERT_TRUE(program->SetBuffer(twice, "target", target));
    // Only target is bound, so Twice is refused for its missing source.
    EXPECT_FALSE(program->Dispatch(twice, 1));
    EXPECT_TRUE(Logged(log, "ComputeShader Test/gl.Dispatch Twice: the storage block source has no buffer bound"));
    // A buffer of the CPU executor.
    {
        // Makes the CPU executor current for this block only, so host is created there; buffers
        // made after the block belong to the OpenGL device again.
        qotest::UseGpuDevice cpu(GpuDeviceChoice::Cpu);
        auto host = std::make_shared<ComputeBuffer>(64, 4);
        // Refused when it is bound, not at the dispatch, so Fill still has no target after this.
        EXPECT_FALSE(program->SetBuffer(fill, "target", host));
        EXPECT_TRUE(Logged(log, "the buffer for target lives on another device"));
    }
    // A uniform block without a buffer, and one with fewer bytes than the block declares.
    const int scaled = program->FindKernel("Scaled");
    ASSERT_TRUE(program->SetBuffer(scaled, "target", target));
    EXPECT_FALSE(program->Dispatch(scaled, 1));
    EXPECT_TRUE(Logged(log, "ComputeShader Test/gl.Dispatch Scaled: the uniform block factors has no buffer bound"));
    // Four ints are 16 bytes, half of what the block's two ivec4 need. Binding succeeds because
    // the size is only compared at the dispatch.
    ASSERT_TRUE(program->SetBuffer(scaled, "factors", std::make_shared<ComputeBuffer>(4, 4)));
    EXPECT_FALSE(program->Dispatch(scaled, 1));
    EXPECT_TRUE(Logged(log, "the buffer factors holds 16 bytes, fewer than the 32 its uniform block declares"));
    // A buffer texture without a buffer, and a sampler that names no buffer.
    const int fetch = program->FindKernel("Fetch");
    ASSERT_TRUE(program->SetBuffer(fetch, "target", target));
    // The same buffer serves as words and as target, which leaves ints as the one binding that is
    // missing.
    ASSERT_TRUE(program->SetBuffer(fetch, "words", target));
    EXPECT_FALSE(program->Dispatch(fetch, 1));
    EXPECT_TRUE(Logged(log, "ComputeShader Test/gl.Dispatch Fetch: the buffer texture ints has no buffer bound"));
    // The sampler is called plain ints, without the Texels suffix, so no buffer name can be
    // derived from it.
    ComputeShader::RegisterGl("Test/unnamed", {{"Unnamed", "layout(local_size_x = 1) in; uniform isamplerBuffer ints;\n"
                                                           "layout(std430) buffer target { int v[]; };\n"
                                                           "void main() { v[0] = texelFetch(ints, 0).x; }"}});
    const auto unnamed = Resources::Load<ComputeShader>("Test/unnamed")->Clone();
    ASSERT_TRUE(unnamed->SetBuffer(unnamed->FindKernel("Unnamed"), "target", target));
    EXPECT_FALSE(unnamed->Dispatch(unnamed->FindKernel("Unnamed"), 1));
    EXPECT_TRUE(Logged(log, "the sampler ints names no buffer (buffer name + Texels)"));
    // A buffer past the storage-block limit.
    auto huge = std::make_shared<ComputeBuffer>(static_cast<int>(Gl().maxStorageBlockBytes() / 4) + 1, 4);
    ASSERT_TRUE(huge->IsValid());
    ASSERT_TRUE(program->SetBuffer(fill, "target", huge));
    EXPECT_FALSE(program->Dispatch(fill, 1));
    EXPECT_TRUE(Logged(log, "the buffer target holds 134217732 bytes, past the storage-block limit of 134217728 bytes"));
    EXPECT_EQ(huge->GetData<std::int32_t>(0, 1), Ints{0});
    // A kernel that does not compile, and one whose uniform the parameters cannot set.
    ComputeShader::RegisterGl("Test/broken", {{"Broken", "void main() { undeclared = 1; }"},
                                              {"Matrix", "layout(local_size_x = 1) in; uniform mat4 m;\n"
                                                         "layout(std430) buffer target { float v[]; };\n"
                                                         "void main() { v[0] = m[0][0]; }"}});
    const auto broken = Resources::Load<ComputeShader>("Test/broken")->Clone();
    // Registering, loading and cloning the program all went through; the compile error surfaces at
    // the dispatch. The other kernel of the same program can still be bound below.
    EXPECT_FALSE(broken->Dispatch(broken->FindKernel("Broken"), 1));
    EXPECT_TRUE(Logged(log, "ComputeShader Test/broken.Dispatch Broken: the kernel does not compile: "));
    ASSERT_TRUE(broken->SetBuffer(broken->FindKernel("Matrix"), "target", target));
    EXPECT_FALSE(broken->Dispatch(broken->FindKernel("Matrix"), 1));
    EXPECT_TRUE(Logged(log, "the uniform m is no int, uint, float or vec4 the parameters can set"));
    // This buffer was the target of the refused Twice, Scaled, Fetch, Unnamed and Matrix
    // dispatches and must still hold the zeros it started with.
    EXPECT_EQ(target->GetData<std::int32_t>(0, 64), Ints(64, 0));
}

TEST_F(GlDeviceDispatchTest, EachDeviceGetsItsOwnKernelsOfOneProgramName) {
    // SetUp has already registered GLSL kernels under this name. The CPU kernels must be kept
    // beside them, not replace them.
    ComputeShader::Register("Test/gl", {{"Cpu", [](const KernelContext&) {}}});
    const auto onGl = Resources::Load<ComputeShader>("Test/gl")->Clone();
    EXPECT_TRUE(onGl->HasKernel("Fill"));
    EXPECT_FALSE(onGl->HasKernel("Cpu"));
    qotest::UseGpuDevice cpu(GpuDeviceChoice::Cpu);
    // The device that is current at the time of cloning decides which set of kernels the clone
    // gets.
    const auto onCpu = Resources::Load<ComputeShader>("Test/gl")->Clone();
    EXPECT_EQ(onCpu->glDevice(), nullptr);
    EXPECT_TRUE(onCpu->HasKernel("Cpu"));
    EXPECT_FALSE(onCpu->HasKernel("Fill"));
}

TEST_F(GlDeviceDispatchTest, KernelsRegisteredByAMakerAreMadeOnceWhenFirstNeededOnTheGlDevice) {
    int made = 0;
    // The maker counts its own calls, so the test can tell when the GLSL is produced and how
    // often.
    ComputeShader::RegisterGlOnFirstUse("Test/lazy", [&] {
        ++made;
        return std::vector<GlKernelDefinition>{
            {"Seven", "layout(local_size_x = 1) in; layout(std430) buffer target { int v[]; }; void main() { v[0] = 7; }"}};
    });
    ComputeShader::Register("Test/lazy", {{"Cpu", [](const KernelContext&) {}}});
    const auto loaded = Resources::Load<ComputeShader>("Test/lazy");
    {
        // Cloning on the CPU executor must find the CPU kernels without calling the maker. The
        // block ends before the clones below, which have to be made on the OpenGL device.
        qotest::UseGpuDevice cpu(GpuDeviceChoice::Cpu);
        EXPECT_TRUE(loaded->Clone()->HasKernel("Cpu"));
    }
    EXPECT_EQ(made, 0) << "loading the program and running it on the CPU executor need no GLSL";
    // The first clone on the OpenGL device is what calls the maker. The second comes from a
    // separate load and must reuse the result, so the count stays at 1.
    const auto first = loaded->Clone();
    const auto second = Resources::Load<ComputeShader>("Test/lazy")->Clone();
    EXPECT_EQ(made, 1);
    // Both clones are run, so the one that did not trigger the maker is shown to have a working
    // kernel too.
    for (const auto& program : {first, second}) {
        auto target = std::make_shared<ComputeBuffer>(1, 4);
        ASSERT_TRUE(program->SetBuffer(program->FindKernel("Seven"), "target", target));
        ASSERT_TRUE(program->Dispatch(program->FindKernel("Seven"), 1));
        EXPECT_EQ(target->GetData<std::int32_t>(0, 1), Ints{7});
    }
}

TEST_F(GlDeviceDispatchTest, AProgramWithoutGlslKernelsHasNoneOnTheGlDevice) {
    LogRecorder log;
    ComputeShader::Register("Test/cpuonly", {{"Cpu", [](const KernelContext&) {}}});
    // Cloning still yields a program that can be asked for kernels; it just has none here, and the
    // reason goes to the log.
    const auto clone = Resources::Load<ComputeShader>("Test/cpuonly")->Clone();
    EXPECT_FALSE(clone->HasKernel("Cpu"));
    EXPECT_TRUE(Logged(log, "ComputeShader Test/cpuonly: no GLSL kernels are registered for the OpenGL device"));
}

}  // namespace
}  // namespace engine::testing
