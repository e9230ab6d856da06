#pragma once
// The loader the animation and material components load through: the resource cache once the
// launch has built it, a placeholder that loads nothing before that.
#include <cstdint>
#include <string>

#include "engine/assets/AssetKind.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class GameObject;
}

// Outside the framework namespace, as the components that hold it expect.
class IALoader {
public:
    virtual ~IALoader() = default;
    virtual engine::AssetPtr Load(const std::string& fname) = 0;
    virtual engine::AssetPtr LoadWithPath(const std::string& fpath) = 0;
    // Only an asset of that kind, or nothing.
    virtual engine::AssetPtr Load(const std::string& fname, engine::AssetKind kind) = 0;
    virtual void UnLoad(const std::string& fname) = 0;
    virtual std::uint32_t LoadAysn(const std::string& fname, Qolibs::LoadCallback call) = 0;
    virtual std::uint32_t LoadAysn(const std::string& fname, Qolibs::LoadCallback call, Qolibs::LoadArg arg) = 0;
    virtual void CancelLoadAsync(std::uint32_t sn) = 0;
    virtual engine::GameObject* LoadGO(const std::string& path) = 0;
};
