#pragma once
// A list of drawing commands a camera runs at a point of its turn (see Camera::AddCommandBuffer),
// recorded as data: nothing runs when a command is added. Temporaries are named by property id;
// a width or height of -n asks for the camera's pixel size divided by n (at least 1), resolved
// when the buffer runs. A temporary the buffer still holds when its camera's turn ends goes back
// to the pool then. A buffer may sit on several cameras and points; it holds its materials as
// they are when it runs. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Where in a camera's turn its buffers run: around its transparent geometry.
enum class CameraEvent { BeforeTransparent, AfterTransparent };

// What a command reads or writes: the running camera's current target, a temporary of the turn
// (by property id) or a buffer of a render texture.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, Temporary, Buffer };

    static RenderTargetIdentifier CameraTarget() { return {Kind::CameraTarget, -1, {}}; }
    static RenderTargetIdentifier Temporary(int id) { return {Kind::Temporary, id, {}}; }
    static RenderTargetIdentifier Buffer(RenderBuffer buffer) { return {Kind::Buffer, -1, std::move(buffer)}; }

    Kind kind = Kind::CameraTarget;
    int temporary = -1;
    RenderBuffer buffer;
};

enum class CommandKind { GetTemporaryRT, ReleaseTemporaryRT, Blit, SetGlobalVector, SetGlobalTexture };

struct Command {
    CommandKind kind = CommandKind::Blit;
    // The temporary's or global's property id.
    int id = -1;
    // GetTemporaryRT.
    int width = 0;
    int height = 0;
    int depth = 0;
    FilterMode filter = FilterMode::Point;
    RenderTextureFormat format = RenderTextureFormat::Default;
    // Blit reads source and writes target; SetGlobalTexture binds target.
    RenderTargetIdentifier source;
    RenderTargetIdentifier target;
    std::shared_ptr<Material> material;
    int pass = -1;
    // SetGlobalVector.
    Vector4 vector;
};

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : mName(std::move(name)) {}

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    void GetTemporaryRT(int id, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void ReleaseTemporaryRT(int id);
    // No material: a plain copy; pass -1: every pass.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              std::shared_ptr<Material> material = nullptr, int pass = -1);
    void SetGlobalVector(int id, const Vector4& value);
    void SetGlobalTexture(int id, const RenderTargetIdentifier& texture);
    // Forgets every command.
    void Clear() { mCommands.clear(); }

    const std::vector<Command>& commands() const { return mCommands; }
    int sizeInCommands() const { return static_cast<int>(mCommands.size()); }

private:
    std::string mName;
    std::vector<Command> mCommands;
};

}  // namespace engine
