#pragma once
// A text or byte asset: the file's bytes as stored.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Text;
    TextAsset(std::string name, std::string bytes) : Asset(std::move(name), Kind), mBytes(std::move(bytes)) {}

    const std::string& text() const { return mBytes; }
    const std::string& bytes() const { return mBytes; }

private:
    std::string mBytes;
};

}  // namespace engine
