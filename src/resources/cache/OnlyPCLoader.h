#pragma once
// The placeholder loader of the animation and material components until the launch points them
// at the resource cache: it loads nothing, and answers asynchronous loads at once with nothing.
#include <string>

#include "resources/cache/IALoader.h"

class OnlyPCLoader final : public IALoader {
public:
    static OnlyPCLoader* Ins();

    engine::AssetPtr Load(const std::string& fname) override;
    engine::AssetPtr LoadWithPath(const std::string& fpath) override;
    engine::AssetPtr Load(const std::string& fname, engine::AssetKind kind) override;
    void UnLoad(const std::string& fname) override;
    std::uint32_t LoadAysn(const std::string& fname, Qolibs::LoadCallback call) override;
    std::uint32_t LoadAysn(const std::string& fname, Qolibs::LoadCallback call, Qolibs::LoadArg args) override;
    void CancelLoadAsync(std::uint32_t sn) override;
    engine::GameObject* LoadGO(const std::string& path) override;
};
