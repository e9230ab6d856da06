#pragma once
// A small instance mesh program on the headless device: the executor registered and cloned, every
// buffer of the contract made at small capacities, each kernel bound to exactly its own buffers
// before it runs, and typed reads and writes of any element.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"

namespace GPUInstance::checks {

class ExecutorFixture : public ::testing::Test {
protected:
    static constexpr int kBones = 2;
    static constexpr int kPathCount = 4;

    void SetUp() override {
        RegisterInstanceMeshProgram();
        program = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName))->Clone();
        MakeBuffers();
        program->SetInt("GROUP_COUNT", maxMeshTypes);
        program->SetInt("SKELETON_BONE_COUNT", kBones);
        program->SetInt("PATH_COUNT", kPathCount);
    }

    // Every buffer of the contract made anew, zero-filled, at the sizes `caps` gives; the next Run
    // of each kernel binds the new ones, as the engine does after growth.
    void MakeBuffers() {
        for (const BufferInfo& info : Buffers()) {
            const auto type = info.kind == BufferKind::IndirectArguments ? engine::ComputeBufferType::IndirectArguments
                                                                          : engine::ComputeBufferType::Structured;
            buffers[std::string(info.name)] = std::make_shared<engine::ComputeBuffer>(static_cast<int>(info.count(caps)), info.stride, type);
        }
        program->SetInt("HIERARCHY_DEPTH", caps.hierarchyDepth);
        program->SetInt("HIERARCHY_BUFFER_LEN", caps.instancesPerDepth);
    }

    // Binds the kernel's buffers that exist and dispatches it as the engine sizes it for n.
    bool Run(std::string_view kernel, std::int64_t n = 0) {
        const KernelInfo& info = Info(kernel);
        const int index = program->FindKernel(kernel);
        for (std::string_view name : info.buffers) {
            const auto found = buffers.find(std::string(name));
            if (found != buffers.end()) program->SetBuffer(index, std::string(name), found->second);
        }
        return program->Dispatch(index, static_cast<int>(ThreadGroups(info, n)));
    }

    static const KernelInfo& Info(std::string_view kernel) {
        for (const KernelInfo& info : Kernels())
            if (info.name == kernel) return info;
        ADD_FAILURE() << "no kernel " << kernel;
        return Kernels().front();
    }

    engine::ComputeBuffer& Buffer(const std::string& name) { return *buffers.at(name); }

    template <class T>
    T At(const std::string& name, std::int64_t i) {
        T value{};
        std::memcpy(&value, Buffer(name).bytes().data() + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
        return value;
    }
    template <class T>
    void Put(const std::string& name, std::int64_t i, const T& value) {
        ASSERT_LE(static_cast<std::size_t>(i + 1) * sizeof(T), Buffer(name).bytes().size()) << name;
        std::memcpy(Buffer(name).bytes().data() + static_cast<std::size_t>(i) * sizeof(T), &value, sizeof(T));
    }
    template <class T>
    void PutAll(const std::string& name, std::int64_t from, const std::vector<T>& values) {
        for (std::size_t k = 0; k < values.size(); ++k) Put(name, from + static_cast<std::int64_t>(k), values[k]);
    }
    template <class T>
    std::vector<T> Read(const std::string& name, std::int64_t from, std::int64_t count) {
        std::vector<T> values;
        for (std::int64_t k = 0; k < count; ++k) values.push_back(At<T>(name, from + k));
        return values;
    }

    Capacities caps{.instances = 64,
                    .skeletons = 64,
                    .properties = 64,
                    .paths = 64,
                    .deltas = 64,
                    .propertyDeltas = 64,
                    .pathDeltas = 64,
                    .skeletonBones = kBones,
                    .hierarchyDepth = 4,
                    .instancesPerDepth = 64,
                    .pathFloatStride = kPathCount * 5 + 4};
    std::shared_ptr<engine::ComputeShader> program;
    std::map<std::string, std::shared_ptr<engine::ComputeBuffer>> buffers;
};

}  // namespace GPUInstance::checks
