/*
 * Holds compute programs by name and runs their kernels on the CPU or on OpenGL. Registration
 * stores kernel definitions per name and publishes a program built from them; Clone then makes an
 * instance for the current device. On that instance a caller finds a kernel's index, binds buffers
 * to that kernel, sets parameters that all its kernels share, and dispatches. Bindings are checked
 * when made and again at dispatch, because a buffer can be released in between.
 */
#include "engine/gpu/ComputeShader.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/gl/GlDevice.h"
#include "engine/runtime/Debug.h"

namespace engine {

// A missing binding does not stop the kernel: it gets null and must cope until it returns. The
// first missing name is remembered, and DispatchCpu reads it afterwards to fail the dispatch.
ComputeBuffer* KernelContext::Buffer(std::string_view name) const {
    const auto found = mBuffers.find(name);
    if (found != mBuffers.end()) return found->second.get();
    if (mRefused.empty()) mRefused = name;
    return nullptr;
}

// An unset parameter and one stored with another type both read as T{}; nothing is converted. A
// value set as the int 3 therefore reads as 0 through Float.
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

ComputeShader::ComputeShader(std::string name, std::vector<KernelDefinition> kernels)
    : ComputeShader(std::move(name), std::make_shared<const Definitions>(Definitions{std::move(kernels), {}}), nullptr) {}

ComputeShader::ComputeShader(std::string name, std::shared_ptr<const Definitions> definitions, std::shared_ptr<gl::GlDevice> gl)
    : mName(std::move(name)), mDefinitions(std::move(definitions)), mGl(std::move(gl)) {
    // Tests the member, since the parameter has been moved from. A GL program without GL
    // definitions ends up with no kernels.
    if (mGl == nullptr) {
        for (const KernelDefinition& definition : mDefinitions->cpu) mKernels.push_back({definition.name, definition.run, nullptr, {}});
    } else if (mDefinitions->gl != nullptr) {
        for (const GlKernelDefinition& definition : mDefinitions->gl->Get())
            mKernels.push_back({definition.name, {}, &definition.source, {}});
    }
}

ComputeShader::~ComputeShader() = default;

// Runs the maker at most once to completion and then clears it. Programs cloned from the same
// registration share this object, so the first one to need the GL kernels makes them for the rest.
const std::vector<GlKernelDefinition>& ComputeShader::GlKernels::Get() {
    if (mMake) {
        mKernels = mMake();
        mMake = nullptr;
    }
    return mKernels;
}

// A static inside the function exists by its first use, even when a registration runs during
// static initialisation. An unknown name gets an empty entry.
ComputeShader::Definitions& ComputeShader::Registered(const std::string& name) {
    // What each program name was registered with: a registration for one device keeps the other's.
    static std::map<std::string, Definitions, std::less<>> registered;
    return registered[name];
}

void ComputeShader::Publish(std::string name) {
    // Takes a snapshot, so programs cloned earlier keep the definitions they were made with when
    // the name is registered again.
    auto definitions = std::make_shared<const Definitions>(Registered(name));
    // A null GL device selects the CPU kernels, so publishing never triggers a deferred GL maker.
    auto program = std::shared_ptr<ComputeShader>(new ComputeShader(name, std::move(definitions), nullptr));
    Resources::Register<ComputeShader>(std::move(name), std::move(program));
}

void ComputeShader::Register(std::string name, std::vector<KernelDefinition> kernels) {
    // Replaces only the CPU half. If the name already has GL kernels, the program published next
    // carries both sets.
    Registered(name).cpu = std::move(kernels);
    Publish(std::move(name));
}

void ComputeShader::RegisterGl(std::string name, std::vector<GlKernelDefinition> kernels) {
    Registered(name).gl = std::make_shared<GlKernels>(std::move(kernels));
    Publish(std::move(name));
}

void ComputeShader::RegisterGlOnFirstUse(std::string name, GlKernelMaker make) {
    Registered(name).gl = std::make_shared<GlKernels>(std::move(make));
    Publish(std::move(name));
}

// The result is never null: without a device it is a program with no kernels, whose lookups give
// -1 and whose dispatches are refused. Parameters and bindings of this program are not carried
// over.
std::shared_ptr<ComputeShader> ComputeShader::Clone() const {
    const GpuDeviceKind device = GpuDevice::Current();
    const auto none = std::make_shared<const Definitions>();
    if (device == GpuDeviceKind::None) {
        Debug::LogError(std::string("ComputeShader ").append(mName).append(": no GPU device to run on: ").append(GpuDevice::openError()));
        return std::shared_ptr<ComputeShader>(new ComputeShader(mName, none, nullptr));
    }
    if (device == GpuDeviceKind::Cpu) return std::shared_ptr<ComputeShader>(new ComputeShader(mName, mDefinitions, nullptr));
    // Get() may run the deferred maker here, before the constructor asks for the same list.
    if (mDefinitions->gl == nullptr || mDefinitions->gl->Get().empty())
        Debug::LogError(std::string("ComputeShader ").append(mName).append(": no GLSL kernels are registered for the OpenGL device"));
    return std::shared_ptr<ComputeShader>(new ComputeShader(mName, mDefinitions, GpuDevice::Gl()));
}

// The quiet way to test for a kernel; FindKernel logs an error when the name is absent.
bool ComputeShader::HasKernel(std::string_view name) const {
    return std::any_of(mKernels.begin(), mKernels.end(), [&](const Kernel& k) { return k.name == name; });
}

// The index returned is the handle SetBuffer and Dispatch expect. With duplicate names the first
// one wins, and the -1 for a missing name is refused by RequireKernel.
int ComputeShader::FindKernel(std::string_view name) const {
    for (std::size_t i = 0; i < mKernels.size(); ++i)
        if (mKernels[i].name == name) return static_cast<int>(i);
    Debug::LogError(std::string("ComputeShader ").append(mName).append(": no kernel ").append(name));
    return -1;
}

bool ComputeShader::SetBuffer(int kernel, std::string name, std::shared_ptr<ComputeBuffer> buffer) {
    if (!RequireKernel(kernel, "SetBuffer")) return false;
    const std::string prefix = std::string("ComputeShader ").append(mName).append(".SetBuffer: ");
    if (buffer == nullptr) {
        Debug::LogError(std::string(prefix).append("no buffer for ").append(name));
        return false;
    }
    // A released buffer has no device left; its dispatch refuses it.
    if (buffer->IsValid() && buffer->glDevice() != mGl.get()) {
        Debug::LogError(std::string(prefix).append("the buffer for ").append(name).append(" lives on another device"));
        return false;
    }
    // Binding the same name again replaces the earlier buffer. The kernel shares ownership, so a
    // bound buffer object outlives the caller's own pointer.
    mKernels[static_cast<std::size_t>(kernel)].buffers[std::move(name)] = std::move(buffer);
    return true;
}

bool ComputeShader::Dispatch(int kernel, int groupsX) {
    if (!RequireKernel(kernel, "Dispatch")) return false;
    const Kernel& k = mKernels[static_cast<std::size_t>(kernel)];
    const std::string prefix = std::string("ComputeShader ").append(mName).append(".Dispatch ").append(k.name);
    if (groupsX < 1) {
        Debug::LogError(std::string(prefix).append(": ").append(std::to_string(groupsX)).append(" thread groups"));
        return false;
    }
    // Covers everything bound to the kernel, including buffers its code may not ask for.
    for (const auto& [name, buffer] : k.buffers) {
        if (!buffer->IsValid()) {
            Debug::LogError(std::string(prefix).append(": the buffer ").append(name).append(" is released"));
            return false;
        }
    }
    if (mGl != nullptr) return mGl->Dispatch(*k.glsl, prefix, k.buffers, mParameters, groupsX);
    return DispatchCpu(k, prefix, groupsX);
}

// Runs the groups one after another in index order, each with a fresh context. If group 2 asks for
// an unbound buffer, groups 0 and 1 have already run, group 2 has run to its end, and later groups
// are not started.
bool ComputeShader::DispatchCpu(const Kernel& kernel, const std::string& prefix, int groupsX) const {
    for (int group = 0; group < groupsX; ++group) {
        const KernelContext context(group, kernel.buffers, mParameters);
        kernel.run(context);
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
