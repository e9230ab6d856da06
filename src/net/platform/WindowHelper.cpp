/*
 * Keeps the objects the desktop platform layer shares and chooses and measures microphones. The
 * message handler is found through the installed search function and held weakly, so this code
 * does not keep it alive. CheckMicrophoneDevice settles the device name that GetMicrophoneVolume
 * is later given.
 */
#include "net/platform/WindowHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/launch/BrowserMgr.h"
#include "engine/audio/Microphone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "net/platform/SDKMsgHandler.h"

namespace Qolibs {
namespace {
engine::Weak<SDKMsgHandler> gSdkMsgHandler;
WindowHelper::NameSearch gNameSearch = nullptr;
}  // namespace

void WindowHelper::InstallNameSearch(NameSearch search) { gNameSearch = search; }

// A failed search is not remembered: while the cached handler is null, each call searches again,
// so one that appears later is still found.
SDKMsgHandler* WindowHelper::SdkMsgHandler() {
    if (gSdkMsgHandler.get() == nullptr && gNameSearch != nullptr) {
        engine::GameObject* launch = engine::GameObject::Find("[LAUNCH]");
        engine::Transform* found = launch != nullptr ? gNameSearch(&launch->transform(), "SDKMsg") : nullptr;
        gSdkMsgHandler = engine::Weak<SDKMsgHandler>(found != nullptr ? found->gameObject()->GetComponent<SDKMsgHandler>()
                                                                       : nullptr);
    }
    return gSdkMsgHandler.get();
}

engine::TextEditor& WindowHelper::SdkTextEditor() {
    static engine::TextEditor editor;
    return editor;
}

bool WindowHelper::CheckMicrophoneDevice(int targetSampleRate, std::string& microphoneDeviceName) {
    for (const std::string& device : engine::Microphone::devices()) {
        microphoneDeviceName = device;
        int minFreq = 0;
        int maxFreq = 0;
        engine::Microphone::GetDeviceCaps(device, minFreq, maxFreq);
        // Equal limits pass whatever the target is. Otherwise 16000 passes for 8000 to 48000 and
        // fails for 44100 to 48000.
        if (minFreq == maxFreq || (minFreq <= targetSampleRate && targetSampleRate <= maxFreq)) return true;
    }
    // The loop has left the last refused device's name here.
    microphoneDeviceName.clear();
    return false;
}

int WindowHelper::GetMicrophoneVolume(const engine::AudioClip& audioClip, const std::string& microphoneDeviceName) {
    constexpr int kWindow = 128;
    if (!engine::Microphone::IsRecording(microphoneDeviceName)) return 0;
    // At position 1000 the window starts at 873; below 127 there is no full window yet, and the
    // volume is 0.
    const int offset = engine::Microphone::GetPosition(microphoneDeviceName) - (kWindow - 1);
    if (offset < 0) return 0;
    std::vector<float> samples(kWindow);
    audioClip.GetData(samples, offset);
    float loudest = 0;
    // Only positive samples can raise the peak; 0.253 becomes 26, as ceil rounds up.
    for (float sample : samples) loudest = std::max(loudest, sample);
    return static_cast<int>(std::ceil(loudest * 100.0f));
}

engine::GameObject* WindowHelper::OpenBrowser(const std::string& key, engine::Transform* parent, float x, float y,
                                              float width, float height) {
    return BrowserMgr::Instance()->OpenView(key, parent != nullptr ? parent->gameObject() : nullptr, x, y, width, height);
}

void WindowHelper::OpenBrowser(const std::string&, const std::string&, engine::Transform*, float, float, float, float) {}

void WindowHelper::CloseBrowser(const std::string& key) { BrowserMgr::Instance()->CloseView(key); }

}  // namespace Qolibs
