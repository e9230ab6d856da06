#pragma once
// What every kernel of the CPU executor works through: a typed view of one bound buffer whose
// reads and writes outside it are refused (a GPU would read zeros and drop the write), the packed
// words of the instance and property records, and the walk over one thread group's threads below
// a live count. A view does not own its buffer; it lives for one thread group of one dispatch.
// Main thread only, like the device.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/Bits.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstancePacking.h"

namespace GPUInstance::executor {

template <class T>
class Table {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit Table(engine::ComputeBuffer& buffer)
        : mBytes(buffer.bytes().data()), mSize(static_cast<std::int64_t>(buffer.bytes().size() / sizeof(T))) {}

    std::int64_t size() const { return mSize; }
    bool Has(std::int64_t i) const { return i >= 0 && i < mSize; }
    // T{} outside the table.
    T Get(std::int64_t i) const {
        T value{};
        if (Has(i)) std::memcpy(&value, mBytes + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
        return value;
    }
    // Asks the cache for element i ahead of its read; nothing outside the table. A hint only: it
    // changes no value.
    void Prefetch(std::int64_t i) const {
        if (Has(i)) __builtin_prefetch(mBytes + static_cast<std::size_t>(i) * sizeof(T));
    }
    // Nothing outside the table.
    void Set(std::int64_t i, const T& value) {
        if (Has(i)) std::memcpy(mBytes + static_cast<std::size_t>(i) * sizeof(T), &value, sizeof(T));
    }

private:
    std::byte* mBytes;
    std::int64_t mSize;
};

// The buffer bound to the kernel under `name`; none when it is not (the dispatch then fails).
template <class T>
std::optional<Table<T>> Bound(const engine::KernelContext& k, std::string_view name) {
    engine::ComputeBuffer* buffer = k.Buffer(name);
    if (buffer == nullptr) return std::nullopt;
    return Table<T>(*buffer);
}

// What a kernel reads by name, its bound tables and its parameters, cannot change within one
// dispatch, and the executor runs a dispatch's groups in order from group 0. So a kernel with many
// thread groups resolves them once, in group 0 (or whenever it has nothing resolved yet), and its
// later groups reuse that instead of looking every name up again. `resolve` returns std::nullopt
// when a table is not bound; asking for it already failed the dispatch in group 0. One copy per
// resolve function, main thread only, like the device.
template <auto resolve>
auto& ResolvedPerDispatch(const engine::KernelContext& k) {
    static decltype(resolve(k)) resolved;
    if (k.group() == 0 || !resolved) resolved = resolve(k);
    return resolved;
}

// Calls fn(i) for every thread i of the group below `count`.
template <class Fn>
void ForEachThread(const engine::KernelContext& k, std::int64_t count, Fn&& fn) {
    const std::int64_t first = std::int64_t{k.group()} * kThreadGroupX;
    const std::int64_t end = std::min<std::int64_t>(first + kThreadGroupX, count);
    for (std::int64_t i = first; i < end; ++i) fn(i);
}

// The flag bits of the packed words (the fields come from InstancePacking).
using Record = InstanceData<InstanceProperties>;
inline bool IsInvisible(std::int32_t data1) { return Bits::GetBit(data1, Record::kInvisibleBit); }
inline bool IsBone(std::int32_t data1) { return Bits::GetBit(data1, Record::kIsBoneBit); }
inline bool HasDisabledBoneAnimation(std::int32_t data1) { return Bits::GetBit(data1, Record::kDisabledBoneAnimationBit); }
inline bool PlaysOnce(std::int32_t extra) { return Bits::GetBit(extra, Record::kPlayOnceBit); }
inline bool IsTextureAnimation(std::int32_t extra) { return Bits::GetBit(extra, Record::kTextureAnimationBit); }
constexpr int GroupOf(std::int32_t groupID) { return groupID & 0xFFFF; }

// A non-negative int parameter (a count or a tick step); 0 for a negative one.
inline std::int64_t Count(const engine::KernelContext& k, std::string_view name) { return std::max(0, k.Int(name)); }

}  // namespace GPUInstance::executor
