#pragma once
// The property blocks an instance record may carry, and the concept the record reads them through.
// A block is a plain value whose fields the record's props_... properties read and write.
// InstanceProperties serves general instances, GPUInstanceManager::DefaultInstanceProperties (the
// same fields) the crowd, and BoneProperties skeleton bones: it has no fields, so a bone record
// never carries a block and every props_... access of one is refused.
#include <concepts>
#include <cstdint>

#include "engine/math/Vector2.h"

namespace GPUInstance {

struct InstanceProperties {
    static constexpr bool kCarriesProperties = true;

    engine::Vector2 offset;   // texture offset (u, v)
    engine::Vector2 tiling;   // texture tiling (u, v)
    std::int32_t instance_id = 0;  // carried only: the upload takes the record's id
    std::int32_t color = 0;        // RGBA8, red in the top byte
    std::uint32_t instanceTicks = 0;  // animation time, ticks of 1/10,000 s
    std::int32_t animationID = 0;
    std::int32_t pathID = 0;  // 0 = no path
    std::int32_t extra = 0;   // animation flags, path speed, animation speed
    std::int32_t propertyID = 0;  // carried only
    std::int32_t DirtyFlags = 0;  // carried only
    std::uint32_t pathInstanceTicks = 0;  // start on the path: fraction of its completion time x 10,000
    std::int32_t pad2 = 0;
    std::uint64_t pathStartTick = 0;  // engine tick the path was assigned at; stays on the CPU
};

struct BoneProperties {
    static constexpr bool kCarriesProperties = false;
};

template <typename P>
concept InstanceDataProps = std::copyable<P> && std::default_initializable<P> && requires {
    { P::kCarriesProperties } -> std::convertible_to<bool>;
} && (!P::kCarriesProperties || requires(P p) {
    p.offset; p.tiling; p.instance_id; p.color; p.instanceTicks; p.animationID; p.pathID;
    p.extra; p.propertyID; p.DirtyFlags; p.pathInstanceTicks; p.pad2; p.pathStartTick;
});

}  // namespace GPUInstance

namespace GPUInstanceManager {

// The crowd's property block: the fields and behaviour of InstanceProperties.
struct DefaultInstanceProperties : GPUInstance::InstanceProperties {};

}  // namespace GPUInstanceManager
