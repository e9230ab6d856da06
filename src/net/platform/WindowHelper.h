#pragma once
// Helpers of the desktop implementation: the message handler it answers through, the GUI text
// editor that carries clipboard copy and paste, the microphone checks, and the browser views,
// which the desktop does not show. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/imgui/TextEditor.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Qolibs {

class SDKMsgHandler;

class WindowHelper {
public:
    // The scene library's search of a hierarchy by name (GoUtil.FindNameInChilds), installed at
    // start-up because the platform layer sits below the scene library.
    using NameSearch = engine::Transform* (*)(engine::Transform* trans, std::string_view name);
    static void InstallNameSearch(NameSearch search);

    // The handler on the first "SDKMsg" under "[LAUNCH]"; looked up again once the cached one
    // is destroyed. nullptr when there is none, or before a search is installed.
    static SDKMsgHandler* SdkMsgHandler();

    // Created on first use.
    static engine::TextEditor& SdkTextEditor();

    // The first microphone whose rates are all one, or whose range holds targetSampleRate; its
    // name goes to microphoneDeviceName ("" and false when there is none).
    static bool CheckMicrophoneDevice(int targetSampleRate, std::string& microphoneDeviceName);
    // The loudness of the last 128 samples recorded, 0 to 100; 0 while the device does not record.
    static int GetMicrophoneVolume(const engine::AudioClip& audioClip, const std::string& microphoneDeviceName);

    static engine::GameObject* OpenBrowser(const std::string& key, engine::Transform* parent, float x = 0, float y = 0,
                                           float width = 0, float height = 0);
    // A view by address: the desktop shows none, so it does nothing.
    static void OpenBrowser(const std::string& key, const std::string& url, engine::Transform* parent, float x = 0,
                            float y = 0, float width = 0, float height = 0);
    static void CloseBrowser(const std::string& key);
};

}  // namespace Qolibs
