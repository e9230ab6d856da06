#pragma once
// One compute command as a command buffer records it: a buffer upload (its source range already
// copied, so later changes to the source leave it alone), a program parameter, a kernel's buffer
// binding, a one-dimensional dispatch or a profiling label. Run carries it out on the device. A
// plain value; main thread only to run.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ComputeCommandKind {
    SetBufferData,
    SetInt,
    SetFloat,
    SetVector,
    SetBuffer,
    Dispatch,
    BeginSample,
    EndSample,
};

struct ComputeCommand {
    ComputeCommandKind kind = ComputeCommandKind::Dispatch;
    // The buffer written (SetBufferData) or bound (SetBuffer).
    std::shared_ptr<ComputeBuffer> buffer;
    // SetBufferData: the copied elements and the first element they go to.
    std::vector<std::byte> data;
    int element = 0;
    std::shared_ptr<ComputeShader> shader;
    int kernel = -1;
    // The parameter's, binding's or label's name.
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    Vector4 vector;
    int groupsX = 0;

    // False, logged, when the device refuses it (nothing is changed then).
    bool Run() const;

    // The uploaded data read back as values of T.
    template <class T>
    std::vector<T> DataAs() const {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<T> values(data.size() / sizeof(T));
        std::memcpy(values.data(), data.data(), values.size() * sizeof(T));
        return values;
    }
};

}  // namespace engine
