#pragma once
// How the tables of the CPU executor and of the GL device must agree after the same work: every
// copied or counted word byte-identical; matrices, and the positions, rotations and scales the
// kernels simulate, within kRelativeTolerance of the largest magnitude of their matrix or vector;
// the ids a group draws the same set (their order within the group follows the GL device's
// atomics). The worst relative difference seen is kept for the report of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupTables.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"

namespace GPUInstance::checks {

// Measured on llvmpipe over every scene of the GL tests: the devices round +, -, x, / and sqrt
// alike, the port's sine, cosine and arc cosine are correctly rounded, and the C++ library's float
// sine and arc cosine are an ulp off for some arguments (about 1 in 80 and 1 in 13). Those ulps,
// carried through a chain of bones over 90 frames, made the worst case seen 1.6e-6.
inline constexpr double kRelativeTolerance = 1e-5;

class DeviceComparison {
public:
    template <class T>
    static std::vector<T> As(std::span<const std::byte> bytes) {
        std::vector<T> values(bytes.size() / sizeof(T));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
        return values;
    }

    void SameBytes(const std::string& what, std::span<const std::byte> cpu, std::span<const std::byte> gl) {
        ASSERT_EQ(cpu.size(), gl.size()) << what;
        const auto a = As<std::uint32_t>(cpu), b = As<std::uint32_t>(gl);
        const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
        if (differ.first != a.end())
            ADD_FAILURE() << what << " word " << (differ.first - a.begin()) << ": executor " << *differ.first << ", GL " << *differ.second;
    }

    // One matrix or vector: each value within the tolerance of the executor's largest magnitude.
    void Near(std::span<const float> cpu, std::span<const float> gl, const std::string& what) {
        double scale = 0;
        for (float v : cpu) scale = std::max(scale, std::fabs(static_cast<double>(v)));
        for (std::size_t f = 0; f < cpu.size(); ++f) {
            // The same value, infinities and NaN (a scale of 0 has no inverse) included, is no difference.
            const bool same = cpu[f] == gl[f] || (std::isnan(cpu[f]) && std::isnan(gl[f]));
            const double relative = same ? 0 : std::fabs(static_cast<double>(cpu[f]) - gl[f]) / std::max(scale, 1e-30);
            mWorst = std::max(mWorst, relative);
            if (!(relative <= kRelativeTolerance)) {
                ADD_FAILURE() << what << " float " << f << ": executor " << cpu[f] << ", GL " << gl[f] << " (relative " << relative << ")";
                return;
            }
        }
    }

    // With `chosen`, the culling choice each inverse carries in float kChosenGroupFloat is exact.
    void Matrices(const std::string& what, std::span<const std::byte> cpu, std::span<const std::byte> gl, bool chosen) {
        const auto a = As<GPUInstanceBoneMatrix4x4>(cpu), b = As<GPUInstanceBoneMatrix4x4>(gl);
        ASSERT_EQ(a.size(), b.size()) << what;
        for (std::size_t m = 0; m < a.size(); ++m) {
            Near(a[m].m, b[m].m, what + " matrix " + std::to_string(m));
            if (chosen && m % 2 == 1) {
                EXPECT_EQ(a[m].m[kChosenGroupFloat], b[m].m[kChosenGroupFloat]) << what << ": the culling choice of matrix " << m;
            }
        }
    }

    // Groups, ids and packed words exact; position, rotation and scale near.
    void Transforms(std::span<const std::byte> cpu, std::span<const std::byte> gl) {
        const auto a = As<instance_data>(cpu), b = As<instance_data>(gl);
        ASSERT_EQ(a.size(), b.size()) << "transformBuffer";
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string what = "transformBuffer instance " + std::to_string(i);
            const auto* x = reinterpret_cast<const float*>(&a[i]);
            const auto* y = reinterpret_cast<const float*>(&b[i]);
            Near({x, 3}, {y, 3}, what + " position");
            Near({x + 3, 4}, {y + 3, 4}, what + " rotation");
            Near({x + 7, 3}, {y + 7, 3}, what + " scale");
            EXPECT_EQ(0, std::memcmp(&a[i].groupID, &b[i].groupID, sizeof(instance_data) - offsetof(instance_data, groupID))) << what;
        }
    }

    // After the compaction group g's `count` ids end where its cursor in groupData stands.
    void DrawnIds(std::span<const std::byte> cpu, std::span<const std::byte> gl, std::span<const std::byte> cursors,
                  std::span<const std::byte> args) {
        const auto a = As<std::int32_t>(cpu), b = As<std::int32_t>(gl), ends = As<std::int32_t>(cursors);
        const auto counts = As<std::uint32_t>(args);
        ASSERT_EQ(a.size(), b.size()) << "instanceIDBuffer";
        for (std::int32_t group = 1; group < maxMeshTypes; ++group) {
            const auto count = static_cast<std::int64_t>(counts[static_cast<std::size_t>(ArgsIntOffset(group) + 1)]);
            const std::int64_t end = ends[static_cast<std::size_t>(group)], first = end - count;
            if (count == 0) continue;
            ASSERT_TRUE(first >= 0 && end <= static_cast<std::int64_t>(a.size())) << "group " << group;
            EXPECT_EQ(std::multiset<std::int32_t>(a.begin() + first, a.begin() + end), std::multiset<std::int32_t>(b.begin() + first, b.begin() + end))
                << "the ids group " << group << " draws";
        }
    }

    double worst() const { return mWorst; }
    std::string WorstText() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", mWorst);
        return text;
    }

private:
    double mWorst = 0;
};

}  // namespace GPUInstance::checks
