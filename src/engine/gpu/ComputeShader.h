#pragma once
// A compute program of the GPU device: named kernels, each run once per thread group of a
// one-dimensional dispatch. A kernel sees only the buffers bound to it by name and the program's
// int, float and 4-float parameters as they stand when it is dispatched.
// - On the CPU executor a kernel is C++; one that reaches for a buffer not bound to it gets none
//   and fails its dispatch, so a program can never read or write past the buffers its contract
//   gives each kernel.
// - On the OpenGL device a kernel is GLSL 4.50 compute source following the device prelude
//   (gl::GlDevice::Prelude), compiled into one GL program when first dispatched: its storage
//   and uniform blocks are bound by block name to the buffers bound under those names (one
//   without a buffer fails the dispatch) and its uniforms are set from the parameters of the
//   same names.
// A program name is registered with C++ kernels (Register), GLSL kernels (RegisterGl, or
// RegisterGlOnFirstUse with a maker of them) or both; each registration keeps the other's
// kernels. It is loaded through Resources::Load<ComputeShader>, and each user takes its own
// Clone, made on the device current then (GpuDevice) with that device's kernels, so bindings and
// parameters are never shared. A program binds only buffers of its own device. Main thread only.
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

namespace gl {
class GlDevice;
}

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

// A kernel of the OpenGL device: its name and its GLSL source after the device prelude; an empty
// source has nothing to do on the device (another kernel of the program does its work).
struct GlKernelDefinition {
    std::string name;
    std::string source;
};

class ComputeShader {
public:
    // A program of the CPU executor.
    ComputeShader(std::string name, std::vector<KernelDefinition> kernels);
    ~ComputeShader();

    // Makes the program loadable by name with these kernels for its device; a second registration
    // for the same device replaces the first.
    static void Register(std::string name, std::vector<KernelDefinition> kernels);
    static void RegisterGl(std::string name, std::vector<GlKernelDefinition> kernels);
    // The GLSL kernels come from `make`, called when a program of that name is first made on the GL
    // device and then kept: a run that never opens GL never builds their sources.
    using GlKernelMaker = std::function<std::vector<GlKernelDefinition>()>;
    static void RegisterGlOnFirstUse(std::string name, GlKernelMaker make);

    const std::string& name() const { return mName; }
    // The program on the current device, its kernels in their registration's order, with no
    // bindings and no parameters; on the GL device with no GLSL kernels registered, or with no
    // device, a program without kernels, logged.
    std::shared_ptr<ComputeShader> Clone() const;
    // The GL device a GL program runs on; nullptr on the CPU executor.
    gl::GlDevice* glDevice() const { return mGl.get(); }

    bool HasKernel(std::string_view name) const;
    // The kernel's index; -1, logged, for a name the program lacks.
    int FindKernel(std::string_view name) const;

    // Each is false, logged, for a kernel index the program lacks, no buffer or a buffer of
    // another device.
    bool SetBuffer(int kernel, std::string name, std::shared_ptr<ComputeBuffer> buffer);
    void SetInt(std::string name, int value) { mParameters[std::move(name)] = value; }
    void SetFloat(std::string name, float value) { mParameters[std::move(name)] = value; }
    void SetVector(std::string name, const Vector4& value) { mParameters[std::move(name)] = value; }
    // Runs the kernel once per group, groups 0 to groupsX - 1; false, logged, for an unknown
    // kernel, a count below 1 or a bound buffer that was released (nothing runs then), and for a
    // group that asked for a buffer not bound to the kernel (the groups after it do not run). On
    // the GL device also for a kernel that does not compile and the faults GlDevice::Dispatch
    // names (nothing runs then).
    bool Dispatch(int kernel, int groupsX);

private:
    // A registration's GLSL kernels, given or made by their maker at the first Get, then kept (the
    // programs' kernels point into them).
    class GlKernels {
    public:
        explicit GlKernels(std::vector<GlKernelDefinition> kernels) : mKernels(std::move(kernels)) {}
        explicit GlKernels(GlKernelMaker make) : mMake(std::move(make)) {}
        const std::vector<GlKernelDefinition>& Get();

    private:
        GlKernelMaker mMake;  // empty once made
        std::vector<GlKernelDefinition> mKernels;
    };
    // The kernels a name was registered with, for each device; shared by the program and its copies.
    struct Definitions {
        std::vector<KernelDefinition> cpu;
        std::shared_ptr<GlKernels> gl;  // null: none registered
    };
    struct Kernel {
        std::string name;
        std::function<void(const KernelContext&)> run;  // CPU executor
        const std::string* glsl = nullptr;              // GL device: the source in mDefinitions
        std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>> buffers;
    };

    ComputeShader(std::string name, std::shared_ptr<const Definitions> definitions, std::shared_ptr<gl::GlDevice> gl);
    static Definitions& Registered(const std::string& name);
    // Makes the registered kernels of that name loadable.
    static void Publish(std::string name);
    bool RequireKernel(int kernel, const char* what) const;
    bool DispatchCpu(const Kernel& kernel, const std::string& prefix, int groupsX) const;

    std::string mName;
    std::shared_ptr<const Definitions> mDefinitions;
    std::shared_ptr<gl::GlDevice> mGl;
    std::vector<Kernel> mKernels;
    std::map<std::string, KernelContext::Parameter, std::less<>> mParameters;
};

}  // namespace engine
