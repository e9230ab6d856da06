#include "engine/render/CommandBuffer.h"

namespace engine {
namespace {
Command Make(CommandKind kind, int id = -1) {
    Command command;
    command.kind = kind;
    command.id = id;
    return command;
}
}  // namespace

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    Command command = Make(CommandKind::GetTemporaryRT, id);
    command.width = width;
    command.height = height;
    command.depth = depthBuffer;
    command.filter = filter;
    command.format = format;
    mCommands.push_back(std::move(command));
}

void CommandBuffer::ReleaseTemporaryRT(int id) { mCommands.push_back(Make(CommandKind::ReleaseTemporaryRT, id)); }

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         std::shared_ptr<Material> material, int pass) {
    Command command = Make(CommandKind::Blit);
    command.source = source;
    command.target = destination;
    command.material = std::move(material);
    command.pass = pass;
    mCommands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalVector(int id, const Vector4& value) {
    Command command = Make(CommandKind::SetGlobalVector, id);
    command.vector = value;
    mCommands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalTexture(int id, const RenderTargetIdentifier& texture) {
    Command command = Make(CommandKind::SetGlobalTexture, id);
    command.target = texture;
    mCommands.push_back(std::move(command));
}

}  // namespace engine
