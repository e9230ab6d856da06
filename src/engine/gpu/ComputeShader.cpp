#include "engine/gpu/ComputeShader.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/runtime/Debug.h"

namespace engine {

ComputeBuffer* KernelContext::Buffer(std::string_view name) const {
    const auto found = mBuffers.find(name);
    if (found != mBuffers.end()) return found->second.get();
    if (mRefused.empty()) mRefused = name;
    return nullptr;
}

template <class T>
T KernelContext::Get(std::string_view name) const {
    const auto found = mParameters.find(name);
    if (found == mParameters.end()) return T{};
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : T{};
}

int KernelContext::Int(std::string_view name) const { return Get<int>(name); }
float KernelContext::Float(std::string_view name) const { return Get<float>(name); }
Vector4 KernelContext::Vector(std::string_view name) const { return Get<Vector4>(name); }

ComputeShader::ComputeShader(std::string name, std::vector<KernelDefinition> kernels) : mName(std::move(name)) {
    for (auto& definition : kernels) mKernels.push_back({std::move(definition), {}});
}

void ComputeShader::Register(std::string name, std::vector<KernelDefinition> kernels) {
    auto program = std::make_shared<ComputeShader>(name, std::move(kernels));
    Resources::Register<ComputeShader>(std::move(name), std::move(program));
}

std::shared_ptr<ComputeShader> ComputeShader::Clone() const {
    std::vector<KernelDefinition> kernels;
    for (const Kernel& kernel : mKernels) kernels.push_back(kernel.definition);
    return std::make_shared<ComputeShader>(mName, std::move(kernels));
}

bool ComputeShader::HasKernel(std::string_view name) const {
    return std::any_of(mKernels.begin(), mKernels.end(), [&](const Kernel& k) { return k.definition.name == name; });
}

int ComputeShader::FindKernel(std::string_view name) const {
    for (std::size_t i = 0; i < mKernels.size(); ++i)
        if (mKernels[i].definition.name == name) return static_cast<int>(i);
    Debug::LogError(std::string("ComputeShader ").append(mName).append(": no kernel ").append(name));
    return -1;
}

bool ComputeShader::SetBuffer(int kernel, std::string name, std::shared_ptr<ComputeBuffer> buffer) {
    if (!RequireKernel(kernel, "SetBuffer")) return false;
    if (buffer == nullptr) {
        Debug::LogError(std::string("ComputeShader ").append(mName).append(".SetBuffer: no buffer for ").append(name));
        return false;
    }
    mKernels[static_cast<std::size_t>(kernel)].buffers[std::move(name)] = std::move(buffer);
    return true;
}

bool ComputeShader::Dispatch(int kernel, int groupsX) {
    if (!RequireKernel(kernel, "Dispatch")) return false;
    const Kernel& k = mKernels[static_cast<std::size_t>(kernel)];
    const std::string prefix = std::string("ComputeShader ").append(mName).append(".Dispatch ").append(k.definition.name);
    if (groupsX < 1) {
        Debug::LogError(std::string(prefix).append(": ").append(std::to_string(groupsX)).append(" thread groups"));
        return false;
    }
    for (const auto& [name, buffer] : k.buffers) {
        if (!buffer->IsValid()) {
            Debug::LogError(std::string(prefix).append(": the buffer ").append(name).append(" is released"));
            return false;
        }
    }
    for (int group = 0; group < groupsX; ++group) {
        const KernelContext context(group, k.buffers, mParameters);
        k.definition.run(context);
        if (!context.refused().empty()) {
            Debug::LogError(std::string(prefix).append(": group ").append(std::to_string(group)).append(" asked for the buffer ")
                                .append(context.refused()).append(", which is not bound to the kernel"));
            return false;
        }
    }
    return true;
}

bool ComputeShader::RequireKernel(int kernel, const char* what) const {
    if (kernel >= 0 && static_cast<std::size_t>(kernel) < mKernels.size()) return true;
    Debug::LogError(std::string("ComputeShader ").append(mName).append(".").append(what).append(": no kernel ")
                        .append(std::to_string(kernel)));
    return false;
}

}  // namespace engine
