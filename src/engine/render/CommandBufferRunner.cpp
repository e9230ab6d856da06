/*
 * Carries out a camera's command buffers for one turn. Run walks the buffers and hands compute
 * commands to Graphics, while the others go through Execute, which fills a CommandRecord that is
 * kept only on success. Resolve turns a target identifier into a texture, looking temporaries up
 * in mTemporaries, so a temporary must be taken before a blit or global names it. That map
 * outlives a single Run, so one taken at BeforeTransparent can still be read at AfterTransparent
 * if the same runner serves both.
 */
#include "engine/render/CommandBufferRunner.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"

namespace engine {
namespace {
// A size of -n is the camera's pixel size divided by n; a small camera's fraction is still one
// pixel.
int SizeFor(int size, int cameraSize) { return size < 0 ? std::max(cameraSize / -size, 1) : size; }
}  // namespace

CommandBufferRunner::CommandBufferRunner(Camera& camera) : mCamera(&camera) {}

CommandBufferRunner::~CommandBufferRunner() {
    // The map owns what the buffers took and did not release, so this is what returns those
    // textures to the pool at the end of the turn.
    for (const auto& [id, texture] : mTemporaries) RenderTexture::ReleaseTemporary(texture);
}

void CommandBufferRunner::Run(CameraEvent point) {
    Camera* camera = mCamera.get();
    // Execute and Resolve dereference mCamera without a test of their own and rely on this one.
    if (camera == nullptr) return;
    for (const auto& buffer : camera->GetCommandBuffers(point)) {
        for (const Command& command : buffer->commands()) {
            if (command.kind == CommandKind::Compute) {
                // Compute commands skip Execute and get no CommandRecord from this loop.
                Graphics::RunCompute(buffer->name(), command.compute, false);
                continue;
            }
            CommandRecord record;
            record.camera = mCamera;
            record.point = point;
            record.buffer = buffer->name();
            record.kind = command.kind;
            record.id = command.id;
            if (Execute(*buffer, command, record)) Graphics::RecordCommand(std::move(record));
        }
    }
}

bool CommandBufferRunner::Execute(const CommandBuffer& buffer, const Command& command, CommandRecord& record) {
    switch (command.kind) {
        case CommandKind::GetTemporaryRT: {
            // Taking an id that is already held returns the old texture first; overwriting the map
            // entry alone would never hand it back to the pool. If the new request then yields
            // null, the id is held by nothing and later commands naming it are refused.
            GiveBack(command.id);
            const Camera& camera = *mCamera.get();
            // For example, a width of -2 on a camera 1919 pixels wide gives 959, and -4 on one 3
            // pixels wide gives 0, raised to 1.
            auto texture = RenderTexture::GetTemporary(SizeFor(command.width, camera.pixelWidth()),
                                                       SizeFor(command.height, camera.pixelHeight()), command.depth,
                                                       command.format);
            if (texture == nullptr) return false;
            texture->SetFilterMode(command.filter);
            mTemporaries[command.id] = texture;
            record.texture = texture;
            return true;
        }
        case CommandKind::ReleaseTemporaryRT: {
            const auto held = mTemporaries.find(command.id);
            // The texture is noted before GiveBack erases the entry. Releasing an id that is not
            // held still counts as carried out and is recorded without a texture.
            if (held != mTemporaries.end()) record.texture = held->second;
            GiveBack(command.id);
            return true;
        }
        case CommandKind::Blit: {
            BlitRecord& copy = record.copy;
            std::shared_ptr<RenderTexture> source;
            // The source is resolved first and a failure stops there, so a blit with both
            // temporaries missing logs one error.
            if (!Resolve(buffer, command.source, source, copy.sourceBuffer) ||
                !Resolve(buffer, command.target, copy.destination, copy.destinationBuffer)) {
                return false;
            }
            copy.source = source;
            if (source) copy.sourceFilter = source->filterMode();
            // The record gets its own copy of the material, so edits made after the run do not
            // alter what was recorded.
            copy.material = command.material ? Material::CopyOf(*command.material) : nullptr;
            copy.pass = command.pass;
            return true;
        }
        case CommandKind::SetGlobalVector:
            Graphics::SetGlobalVector(command.id, command.vector);
            record.vector = command.vector;
            return true;
        case CommandKind::SetGlobalTexture: {
            // Resolve needs somewhere to put the kind, but the global is bound by texture alone.
            RenderBufferKind kind = RenderBufferKind::Colour;
            if (!Resolve(buffer, command.target, record.texture, kind)) return false;
            Shader::SetGlobalTexture(command.id, record.texture);
            return true;
        }
        case CommandKind::Compute: return false;  // run by Graphics::RunCompute, recorded there
    }
    return false;
}

bool CommandBufferRunner::Resolve(const CommandBuffer& buffer, const RenderTargetIdentifier& target,
                                  std::shared_ptr<RenderTexture>& texture, RenderBufferKind& kind) const {
    switch (target.kind) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            texture = mCamera.get()->activeTarget();
            kind = RenderBufferKind::Colour;
            return true;
        case RenderTargetIdentifier::Kind::Buffer:
            texture = target.buffer.texture;
            kind = target.buffer.kind;
            return true;
        case RenderTargetIdentifier::Kind::Temporary:
            if (const auto held = mTemporaries.find(target.temporary); held != mTemporaries.end()) {
                texture = held->second;
                kind = RenderBufferKind::Colour;
                return true;
            }
            Debug::LogError("CommandBuffer " + buffer.name() + ": the temporary " + Shader::IDToName(target.temporary) +
                            " is not held; the command is skipped");
            return false;
    }
    return false;
}

// Does nothing for an id that is not held, which lets GetTemporaryRT call it unconditionally. The
// texture is released before the erase, which invalidates the iterator.
void CommandBufferRunner::GiveBack(int id) {
    const auto held = mTemporaries.find(id);
    if (held == mTemporaries.end()) return;
    RenderTexture::ReleaseTemporary(held->second);
    mTemporaries.erase(held);
}

}  // namespace engine
