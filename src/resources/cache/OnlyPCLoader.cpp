/*
 * Answers each load with null and releases nothing, so code that holds a loader can run before a
 * real one is set.
 */
#include "resources/cache/OnlyPCLoader.h"

OnlyPCLoader* OnlyPCLoader::Ins() {
    static OnlyPCLoader instance;
    return &instance;
}

engine::AssetPtr OnlyPCLoader::Load(const std::string&) { return nullptr; }
engine::AssetPtr OnlyPCLoader::LoadWithPath(const std::string&) { return nullptr; }
engine::AssetPtr OnlyPCLoader::Load(const std::string&, engine::AssetKind) { return nullptr; }
void OnlyPCLoader::UnLoad(const std::string&) {}

std::uint32_t OnlyPCLoader::LoadAysn(const std::string&, Qolibs::LoadCallback call) {
    // The callback runs inside this call, before the caller has the serial 0 in hand; an empty
    // callback is skipped.
    if (call) call(nullptr, Qolibs::LoadArg());
    return 0;
}

std::uint32_t OnlyPCLoader::LoadAysn(const std::string&, Qolibs::LoadCallback call, Qolibs::LoadArg args) {
    if (call) call(nullptr, args);
    return 0;
}

void OnlyPCLoader::CancelLoadAsync(std::uint32_t) {}
engine::GameObject* OnlyPCLoader::LoadGO(const std::string&) { return nullptr; }
