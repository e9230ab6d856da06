#pragma once
// A list of drawing commands a camera runs at a point of its turn (see Camera::AddCommandBuffer),
// recorded as data: nothing runs when a command is added. Temporaries are named by property id;
// a width or height of -n asks for the camera's pixel size divided by n (at least 1), resolved when
// the buffer runs. A temporary the buffer still holds when its camera's turn ends goes back to the
// pool then. A buffer may sit on several cameras and points; it holds its materials as they are
// when it runs. Compute commands (uploads, parameters, kernel bindings, dispatches, labels) run on the GPU
// device; an upload copies its source range when it is recorded. A buffer flagged for async compute
// is one Graphics runs on the compute queue. Main thread only.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/gpu/ComputeCommand.h"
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

enum class CommandKind { GetTemporaryRT, ReleaseTemporaryRT, Blit, SetGlobalVector, SetGlobalTexture, Compute };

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
    ComputeCommand compute;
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

    bool asyncCompute() const { return mAsyncCompute; }
    void SetAsyncCompute(bool async) { mAsyncCompute = async; }
    // Copies `count` values of `source` from `sourceStart` on, to go to element `bufferStart` of
    // `buffer`; a source range outside `source` records nothing, logged.
    template <class T>
    void SetComputeBufferData(std::shared_ptr<ComputeBuffer> buffer, std::span<const T> source, int sourceStart,
                              int bufferStart, int count) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!RequireSourceRange(source.size(), sourceStart, count)) return;
        const auto bytes = std::as_bytes(source.subspan(static_cast<std::size_t>(sourceStart), static_cast<std::size_t>(count)));
        AddUpload(std::move(buffer), {bytes.begin(), bytes.end()}, bufferStart);
    }
    void SetComputeIntParam(std::shared_ptr<ComputeShader> shader, std::string name, int value);
    void SetComputeFloatParam(std::shared_ptr<ComputeShader> shader, std::string name, float value);
    void SetComputeVectorParam(std::shared_ptr<ComputeShader> shader, std::string name, const Vector4& value);
    void SetComputeBufferParam(std::shared_ptr<ComputeShader> shader, int kernel, std::string name,
                               std::shared_ptr<ComputeBuffer> buffer);
    void DispatchCompute(std::shared_ptr<ComputeShader> shader, int kernel, int groupsX);
    void BeginSample(std::string name);
    void EndSample(std::string name);

    // Forgets every command.
    void Clear() { mCommands.clear(); }

    const std::vector<Command>& commands() const { return mCommands; }
    int sizeInCommands() const { return static_cast<int>(mCommands.size()); }

private:
    bool RequireSourceRange(std::size_t size, int start, int count) const;
    void AddUpload(std::shared_ptr<ComputeBuffer> buffer, std::vector<std::byte> data, int bufferStart);
    void AddCompute(ComputeCommand compute);

    std::string mName;
    std::vector<Command> mCommands;
    bool mAsyncCompute = false;
};

}  // namespace engine
