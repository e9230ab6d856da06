/*
 * Records drawing as data in one shared State. Blit and RecordRender add to a list of their own
 * and to the frame list, while commands, compute runs and indirect draws go into the frame list
 * alone. RecordRender hands back its record so that the caller can pass it to RecordTransparent
 * for the second entry. Compute commands run before they are recorded. The list accessors return
 * references to the live vectors, so a later record or clear can invalidate their elements.
 */
#include "engine/render/Graphics.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <map>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
struct State {
    std::vector<BlitRecord> blits;
    std::vector<RenderRecord> renders;
    std::vector<FrameEntry> frame;
    bool invertCulling = false;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::vector<GlobalVectorWrite> vectorWrites;
    // Off in a run: a light direction written every frame would grow the history without end.
    bool recordVectorWrites = false;
};

// Quality settings pick the tier from whichever thread applies them.
std::atomic<int> gTier{0};

// The records and globals are reached only through here, so the one assert covers them all; gTier
// stays outside because other threads may use it.
State& state() {
    assert(MainThread::IsMainThread());
    static State s;
    return s;
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material, int pass) {
    State& s = state();
    // The braces fill only the first four members, so both buffer kinds stay Colour. A null
    // material is kept as null, since CopyOf needs an object to read.
    BlitRecord copy{source, destination, material ? Material::CopyOf(*material) : nullptr, pass};
    // The cast gives null for a null source as well as for a plain texture, and both then keep the
    // default Bilinear.
    if (const auto* target = dynamic_cast<const RenderTexture*>(source.get())) copy.sourceFilter = target->filterMode();
    s.blits.push_back(std::move(copy));
    // Read back from the list because copy has been moved from.
    s.frame.push_back({FrameEntryKind::Copy, s.blits.back()});
}

const std::vector<BlitRecord>& Graphics::blits() { return state().blits; }

void Graphics::ClearBlits() { state().blits.clear(); }

RenderRecord Graphics::RecordRender(const Camera& camera, const std::shared_ptr<Shader>& replacement,
                                    const std::string& tag) {
    State& s = state();
    // The values follow the member order of RenderRecord; the two matrices share a type, so
    // swapping them would still compile.
    RenderRecord render{Weak<Camera>(const_cast<Camera*>(&camera)),
                        camera.worldToCameraMatrix(),
                        camera.projectionMatrix(),
                        camera.targetTexture(),
                        camera.targetColorBuffer(),
                        camera.targetDepthBuffer(),
                        s.invertCulling,
                        camera.clearFlags(),
                        camera.backgroundColor(),
                        camera.cullingMask(),
                        replacement,
                        tag};
    s.renders.push_back(render);
    s.frame.push_back({FrameEntryKind::OpaqueRender, render});
    return render;
}

// Stores the record as passed in and does not ask the camera again, so changes made to it since
// the opaque entry do not show.
void Graphics::RecordTransparent(const RenderRecord& render) {
    state().frame.push_back({FrameEntryKind::TransparentRender, render});
}

void Graphics::RecordCommand(CommandRecord command) {
    state().frame.push_back({FrameEntryKind::Command, std::move(command)});
}

const std::vector<FrameEntry>& Graphics::frame() { return state().frame; }

// The global vectors, their write history and the culling flag carry over to the next frame;
// ResetGlobals clears those and leaves these lists alone.
void Graphics::ClearFrame() {
    State& s = state();
    s.blits.clear();
    s.renders.clear();
    s.frame.clear();
}

const std::vector<RenderRecord>& Graphics::renders() { return state().renders; }

void Graphics::ClearRenders() { state().renders.clear(); }

bool Graphics::invertCulling() { return state().invertCulling; }

void Graphics::SetInvertCulling(bool inverted) { state().invertCulling = inverted; }

void Graphics::SetGlobalVector(const std::string& name, const Vector4& value) {
    State& s = state();
    s.vectors[name] = value;
    if (s.recordVectorWrites) s.vectorWrites.push_back({name, value});
}

void Graphics::SetGlobalVector(int id, const Vector4& value) {
    // Ids become names first, so both overloads share one map entry per property.
    const std::string name = Shader::IDToName(id);
    if (name.empty()) {
        Debug::LogError("Graphics.SetGlobalVector: no property has id " + std::to_string(id));
        return;
    }
    SetGlobalVector(name, value);
}

Vector4 Graphics::GetGlobalVector(const std::string& name) {
    // Uses find because [] would insert a zero vector for an unknown name.
    const auto& vectors = state().vectors;
    const auto found = vectors.find(name);
    return found != vectors.end() ? found->second : Vector4();
}

const std::vector<GlobalVectorWrite>& Graphics::globalVectorWrites() { return state().vectorWrites; }

void Graphics::ClearGlobalVectorWrites() { state().vectorWrites.clear(); }

void Graphics::SetRecordGlobalVectorWrites(bool record) { state().recordVectorWrites = record; }

void Graphics::ResetGlobals() {
    State& s = state();
    s.vectors.clear();
    s.vectorWrites.clear();
    s.recordVectorWrites = false;
    s.invertCulling = false;
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) { RunComputeCommands(buffer, false); }

void Graphics::ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType) {
    if (!buffer.asyncCompute()) {
        Debug::LogError("Graphics.ExecuteCommandBufferAsync " + buffer.name() + ": the buffer is not for async compute");
        return;
    }
    RunComputeCommands(buffer, true);
}

void Graphics::RunComputeCommands(const CommandBuffer& buffer, bool async) {
    // A skipped command does not stop the rest: compute, blit, compute attempts two and logs one
    // error.
    for (const Command& command : buffer.commands()) {
        if (command.kind == CommandKind::Compute)
            RunCompute(buffer.name(), command.compute, async);
        else
            Debug::LogError("Graphics: the command buffer " + buffer.name() + " holds a camera's command; it is skipped");
    }
}

void Graphics::RunCompute(const std::string& buffer, const ComputeCommand& command, bool async) {
    if (command.Run()) state().frame.push_back({FrameEntryKind::Compute, ComputeRecord{buffer, async, command}});
}

void Graphics::DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, int subMesh,
                                         const std::shared_ptr<Material>& material, const Bounds& bounds,
                                         const std::shared_ptr<ComputeBuffer>& argsBuffer, int argsOffset,
                                         ShadowCastingMode castShadows, bool receiveShadows, int layer, Camera* camera,
                                         LightProbeUsage lightProbeUsage) {
    // Built ahead of the checks with a null material and zeroed words; both are filled in once the
    // checks pass.
    DrawRecord draw{mesh, subMesh, nullptr, bounds, argsBuffer, argsOffset, {}, castShadows, receiveShadows,
                    layer, Weak<Camera>(camera), lightProbeUsage};
    const char* fault = nullptr;
    constexpr int kArgsBytes = static_cast<int>(sizeof(draw.args));
    // The order matters: null tests come before calls through those pointers, and the sign test
    // before the cast to size_t, where a negative offset would turn huge. The five words take 20
    // bytes, so in a 40-byte buffer offset 20 just fits, 24 would end at 44 and is refused, and 22
    // is refused as no multiple of 4.
    if (mesh == nullptr || material == nullptr)
        fault = "no mesh or no material";
    else if (subMesh < 0 || subMesh >= mesh->subMeshCount())
        fault = "a sub-mesh the mesh does not have";
    else if (argsBuffer == nullptr || !argsBuffer->IsValid() || argsBuffer->type() != ComputeBufferType::IndirectArguments)
        fault = "no indirect-arguments buffer";
    else if (argsOffset < 0 || argsOffset % 4 != 0 ||
             static_cast<std::size_t>(argsOffset) + kArgsBytes > std::as_const(*argsBuffer).bytes().size())
        fault = "the argument words lie outside the buffer";
    if (fault != nullptr) {
        Debug::LogError(std::string("Graphics.DrawMeshInstancedIndirect: ").append(fault).append("; nothing is drawn"));
        return;
    }
    draw.material = Material::CopyOf(*material);
    // The words are copied now, so later writes to the buffer leave the record unchanged; the mesh
    // and the buffer itself stay shared.
    std::memcpy(draw.args.data(), std::as_const(*argsBuffer).bytes().data() + argsOffset, kArgsBytes);
    state().frame.push_back({FrameEntryKind::Draw, std::move(draw)});
}

int Graphics::activeTier() { return gTier; }

void Graphics::SetActiveTier(int tier) { gTier = tier; }

}  // namespace engine
