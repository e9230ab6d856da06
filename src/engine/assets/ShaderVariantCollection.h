#pragma once
// A collection of shader variants; warming it up is recorded, since there is no GPU to compile for.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class ShaderVariantCollection final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::ShaderVariants;
    ShaderVariantCollection(std::string name, std::string bytes) : Asset(std::move(name), Kind), mBytes(std::move(bytes)) {}

    void WarmUp() { ++mWarmUps; }
    int warmUpCount() const { return mWarmUps; }
    const std::string& bytes() const { return mBytes; }

private:
    std::string mBytes;
    int mWarmUps = 0;
};

}  // namespace engine
