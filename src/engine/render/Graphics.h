#pragma once
// The drawing state of the frame, recorded as data. Each Blit keeps its source, its destination
// (none for the screen), the pass and a copy of the material as it stood at the call, so later
// changes to the material do not rewrite what was drawn, and the source's filter mode then. Each camera render keeps the camera, the
// matrices it drew with, its target or target buffers, its clear flags, background, culling mask
// and replacement shader, and whether back-face culling was inverted then. Beside them, the frame
// record keeps every entry in the order it happened: each render as its opaque and its
// transparent entry, each copy, and each command a camera's buffer ran, with its point (a buffer's
// copies are in the frame record only). The records hold what happened since the frame started
// (or since their Clear), so renders asked for from Update show too. Beside them: the global
// inverted-culling flag and the global shader vectors, whose every write is recorded too.
// Command buffers executed at once or on the compute queue run their compute commands on the GPU
// device; the frame record keeps each one that ran and each indirect instanced draw. The graphics
// tier the quality settings picked is the one thing here any thread may touch.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeCommand.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Weak.h"

namespace engine {

class Camera;
enum class CameraClearFlags;
class Shader;

struct BlitRecord {
    std::shared_ptr<Texture> source;
    // nullptr: the screen.
    std::shared_ptr<RenderTexture> destination;
    // nullptr: a plain copy.
    std::shared_ptr<Material> material;
    // -1: every pass of the material.
    int pass = -1;
    // Which buffer of each target the copy read and wrote.
    RenderBufferKind sourceBuffer = RenderBufferKind::Colour;
    RenderBufferKind destinationBuffer = RenderBufferKind::Colour;
    // The source's filter mode at the call (a pass may switch it between copies); Bilinear for a
    // source that is no render target.
    FilterMode sourceFilter = FilterMode::Bilinear;
};

struct RenderRecord {
    Weak<Camera> camera;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    // nullptr: the screen (or the target buffers, when set).
    std::shared_ptr<Texture> target;
    RenderBuffer colourBuffer;
    RenderBuffer depthBuffer;
    bool invertCulling = false;
    CameraClearFlags clearFlags{};
    Color backgroundColor;
    int cullingMask = -1;
    // nullptr: the objects' own shaders.
    std::shared_ptr<Shader> replacementShader;
    std::string replacementTag;
};

// One command as a camera's buffer ran it.
struct CommandRecord {
    Weak<Camera> camera;
    CameraEvent point = CameraEvent::BeforeTransparent;
    std::string buffer;
    CommandKind kind = CommandKind::Blit;
    // The temporary's or global's property id.
    int id = -1;
    // The temporary taken or given back, or the texture bound as a global.
    std::shared_ptr<RenderTexture> texture;
    // A copy's source, destination, material and pass.
    BlitRecord copy;
    Vector4 vector;
};

// One compute command as the device ran it, with the buffer it came from.
struct ComputeRecord {
    std::string buffer;
    bool async = false;
    ComputeCommand command;
};

enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };
enum class ComputeQueueType { Default, Background, Urgent };

// One indirect instanced draw: what it drew with, and its five argument words as they stood then.
struct DrawRecord {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    // A copy as the material stood at the call.
    std::shared_ptr<Material> material;
    Bounds bounds;
    std::shared_ptr<ComputeBuffer> argsBuffer;
    int argsOffset = 0;
    std::array<std::uint32_t, 5> args{};
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    int layer = 0;
    // Null: every camera.
    Weak<Camera> camera;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
};

enum class FrameEntryKind { OpaqueRender, TransparentRender, Copy, Command, Compute, Draw };

struct FrameEntry {
    FrameEntryKind kind;
    // A RenderRecord for both render entries, a BlitRecord for a copy, a CommandRecord for a
    // command, a ComputeRecord for a compute command, a DrawRecord for a draw.
    std::variant<RenderRecord, BlitRecord, CommandRecord, ComputeRecord, DrawRecord> record;

    const RenderRecord& render() const { return std::get<RenderRecord>(record); }
    const BlitRecord& copy() const { return std::get<BlitRecord>(record); }
    const CommandRecord& command() const { return std::get<CommandRecord>(record); }
    const ComputeRecord& compute() const { return std::get<ComputeRecord>(record); }
    const DrawRecord& draw() const { return std::get<DrawRecord>(record); }
};

struct GlobalVectorWrite {
    std::string name;
    Vector4 value;
};

class Graphics {
public:
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material = nullptr, int pass = -1);
    static const std::vector<BlitRecord>& blits();
    static void ClearBlits();

    // Notes a camera's render (its opaque entry) with its current matrices, targets, settings and
    // culling flag, drawing with `replacement` and `tag`; returns what it noted.
    static RenderRecord RecordRender(const Camera& camera, const std::shared_ptr<Shader>& replacement,
                                     const std::string& tag);
    static void RecordTransparent(const RenderRecord& render);
    static void RecordCommand(CommandRecord command);
    static const std::vector<RenderRecord>& renders();
    static void ClearRenders();
    static const std::vector<FrameEntry>& frame();
    // Forgets the blit, render and frame records: the frame's start.
    static void ClearFrame();

    // Back faces are drawn instead of front faces while set (a mirrored projection needs it).
    static bool invertCulling();
    static void SetInvertCulling(bool inverted);

    static void SetGlobalVector(const std::string& name, const Vector4& value);
    // By property id; an id never made sets nothing, logged.
    static void SetGlobalVector(int id, const Vector4& value);
    // The zero vector for a name never set.
    static Vector4 GetGlobalVector(const std::string& name);
    // The history of vector writes, kept only while recording is on (tests turn it on).
    static const std::vector<GlobalVectorWrite>& globalVectorWrites();
    static void ClearGlobalVectorWrites();
    static void SetRecordGlobalVectorWrites(bool record);
    // Forgets the vectors, their writes and the culling flag, and stops recording writes (tests
    // start clean).
    static void ResetGlobals();

    // Runs the buffer's commands now, in order; a camera's command is skipped, logged.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // The same on a compute queue, for a buffer flagged for async compute (else nothing runs,
    // logged); every queue runs at once and in order here.
    static void ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType queue);
    // Runs one compute command of `buffer` and records it when it ran.
    static void RunCompute(const std::string& buffer, const ComputeCommand& command, bool async);
    // Draws the sub-mesh once per instance the five words at byte `argsOffset` of `argsBuffer`
    // name; refused, logged, without a mesh or material, with a sub-mesh the mesh does not have, or
    // with a buffer that is no indirect-arguments buffer or lacks the words there.
    static void DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, int subMesh,
                                          const std::shared_ptr<Material>& material, const Bounds& bounds,
                                          const std::shared_ptr<ComputeBuffer>& argsBuffer, int argsOffset = 0,
                                          ShadowCastingMode castShadows = ShadowCastingMode::On,
                                          bool receiveShadows = true, int layer = 0, Camera* camera = nullptr,
                                          LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);

    // The graphics tier; any thread.
    static int activeTier();
    static void SetActiveTier(int tier);

private:
    static void RunComputeCommands(const CommandBuffer& buffer, bool async);
};

}  // namespace engine
