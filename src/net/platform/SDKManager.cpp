/*
 * Chooses the platform implementation once and puts the few operations that need more than
 * forwarding on top of it: caching, JSON parsing, folder creation and message set-up. Init makes
 * the object that receives platform messages, and AddLoopEnable lets the implementation tick. The
 * device queries at the end bypass the implementation and call AndroidHelper directly.
 */
#include "net/platform/SDKManager.h"

#include <filesystem>

#include "core/launch/ChannelStarter.h"
#include "core/runtime/LoopBehaviour.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "net/platform/AndroidHelper.h"
#include "net/platform/SDKMsgHandler.h"
#include "net/platform/WindowSDK.h"

namespace Qolibs {
namespace {
// On Android the channel's own implementation, as the channel's start-up hook hands it out.
ISDKInterface& PlatformSdk() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        if (ISDKInterface* channel = ChannelStarter::GetChannelSdk()) return *channel;
    }
    return WindowSDK::Instance();
}
}  // namespace

SDKManager& SDKManager::Ins() {
    // The choice is made on the first call and never again, so the channel SDK must be available
    // before anyone calls Ins on Android; otherwise WindowSDK stays for the whole run.
    static SDKManager instance(PlatformSdk());
    return instance;
}

// Keeps a pointer without owning it; the implementation must outlive the manager.
SDKManager::SDKManager(ISDKInterface& sdk) : mSdk(&sdk) {}

void SDKManager::Init() {
    engine::GameObject* launch = engine::GameObject::Find("[LAUNCH]");
    engine::GameObject* receiver = engine::GameObject::Create("SDKMsg");
    if (launch != nullptr) receiver->transform().SetParent(&launch->transform());
    receiver->AddComponent<SDKMsgHandler>();
}

void SDKManager::AddLoopEnable() {
    // Without a loop instance nothing is registered.
    if (LoopBehaviour* loop = LoopBehaviour::RequireInstance()) loop->AddLoopIns(mSdk);
}

std::string SDKManager::GetGameInfo() {
    if (mGameInfo.empty()) mGameInfo = mSdk->GetGameInfo();
    return mGameInfo;
}

std::optional<nlohmann::json> SDKManager::GetGameInfoJson() {
    const std::string text = GetGameInfo();
    // Parsed again on each call, even though the text no longer changes once it is cached.
    if (!text.empty()) mGameInfoJson = nlohmann::json::parse(text);
    return mGameInfoJson;
}

nlohmann::json SDKManager::GetSdkInfoJson(const std::string& data) { return nlohmann::json::parse(GetSdkInfo(data)); }

float SDKManager::GetFreeDiskSpaceMB(const std::string& data) {
    // A float holds whole numbers exactly only up to 16,777,216.
    return static_cast<float>(mSdk->GetFreeDiskSpaceMB(data));
}

void SDKManager::SetXunFeiAudioDir(const std::string& data) {
    std::filesystem::create_directories(data);
    mSdk->SetXunFeiAudioDir(data);
}

std::string SDKManager::GetIsHarmonyOs() { return AndroidHelper::CallWithReturn("isHarmonyOs", {std::string()}); }
std::string SDKManager::GetHarmonyVersion() {
    return AndroidHelper::CallWithReturn("getHarmonyVersion", {std::string()});
}
std::string SDKManager::GetIsSimulator() { return AndroidHelper::CallWithReturn("isSimulator", {std::string()}); }

float SDKManager::GetMemorySize(const std::string& memoryType) {
    return static_cast<float>(AndroidHelper::CallWithReturnLong("getMemorySize", {memoryType}));
}

}  // namespace Qolibs
