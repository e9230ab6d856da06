#pragma once
// Runs a camera's command buffers during one of its turns: each command is carried out (a
// temporary taken or given back, a copy recorded, a global set) and noted in the frame record with
// its point. Temporaries are the turn's, by property id; those still held when the runner goes
// (the turn's end) go back to the pool. Main thread only.
#include <map>
#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/scene/Weak.h"

namespace engine {

class Camera;
struct CommandRecord;

class CommandBufferRunner {
public:
    explicit CommandBufferRunner(Camera& camera);
    ~CommandBufferRunner();
    CommandBufferRunner(const CommandBufferRunner&) = delete;
    CommandBufferRunner& operator=(const CommandBufferRunner&) = delete;

    // The buffers the camera holds at that point, in the order they were added.
    void Run(CameraEvent point);

private:
    // Whether the command could be carried out; a refused one is logged and not recorded.
    bool Execute(const CommandBuffer& buffer, const Command& command, CommandRecord& record);
    // The target a command names; false, logged, for a temporary the turn does not hold.
    bool Resolve(const CommandBuffer& buffer, const RenderTargetIdentifier& target,
                 std::shared_ptr<RenderTexture>& texture, RenderBufferKind& kind) const;
    void GiveBack(int id);

    Weak<Camera> mCamera;
    std::map<int, std::shared_ptr<RenderTexture>> mTemporaries;
};

}  // namespace engine
