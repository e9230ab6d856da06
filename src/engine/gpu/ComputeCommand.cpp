/*
 * Replays one recorded command: it first checks that the objects this kind needs are present, then
 * forwards the recorded values to the buffer or the program.
 */
#include "engine/gpu/ComputeCommand.h"

#include "engine/runtime/Debug.h"

namespace engine {

bool ComputeCommand::Run() const {
    const bool needsBuffer = kind == ComputeCommandKind::SetBufferData || kind == ComputeCommandKind::SetBuffer;
    // Written as exclusions, so a kind added to the enum counts as needing a program until it is
    // listed here.
    const bool needsShader = kind != ComputeCommandKind::SetBufferData && kind != ComputeCommandKind::BeginSample &&
                             kind != ComputeCommandKind::EndSample;
    if ((needsBuffer && buffer == nullptr) || (needsShader && shader == nullptr)) {
        Debug::LogError(std::string("CommandBuffer: a compute command without its ")
                            .append(needsBuffer && buffer == nullptr ? "buffer" : "program")
                            .append(" is skipped"));
        return false;
    }
    switch (kind) {
        case ComputeCommandKind::SetBufferData: return buffer->SetData(data, element);
        // Parameter setters report nothing back, so these kinds succeed once the program is
        // present.
        case ComputeCommandKind::SetInt: shader->SetInt(name, intValue); return true;
        case ComputeCommandKind::SetFloat: shader->SetFloat(name, floatValue); return true;
        case ComputeCommandKind::SetVector: shader->SetVector(name, vector); return true;
        case ComputeCommandKind::SetBuffer: return shader->SetBuffer(kernel, name, buffer);
        case ComputeCommandKind::Dispatch: return shader->Dispatch(kernel, groupsX);
        // Labels touch no device state and succeed even without a buffer or program.
        case ComputeCommandKind::BeginSample:
        case ComputeCommandKind::EndSample: return true;
    }
    return false;
}

}  // namespace engine
