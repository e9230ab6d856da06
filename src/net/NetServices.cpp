/*
 * Answers the launch's platform calls by passing each one on to the SDK manager, the web reporter
 * or the Android SDK, so the object keeps no state of its own. InstallForCore is the entry point:
 * it applies the settings first, then publishes the single instance through IPlatformServices, and
 * last registers the quit steps that end the network connection, the speech worker and the storage
 * transfers.
 */
#include "net/NetServices.h"

#include "core/config/Settings.h"
#include "core/launch/QuitTeardown.h"
#include "core/log/Debuger.h"
#include "engine/audio/Microphone.h"
#include "engine/net/TlsSettings.h"
#include "net/cloud/CloudStorageMgr.h"
#include "net/platform/AndroidSDK.h"
#include "net/platform/SDKManager.h"
#include "net/platform/WindowSDK.h"
#include "net/socket/SocketMessageCenter.h"
#include "net/socket/SocketProxy.h"
#include "net/wav/WavUtility.h"
#include "net/web/WebReportUtil.h"
#ifndef QO_NO_JVM
#include "net/platform/JavaVm.h"
#endif

namespace Qolibs {

void NetServices::InitSdk() { SDKManager::Ins().Init(); }
void NetServices::AddSdkLoop() { SDKManager::Ins().AddLoopEnable(); }
engine::LuaTable NetServices::LuaSdkTable() { return SDKManager::Ins().LuaSdkTable(); }
void NetServices::ReportStep(CLIENT_REPORT_STEP step) { WebReportUtil::ReportStep(step); }
void NetServices::ReportSplashLog() { WebReportUtil::ReportSplashLog(); }
std::string NetServices::AndroidNotchInfo() { return SDKManager::Ins().AndroidNotchInfo(); }
std::string NetServices::AndroidRealMetrics() { return SDKManager::Ins().AndroidRealMetrics(); }
void NetServices::CopyText(const std::string& text) { SDKManager::Ins().Copy(text); }
std::string NetServices::PasteText() { return SDKManager::Ins().Paste(); }
std::string NetServices::GameDeltaTime() { return SDKManager::Ins().GetGameDeltaTime(); }
// Hands out the singleton's address, so the caller must not delete it.
ISDKInterface* NetServices::ChannelSdk() { return &AndroidSDK::Instance(); }

void NetServices::InstallForCore() {
    const Settings& settings = Settings::Instance();
    engine::TlsSettings::SetCaFile(settings.WebCaFile());
#ifndef QO_NO_JVM
    JavaVm::Configure({settings.AndroidClassPath(),
                       {{"qo.gameInfo", settings.AndroidGameInfo()}, {"qo.sdkInfo", settings.AndroidSdkInfo()}},
                       settings.AndroidJvmLibrary()});
#endif
    // No WAV path means no device. A file that fails to load is only logged, so the start goes on
    // without a microphone.
    if (const std::string wav = settings.MicrophoneWavFile(); !wav.empty()) {
        try {
            engine::Microphone::AddDevice("qo-microphone", settings.MicrophoneMinRate(), settings.MicrophoneMaxRate(),
                                          engine::MicrophoneFeed::FromWavFile(wav));
        } catch (const std::exception& error) {
            Debuger::Error("microphone not installed: {0}", std::string(error.what()));
        }
    }
    WavUtility::InstallAsClipReader();
    // A function-local static outlives this call, so the pointer handed to Install stays good.
    static NetServices services;
    IPlatformServices::Install(&services);
    QuitTeardown::Instance().Register("game-server connection", [] {
        // Installed() is used because having no centre at quit is normal, while getInstance()
        // would log an error. With the handlers gone, a message still queued finds no chain and is
        // dropped undecoded.
        if (SocketMessageCenter* center = SocketMessageCenter::Installed()) center->ClearAllMessageHandlers();
        SocketProxy::CloseSocket();
        // The connection's thread goes before the scene it hands messages to.
        SocketProxy::JoinClosedSocket();
    });
    QuitTeardown::Instance().Register("desktop speech worker", [] { WindowSDK::StopSpeechWorker(); });
    QuitTeardown::Instance().Register("cloud storage transfers", [] { CloudStorageMgr::WaitForTransfers(); });
}

}  // namespace Qolibs
