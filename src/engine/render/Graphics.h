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
// Main thread only.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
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

enum class FrameEntryKind { OpaqueRender, TransparentRender, Copy, Command };

struct FrameEntry {
    FrameEntryKind kind;
    // A RenderRecord for both render entries, a BlitRecord for a copy, a CommandRecord for a command.
    std::variant<RenderRecord, BlitRecord, CommandRecord> record;

    const RenderRecord& render() const { return std::get<RenderRecord>(record); }
    const BlitRecord& copy() const { return std::get<BlitRecord>(record); }
    const CommandRecord& command() const { return std::get<CommandRecord>(record); }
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
};

}  // namespace engine
