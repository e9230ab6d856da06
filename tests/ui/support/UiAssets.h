#pragma once
// What the image and rich-text tests load through ResMgr: a counting loader behind the shared
// cache, with sprites and textures of given pixel sizes, emoji tables and object templates.
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"

namespace qotest {

class UiAssets {
public:
    UiAssets() : loader(std::make_shared<FakeLoader>()) {
        Qolibs::ResMgr::Ins()->Clear(false, false);
        Qolibs::ResMgr::Ins()->SetLoader(loader);
    }
    ~UiAssets() {
        Qolibs::ResMgr::Ins()->Clear(false, false);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
    }
    UiAssets(const UiAssets&) = delete;
    UiAssets& operator=(const UiAssets&) = delete;

    std::shared_ptr<engine::Sprite> Sprite(const std::string& path, float width, float height) {
        auto texture =
            std::make_shared<engine::Texture2D>(path + ".tex", static_cast<int>(width), static_cast<int>(height));
        auto sprite = engine::Sprite::Create(texture, {0, 0, width, height}, {0.5f, 0.5f});
        loader->assets[path] = sprite;
        return sprite;
    }
    std::shared_ptr<engine::Texture2D> Texture(const std::string& path, int width, int height) {
        auto texture = std::make_shared<engine::Texture2D>(path, width, height);
        loader->assets[path] = texture;
        return texture;
    }
    void Text(const std::string& path, const std::string& text) {
        loader->assets[path] = std::make_shared<engine::TextAsset>(path, text);
    }
    void Template(const std::string& path, const std::string& json) {
        loader->assets[path] = std::make_shared<engine::ObjectTemplate>(path, json);
    }
    int Loads(const std::string& path) const {
        const auto found = loader->loads.find(path);
        return found == loader->loads.end() ? 0 : found->second;
    }
    // Whether the cache has the path marked for its delayed release.
    static bool Released(const std::string& path) {
        const auto* entry = Qolibs::ResMgr::Ins()->FindEntry(path);
        return entry != nullptr && entry->mUnloading;
    }

    std::shared_ptr<FakeLoader> loader;
};

}  // namespace qotest
