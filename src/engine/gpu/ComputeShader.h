#pragma once
// A compute program of the headless GPU device: named kernels written in C++, each run once per
// thread group of a one-dimensional dispatch. A kernel sees only the buffers bound to it by name
// and the program's int, float and 4-float parameters as they stand when it is dispatched; a kernel
// that reaches for a buffer not bound to it gets none and fails its dispatch, so a program can
// never read or write past the buffers its contract gives each kernel.
// Programs are registered by name and loaded through Resources::Load<ComputeShader>; each user
// takes its own Clone, so bindings and parameters are never shared. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/math/Vector4.h"

namespace engine {

// What one thread group of a kernel sees.
class KernelContext {
public:
    using Parameter = std::variant<int, float, Vector4>;

    KernelContext(int group, const std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>>& buffers,
                  const std::map<std::string, Parameter, std::less<>>& parameters)
        : mGroup(group), mBuffers(buffers), mParameters(parameters) {}

    int group() const { return mGroup; }
    // nullptr for a name not bound to this kernel; asking for one fails the dispatch.
    ComputeBuffer* Buffer(std::string_view name) const;
    // The first name asked for that was not bound; empty while every request was.
    const std::string& refused() const { return mRefused; }
    // 0 (the zero vector) for a parameter never set or set with another type.
    int Int(std::string_view name) const;
    float Float(std::string_view name) const;
    Vector4 Vector(std::string_view name) const;

private:
    template <class T>
    T Get(std::string_view name) const;

    int mGroup;
    const std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>>& mBuffers;
    const std::map<std::string, Parameter, std::less<>>& mParameters;
    mutable std::string mRefused;
};

struct KernelDefinition {
    std::string name;
    std::function<void(const KernelContext&)> run;
};

class ComputeShader {
public:
    ComputeShader(std::string name, std::vector<KernelDefinition> kernels);

    // Makes the program loadable by name; a second registration of a name replaces the first.
    static void Register(std::string name, std::vector<KernelDefinition> kernels);

    const std::string& name() const { return mName; }
    // The same kernels with no bindings and no parameters.
    std::shared_ptr<ComputeShader> Clone() const;

    bool HasKernel(std::string_view name) const;
    // The kernel's index; -1, logged, for a name the program lacks.
    int FindKernel(std::string_view name) const;

    // Each is false, logged, for a kernel index the program lacks or no buffer.
    bool SetBuffer(int kernel, std::string name, std::shared_ptr<ComputeBuffer> buffer);
    void SetInt(std::string name, int value) { mParameters[std::move(name)] = value; }
    void SetFloat(std::string name, float value) { mParameters[std::move(name)] = value; }
    void SetVector(std::string name, const Vector4& value) { mParameters[std::move(name)] = value; }
    // Runs the kernel once per group, groups 0 to groupsX - 1; false, logged, for an unknown
    // kernel, a count below 1 or a bound buffer that was released (nothing runs then), and for a
    // group that asked for a buffer not bound to the kernel (the groups after it do not run).
    bool Dispatch(int kernel, int groupsX);

private:
    bool RequireKernel(int kernel, const char* what) const;

    struct Kernel {
        KernelDefinition definition;
        std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>> buffers;
    };

    std::string mName;
    std::vector<Kernel> mKernels;
    std::map<std::string, KernelContext::Parameter, std::less<>> mParameters;
};

}  // namespace engine
