/*
 * Turns each call into a Command appended to one list, so commands later run in the order of the
 * calls. Drawing methods fill a Command directly; compute methods fill a ComputeCommand that
 * AddCompute wraps in a Command of kind Compute, which keeps dispatches and blits in one sequence.
 * Nothing touches a texture or the GPU here: sizes, targets and ids are stored as given and
 * resolved by CommandBufferRunner.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/runtime/Debug.h"

namespace engine {
namespace {
// An id of -1 means that the command names no property, as for Blit and Compute; fields that the
// kind does not use keep their defaults.
Command Make(CommandKind kind, int id = -1) {
    Command command;
    command.kind = kind;
    command.id = id;
    return command;
}

ComputeCommand MakeCompute(ComputeCommandKind kind, std::shared_ptr<ComputeShader> shader, std::string name) {
    ComputeCommand compute;
    compute.kind = kind;
    compute.shader = std::move(shader);
    compute.name = std::move(name);
    return compute;
}
}  // namespace

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    // Width and height are stored unresolved, negative ones included, because the camera they are
    // divided against is known only when the buffer runs.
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
    // The material is shared, not copied: an edit made between recording and running shows in the
    // blit.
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

bool CommandBuffer::RequireSourceRange(std::size_t size, int start, int count) const {
    // The signs are tested before the casts, since a negative int would become a huge size_t. The
    // end is exclusive: with 10 values, start 6 and count 4 pass (10 <= 10), while count 5 is
    // refused and logged as 6 to 11. A count of 0 passes and records an empty upload.
    if (start >= 0 && count >= 0 && static_cast<std::size_t>(start) + static_cast<std::size_t>(count) <= size) return true;
    Debug::LogError(std::string("CommandBuffer ").append(mName).append(".SetComputeBufferData: values ")
                        .append(std::to_string(start)).append(" to ").append(std::to_string(start + count))
                        .append(" lie outside the source of ").append(std::to_string(size)));
    return false;
}

// Receives bytes that SetComputeBufferData has already range-checked and copied, so the caller's
// source may change or go away afterwards. bufferStart counts elements, not bytes, and is not
// checked against the buffer here.
void CommandBuffer::AddUpload(std::shared_ptr<ComputeBuffer> buffer, std::vector<std::byte> data, int bufferStart) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::SetBufferData, nullptr, {});
    compute.buffer = std::move(buffer);
    compute.data = std::move(data);
    compute.element = bufferStart;
    AddCompute(std::move(compute));
}

void CommandBuffer::SetComputeIntParam(std::shared_ptr<ComputeShader> shader, std::string name, int value) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::SetInt, std::move(shader), std::move(name));
    compute.intValue = value;
    AddCompute(std::move(compute));
}

void CommandBuffer::SetComputeFloatParam(std::shared_ptr<ComputeShader> shader, std::string name, float value) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::SetFloat, std::move(shader), std::move(name));
    compute.floatValue = value;
    AddCompute(std::move(compute));
}

void CommandBuffer::SetComputeVectorParam(std::shared_ptr<ComputeShader> shader, std::string name, const Vector4& value) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::SetVector, std::move(shader), std::move(name));
    compute.vector = value;
    AddCompute(std::move(compute));
}

void CommandBuffer::SetComputeBufferParam(std::shared_ptr<ComputeShader> shader, int kernel, std::string name,
                                          std::shared_ptr<ComputeBuffer> buffer) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::SetBuffer, std::move(shader), std::move(name));
    compute.kernel = kernel;
    // The shared pointer keeps the buffer alive for as long as this command stays in the list.
    compute.buffer = std::move(buffer);
    AddCompute(std::move(compute));
}

void CommandBuffer::DispatchCompute(std::shared_ptr<ComputeShader> shader, int kernel, int groupsX) {
    ComputeCommand compute = MakeCompute(ComputeCommandKind::Dispatch, std::move(shader), {});
    compute.kernel = kernel;
    compute.groupsX = groupsX;
    AddCompute(std::move(compute));
}

void CommandBuffer::BeginSample(std::string name) {
    // A label has no shader; its text travels in the name field. Pairing it with an EndSample is
    // left to the caller.
    AddCompute(MakeCompute(ComputeCommandKind::BeginSample, nullptr, std::move(name)));
}

void CommandBuffer::EndSample(std::string name) {
    AddCompute(MakeCompute(ComputeCommandKind::EndSample, nullptr, std::move(name)));
}

void CommandBuffer::AddCompute(ComputeCommand compute) {
    Command command = Make(CommandKind::Compute);
    command.compute = std::move(compute);
    mCommands.push_back(std::move(command));
}

}  // namespace engine
