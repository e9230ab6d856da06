// The headless GPU device: buffers read and written by element range, programs loaded by name and
// cloned per user, kernels that see only their own bindings and the parameters set before them,
// command buffers run at once or on the compute queue, and the frame record of every compute
// command and indirect draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/support/LogRecorder.h"

namespace engine::testing {
namespace {

using Ints = std::vector<std::int32_t>;

// The span views the vector's storage and owns nothing. A vector built in the call's own arguments
// lives until the end of that full expression, so the span must be used there and not stored.
std::span<const std::byte> BytesOf(const Ints& values) { return std::as_bytes(std::span(values)); }

// "Probe" writes, for its thread group g, into element 2g and 2g + 1 of its "out" buffer the
// parameter "value" plus the float "scale" times 10 and the vector's x, and g itself. "Other"
// adds 1 to each element of "other" (bound only to it); "Intruder" adds 1 to the element of "out"
// at its group and then reaches for "other" too.
void RegisterProbe() {
    ComputeShader::Register(
        "Test/probe",
        {{"Probe",
          [](const KernelContext& k) {
              const Ints seen{k.Int("value") + static_cast<int>(k.Float("scale") * 10) + static_cast<int>(k.Vector("axis").x),
                              k.group()};
              // The offset counts elements, not bytes: group 1 writes elements 2 and 3, so the
              // groups do not overlap.
              k.Buffer("out")->SetData(BytesOf(seen), 2 * k.group());
          }},
         {"Other", [](const KernelContext& k) {
              ComputeBuffer& other = *k.Buffer("other");
              auto values = other.GetData<std::int32_t>(0, other.count());
              for (auto& value : values) ++value;
              other.SetData(BytesOf(values), 0);
          }},
         {"Intruder", [](const KernelContext& k) {
              ComputeBuffer& out = *k.Buffer("out");
              // This write comes before the forbidden lookup, so a test can tell how many groups
              // got this far before the dispatch stopped.
              out.SetData(BytesOf({out.GetData<std::int32_t>(k.group(), 1).at(0) + 1}), k.group());
              // The check keeps the kernel from following a null pointer when the lookup is
              // refused.
              if (ComputeBuffer* other = k.Buffer("other")) other->SetData(BytesOf({-1}), 0);
          }}});
}

class ComputeDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame record is static state shared by the tests, so each one starts from an empty
        // record and leaves none behind.
        Graphics::ClearFrame();
        RegisterProbe();
        // A clone has its own bindings and parameters, so what a test sets does not reach the
        // program registered under the name.
        program = Resources::Load<ComputeShader>("Test/probe")->Clone();
    }
    void TearDown() override {
        Graphics::ClearFrame();
        Shader::ResetRegistry();
    }

    // Copies out the compute entries in the order they were recorded. The kind is checked first,
    // because an entry may hold a draw instead.
    std::vector<ComputeRecord> Computed() const {
        std::vector<ComputeRecord> records;
        for (const FrameEntry& entry : Graphics::frame())
            if (entry.kind == FrameEntryKind::Compute) records.push_back(entry.compute());
        return records;
    }

    std::shared_ptr<ComputeShader> program;
};

TEST_F(ComputeDeviceTest, ABufferStartsZeroedAndIsWrittenAndReadByElementRangeOnlyInsideIt) {
    ComputeBuffer buffer(4, 8);
    EXPECT_EQ(buffer.GetData<std::int32_t>(0, 4), Ints(8, 0));
    // An element is 8 bytes, two ints, so four ints fill elements 2 and 3. Reading three elements
    // from element 1 then begins with that element's two zeros.
    ASSERT_TRUE(buffer.SetData(BytesOf({1, 2, 3, 4}), 2));
    EXPECT_EQ(buffer.GetData<std::int32_t>(1, 3), (Ints{0, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(buffer.GetData<std::int32_t>(4, 0).empty()) << "an empty read at the end is no fault";
    EXPECT_TRUE(buffer.SetData({}, 4)) << "an empty write at the end is no fault";

    LogRecorder log;
    struct Case {
        Ints data;
        int at;
        const char* why;
    };
    // The valid elements are 0 to 3: four ints at element 3 would also need element 4, one int is
    // 4 of an element's 8 bytes, and ten ints make five elements.
    for (const Case& c : std::vector<Case>{{{9, 9, 9, 9}, 3, "past the end"},
                                           {{9, 9}, -1, "before the start"},
                                           {{9}, 0, "half an element"},
                                           {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 0, "more than the buffer"}})
        EXPECT_FALSE(buffer.SetData(BytesOf(c.data), c.at)) << c.why;
    EXPECT_TRUE(buffer.GetData<std::int32_t>(3, 2).empty()) << "a read past the end";
    // Four refused writes and one refused read, with one error each.
    EXPECT_EQ(log.Count(LogType::Error), 5u);
    EXPECT_EQ(buffer.GetData<std::int32_t>(0, 4), (Ints{0, 0, 0, 0, 1, 2, 3, 4})) << "refused writes change nothing";

    buffer.Release();
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_FALSE(buffer.SetData(BytesOf({1, 2}), 0));
    EXPECT_TRUE(buffer.GetData<std::int32_t>(0, 1).empty());
    EXPECT_FALSE(ComputeBuffer(1, 0).IsValid());
}

TEST_F(ComputeDeviceTest, AKernelSeesOnlyItsOwnBuffersAndTheParametersSetBeforeIt) {
    auto out = std::make_shared<ComputeBuffer>(4, 4);
    auto other = std::make_shared<ComputeBuffer>(3, 4);
    const int probe = program->FindKernel("Probe");
    const int counter = program->FindKernel("Other");

    CommandBuffer cmd("probe");
    cmd.SetComputeIntParam(program, "value", 100);
    cmd.SetComputeFloatParam(program, "scale", 2.5f);
    cmd.SetComputeVectorParam(program, "axis", Vector4(3, 0, 0, 0));
    cmd.SetComputeBufferParam(program, probe, "out", out);
    cmd.SetComputeBufferParam(program, counter, "other", other);
    cmd.DispatchCompute(program, probe, 2);
    cmd.DispatchCompute(program, counter, 1);
    // Commands take effect in the order recorded, so this value must not change what the
    // dispatches above used, yet it stays on the program for the next run.
    cmd.SetComputeIntParam(program, "value", 7);  // after both dispatches
    Graphics::ExecuteCommandBuffer(cmd);

    // Each pair is the computed value and the group: 100 + 2.5 * 10 + 3 = 128, from groups 0 and
    // 1.
    EXPECT_EQ(out->GetData<std::int32_t>(0, 4), (Ints{128, 0, 128, 1})) << "both groups ran";
    EXPECT_EQ(other->GetData<std::int32_t>(0, 3), (Ints{1, 1, 1}));

    // Clear drops the recorded commands but not the program's state: the buffer, scale and axis
    // are still set, so the next dispatch writes 7 + 25 + 3 = 35.
    cmd.Clear();
    cmd.DispatchCompute(program, probe, 1);
    Graphics::ExecuteCommandBuffer(cmd);
    EXPECT_EQ(out->GetData<std::int32_t>(0, 1), Ints{35}) << "the later value is seen by the next dispatch";
}

TEST_F(ComputeDeviceTest, AKernelReachingForABufferNotBoundToItFailsItsDispatchAtThatGroup) {
    auto out = std::make_shared<ComputeBuffer>(3, 4);
    auto other = std::make_shared<ComputeBuffer>(1, 4);
    const int intruder = program->FindKernel("Intruder");
    program->SetBuffer(intruder, "out", out);
    // The buffer is bound to another kernel of the same program under the very name the intruder
    // asks for, so a lookup that ignored the kernel would find it.
    program->SetBuffer(program->FindKernel("Other"), "other", other);

    LogRecorder log;
    // Group 0 adds 1 to the first element and then fails. Its write stays, and groups 1 and 2 do
    // not start.
    EXPECT_FALSE(program->Dispatch(intruder, 3));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(out->GetData<std::int32_t>(0, 3), (Ints{1, 0, 0})) << "the groups after the refused one do not run";
    EXPECT_EQ(other->GetData<std::int32_t>(0, 1), Ints{0}) << "another kernel's binding stays out of reach";

    CommandBuffer cmd("intruder");
    cmd.DispatchCompute(program, intruder, 1);
    Graphics::ExecuteCommandBuffer(cmd);
    EXPECT_TRUE(Computed().empty()) << "the frame record leaves the failed dispatch out";
    // The second error comes from the run through the command buffer, which has no return value to
    // report the failure.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(ComputeDeviceTest, AnUploadKeepsItsSourceAsRecordedAndTheFrameRecordKeepsIt) {
    auto buffer = std::make_shared<ComputeBuffer>(4, 4);
    Ints source{10, 11, 12, 13, 14};
    CommandBuffer cmd("upload");
    // The numbers are the first source element, the first buffer element and the count: source[1]
    // and source[2] go to elements 2 and 3.
    cmd.SetComputeBufferData(buffer, std::span<const std::int32_t>(source), 1, 2, 2);
    // The source changes between recording and running: if the command held just a view of it, -1
    // would reach the buffer.
    source[1] = source[2] = -1;
    Graphics::ExecuteCommandBuffer(cmd);
    EXPECT_EQ(buffer->GetData<std::int32_t>(0, 4), (Ints{0, 0, 11, 12}));

    const auto records = Computed();
    ASSERT_EQ(records.size(), 1u);
    // This is the command buffer's name; command.buffer below is the compute buffer written to.
    EXPECT_EQ(records[0].buffer, "upload");
    EXPECT_FALSE(records[0].async);
    EXPECT_EQ(records[0].command.kind, ComputeCommandKind::SetBufferData);
    EXPECT_EQ(records[0].command.buffer, buffer);
    EXPECT_EQ(records[0].command.element, 2);
    EXPECT_EQ(records[0].command.DataAs<std::int32_t>(), (Ints{11, 12}));

    LogRecorder log;
    cmd.Clear();
    // Two elements from index 4 would end at 6 in a source of five. The range is checked while
    // recording, so the error comes without a run.
    cmd.SetComputeBufferData(buffer, std::span<const std::int32_t>(source), 4, 0, 2);
    EXPECT_EQ(cmd.sizeInCommands(), 0) << "a source range past the source records nothing";
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(ComputeDeviceTest, TheFrameRecordKeepsWhatRanInOrderAndLeavesOutWhatWasRefused) {
    auto buffer = std::make_shared<ComputeBuffer>(2, 4);
    const Ints two{5, 6};
    // Of the seven commands recorded, four are refused: the upload, the binding, the dispatch and
    // the temporary texture. Each logs one error and the others still run, so a refusal does not
    // stop the buffer.
    CommandBuffer cmd("frame");
    cmd.SetAsyncCompute(true);
    cmd.BeginSample("upload");
    cmd.SetComputeBufferData(buffer, std::span<const std::int32_t>(two), 0, 1, 2);  // one element too many
    cmd.SetComputeBufferParam(program, 9, "out", buffer);                            // no such kernel
    cmd.DispatchCompute(program, program->FindKernel("Probe"), 0);                   // no groups
    cmd.SetComputeIntParam(program, "value", 1);
    cmd.EndSample("upload");
    cmd.GetTemporaryRT(Shader::PropertyToID("_NotHere"), 4, 4);  // a camera's command

    LogRecorder log;
    Graphics::ExecuteCommandBufferAsync(cmd, ComputeQueueType::Urgent);
    std::vector<ComputeCommandKind> kinds;
    for (const ComputeRecord& record : Computed()) {
        EXPECT_TRUE(record.async);
        kinds.push_back(record.command.kind);
    }
    EXPECT_EQ(kinds, (std::vector<ComputeCommandKind>{ComputeCommandKind::BeginSample, ComputeCommandKind::SetInt,
                                                      ComputeCommandKind::EndSample}));
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    EXPECT_EQ(buffer->GetData<std::int32_t>(0, 2), (Ints{0, 0}));

    Graphics::ClearFrame();
    // The commands are still recorded and just the flag changes. The empty frame and the single
    // further error show that the buffer is refused as a whole, its valid commands included.
    cmd.SetAsyncCompute(false);
    Graphics::ExecuteCommandBufferAsync(cmd, ComputeQueueType::Urgent);
    EXPECT_TRUE(Graphics::frame().empty()) << "a buffer not flagged for async compute does not run there";
    EXPECT_EQ(log.Count(LogType::Error), 5u);
}

TEST_F(ComputeDeviceTest, ProgramsLoadByNameAndEachCloneKeepsItsOwnBindingsAndParameters) {
    LogRecorder log;
    EXPECT_EQ(Resources::Load<ComputeShader>("Test/unknown"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(program->name(), "Test/probe");
    EXPECT_TRUE(program->HasKernel("Other"));
    EXPECT_EQ(program->FindKernel("Missing"), -1);

    auto first = std::make_shared<ComputeBuffer>(2, 4);
    auto second = std::make_shared<ComputeBuffer>(2, 4);
    const auto clone = Resources::Load<ComputeShader>("Test/probe")->Clone();
    // The index found on one clone serves the other too, as both come from the same registered
    // program.
    const int probe = program->FindKernel("Probe");
    program->SetInt("value", 4);
    program->SetBuffer(probe, "out", first);
    clone->SetInt("value", 9);
    clone->SetBuffer(probe, "out", second);
    // If the two shared their state, the program would run with the clone's later settings, and
    // the first buffer would keep its zeros.
    ASSERT_TRUE(clone->Dispatch(probe, 1));
    ASSERT_TRUE(program->Dispatch(probe, 1));
    // The scale and axis were not set and read as 0, which leaves the value alone: 4 + 0 + 0.
    EXPECT_EQ(first->GetData<std::int32_t>(0, 1), Ints{4});
    EXPECT_EQ(second->GetData<std::int32_t>(0, 1), Ints{9});

    second->Release();
    EXPECT_FALSE(clone->Dispatch(probe, 1)) << "a released binding stops the dispatch";
}

TEST_F(ComputeDeviceTest, AnIndirectDrawKeepsItsArgumentsAsTheyStoodAndIsRefusedWithoutThem) {
    auto mesh = std::make_shared<Mesh>("quad");
    auto material = std::make_shared<Material>(Shader::RegisterNamed("Test/Instanced"));
    auto args = std::make_shared<ComputeBuffer>(10, 4, ComputeBufferType::IndirectArguments);
    // Ten words of 4 bytes. The draw below reads five of them from byte 20, which is word 5, so
    // its arguments are 6, 3, 0, 0, 0.
    args->SetData(BytesOf({0, 0, 0, 0, 0, 6, 3, 0, 0, 0}), 0);

    Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds({0, 0, 0}, {100, 100, 100}), args, 20,
                                        ShadowCastingMode::Off, false, 9, nullptr, LightProbeUsage::Off);
    // Word 6 is the second argument of the draw already made, whose record must still show 3.
    args->SetData(BytesOf({99}), 6);
    ASSERT_EQ(Graphics::frame().size(), 1u);
    const DrawRecord& draw = Graphics::frame()[0].draw();
    EXPECT_EQ(draw.mesh, mesh);
    EXPECT_NE(draw.material, material) << "a copy";
    EXPECT_EQ(draw.args, (std::array<std::uint32_t, 5>{6, 3, 0, 0, 0}));
    EXPECT_EQ(draw.argsBuffer, args);
    EXPECT_EQ(draw.argsOffset, 20);
    EXPECT_EQ(draw.castShadows, ShadowCastingMode::Off);
    EXPECT_FALSE(draw.receiveShadows);
    EXPECT_EQ(draw.layer, 9);
    EXPECT_EQ(draw.lightProbeUsage, LightProbeUsage::Off);
    EXPECT_EQ(draw.bounds.size, Vector3(100, 100, 100));

    // As large as the arguments buffer but created without that type, so the type is what gets it
    // refused.
    auto structured = std::make_shared<ComputeBuffer>(10, 4);
    struct Case {
        std::shared_ptr<Mesh> mesh;
        int subMesh;
        std::shared_ptr<Material> material;
        std::shared_ptr<ComputeBuffer> args;
        int offset;
        const char* why;
    };
    LogRecorder log;
    // Each case changes one thing in an otherwise valid call. Five words need 20 bytes: from
    // offset 24 they would end at byte 44 of 40, and offset 2 is not a multiple of 4.
    const std::vector<Case> refused{{nullptr, 0, material, args, 0, "no mesh"},
                                    {mesh, 0, nullptr, args, 0, "no material"},
                                    {mesh, -1, material, args, 0, "sub-mesh below 0"},
                                    {mesh, 1, material, args, 0, "past the mesh's one sub-mesh"},
                                    {mesh, 0, material, structured, 0, "not an arguments buffer"},
                                    {mesh, 0, material, nullptr, 0, "no buffer"},
                                    {mesh, 0, material, args, 24, "the words run past the end"},
                                    {mesh, 0, material, args, 2, "not on a word"},
                                    {mesh, 0, material, args, -4, "before the start"}};
    for (const Case& c : refused) {
        Graphics::DrawMeshInstancedIndirect(c.mesh, c.subMesh, c.material, {}, c.args, c.offset);
        EXPECT_EQ(Graphics::frame().size(), 1u) << c.why;
    }
    EXPECT_EQ(log.Count(LogType::Error), refused.size());
}

TEST_F(ComputeDeviceTest, ADrawKeepsTheBuffersItsMaterialNamedAtTheCall) {
    auto mesh = std::make_shared<Mesh>("quad");
    auto material = std::make_shared<Material>(Shader::RegisterNamed("Test/Instanced"));
    auto args = std::make_shared<ComputeBuffer>(5, 4, ComputeBufferType::IndirectArguments);
    auto transforms = std::make_shared<ComputeBuffer>(64, 64);
    auto properties = std::make_shared<ComputeBuffer>(64, 16);
    EXPECT_EQ(material->GetBuffer("transformBuffer"), nullptr) << "never set";
    const auto writes = material->writeCount();
    material->SetBuffer("transformBuffer", transforms);
    material->SetBuffer("propertyBuffer", properties);
    // Each SetBuffer call counts as one write.
    EXPECT_EQ(material->writeCount(), writes + 2);
    EXPECT_EQ(material->GetBuffer("transformBuffer"), transforms);

    Graphics::DrawMeshInstancedIndirect(mesh, 0, material, {}, args);
    // A grown table replaces the binding; the draw already made keeps the one it read.
    auto grown = std::make_shared<ComputeBuffer>(128, 64);
    // Rebinding changes the live material alone. Each draw holds its own copy, which refers to the
    // same buffers but does not follow a later change of binding.
    material->SetBuffer("transformBuffer", grown);
    Graphics::DrawMeshInstancedIndirect(mesh, 0, material, {}, args);
    ASSERT_EQ(Graphics::frame().size(), 2u);
    const Material& first = *Graphics::frame()[0].draw().material;
    const Material& second = *Graphics::frame()[1].draw().material;
    EXPECT_EQ(first.GetBuffer("transformBuffer"), transforms);
    EXPECT_EQ(second.GetBuffer("transformBuffer"), grown);
    EXPECT_EQ(first.GetBuffer("propertyBuffer"), properties);
    EXPECT_EQ(second.GetBuffer("propertyBuffer"), properties);
    EXPECT_EQ(first.GetBuffer("boneMatricesBuffer"), nullptr);
    EXPECT_EQ(Material::CopyOf(*material)->GetBuffer("transformBuffer"), grown) << "a copy binds the same buffers";
}

}  // namespace
}  // namespace engine::testing
