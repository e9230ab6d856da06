/*
 * Builds the launch's object tree in code and supplies the launch with its screen, its watched
 * update checks and its asset set-up. InstallLaunchProviders registers static provider objects,
 * and BuildLaunchScene creates the objects those providers work on. The two are tied together by
 * name: the splash and the alert box are looked up by path under "GameLaunch", so an element
 * renamed on one side only is no longer found. Progress arrives through ShowStep, which also tells
 * ScriptStart when the Lua start begins; the callbacks that may lead to that start are wrapped
 * with ScriptStart::Watch.
 */
#include "app/LaunchScene.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/launch/AlertTip.h"
#include "core/launch/ApplicationUtil.h"
#include "core/launch/Game.h"
#include "core/launch/ILaunchScreen.h"
#include "core/launch/IOtherSetting.h"
#include "app/OtherSetting.h"
#include "app/ScriptStart.h"
#include "app/VirtualClockStep.h"
#include "core/config/Settings.h"
#include "core/launch/Splash.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/NetServices.h"
#include "net/socket/SocketMessageCenter.h"
#include "net/web/HttpRequest.h"
#include "resources/ResourceServices.h"
#include "scene/ScreenResolutionUtil.h"
#include "scene/audio/AudioManager.h"
#include "scene/audio/AudioMixerMono.h"
#include "ui/UiServices.h"
#include "ui/panel/PopPanelManager.h"

namespace qoclient {
namespace {
// Both paths are relative to "GameLaunch" and must match the element names used by
// BuildLaunchScene, BuildSplash and BuildAlertTip.
constexpr const char* kAlertPath = "[UI_ROOT]/ALERT_TIP";
constexpr const char* kSplashPath = "[UI_ROOT]/SPLASH";

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}

// An interface element: a child with its layout rectangle.
engine::GameObject* Element(engine::GameObject* parent, const char* name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::GameObject* element = Child(parent, name);
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return element;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize) {
    auto* text = Element(parent, name, position, size)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    return text;
}

// Returns the button's object and hands its text component out through `label`; the text covers
// the button's full 240 x 80.
engine::GameObject* LabelledButton(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                   engine::Text*& label) {
    engine::GameObject* button = Element(parent, name, position, {240, 80});
    button->AddComponent<engine::Button>();
    label = Label(button, "Text", {0, 0}, {240, 80}, 30);
    return button;
}

// Scales with the screen from the 1920 x 1080 layout, matching its height.
void AddScreenScaler(engine::GameObject* object) {
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    // At 1 only the height counts: a screen 720 high is scaled by 720 / 1080, about 0.67, whatever
    // its width.
    scaler->SetMatchWidthOrHeight(1);
}

void BuildSplash(engine::GameObject* uiRoot) {
    // Hidden until the launch opens it; its components wake on that first activation.
    engine::GameObject* screen = Element(uiRoot, "SPLASH", {0, 0}, {1920, 1080});
    screen->SetActive(false);
    // Added while the screen is inactive, so RectRoll and TextStep are already set when the
    // component wakes.
    auto* splash = screen->AddComponent<Qolibs::Splash>();
    splash->RectRoll = Element(screen, "Roll", {0, -300}, {96, 96})->GetComponent<engine::RectTransform>();
    splash->TextStep = Label(screen, "TextStep", {0, -420}, {1200, 48}, 28);
}

void BuildAlertTip(engine::GameObject* uiRoot) {
    engine::GameObject* box = Element(uiRoot, "ALERT_TIP", {0, 0}, {900, 520});
    // Inactive before AlertTip is added, as with the splash, so that the fields below are filled
    // before it wakes.
    box->SetActive(false);
    auto* alert = box->AddComponent<Qolibs::AlertTip>();
    alert->mTextTitle = Label(box, "TextTitle", {0, 200}, {800, 60}, 36);
    alert->mTextContent = Label(box, "TextContent", {0, 40}, {800, 220}, 30);
    engine::GameObject* close = Element(box, "BtnClose", {410, 220}, {64, 64});
    close->AddComponent<engine::Button>();
    alert->mBtnClose = close;
    engine::Text* cancelLabel = nullptr;
    engine::Text* confirmLabel = nullptr;
    alert->mBtnCancel = LabelledButton(box, "BtnCancel", {-200, -180}, cancelLabel);
    alert->mBtnConfirm = LabelledButton(box, "BtnConfirm", {200, -180}, confirmLabel);
    alert->mTextCancel = cancelLabel;
    alert->mTextConfirm = confirmLabel;
}

template <class T>
T* FindUnder(engine::GameObject* root, const char* path) {
    // A null root or a path that matches nothing gives null, so callers can pass the result of
    // GameObject::Find straight in.
    engine::Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The mixer switch of "GameLaunch" goes to the installed audio manager.
void HandOverMixer() {
    Qolibs::AudioManager* audio = Qolibs::AudioManager::Instance();
    engine::GameObject* gameLaunch = engine::GameObject::Find("GameLaunch");
    // InstallManager calls this at sub-step 7 and relies on sub-step 6 having installed the
    // manager; if the manager or "GameLaunch" is absent, nothing is handed over.
    if (audio != nullptr && gameLaunch != nullptr) audio->SetMixerMono(gameLaunch->GetComponent<Qolibs::AudioMixerMono>());
}

// The mixer is editor content: the scene's mixer holds the snapshots the settings name.
void AddMixerSwitch(engine::GameObject* gameLaunch) {
    auto* mono = gameLaunch->AddComponent<Qolibs::AudioMixerMono>();
    mono->Mixer = std::make_shared<engine::AudioMixer>("GameLaunch", Qolibs::Settings::Instance().AudioSnapshots());
    // The list is read back from the mixer just made, so the switch and its mixer work from one
    // set of snapshots.
    mono->SnapshotLst = mono->Mixer->snapshots();
}

// The progress screen and the alert box of this scene, and the managers of the libraries above
// the core; the Lua start an alert's Confirm makes is watched for the client's exit status.
class LaunchScreen final : public Qolibs::ILaunchScreen {
public:
    void InitSplash(engine::GameObject* gameLaunch) override {
        // Both elements are built inactive, so they are reached by path through the transform of
        // `gameLaunch`. The instances are set before OpenVisible, which is a static call and is
        // given no object.
        Qolibs::AlertTip::SetInstance(FindUnder<Qolibs::AlertTip>(gameLaunch, kAlertPath));
        Qolibs::Splash::SetInstance(FindUnder<Qolibs::Splash>(gameLaunch, kSplashPath));
        Qolibs::Splash::OpenVisible();
    }

    void ShowStep(int index, const std::string& subStep) override {
        // Only the bare step marks an attempt: (7, "") does, (7, ".1") does not. This stands
        // before the null check so that the attempt counts even when there is no progress screen
        // to show it.
        if (index == 7 && subStep.empty()) ScriptStart::Begin();
        Qolibs::Splash* splash = Qolibs::Splash::Instance();
        if (splash == nullptr) return;
        // Must come before the log line below, which reads the label's text back and would
        // otherwise print the previous step.
        splash->SetStepIndex(index, subStep);
        // Verbose runs echo info lines, so each step shows on the console as it is reached.
        if (splash->TextStep) engine::Debug::Log(splash->TextStep->text());
    }

    void OpenAlert(const Qolibs::AlertRequest& request) override {
        Qolibs::AlertTip* alert = Qolibs::AlertTip::Instance();
        // Without an alert box the request is dropped, and neither its Cancel nor its Confirm
        // callback is run.
        if (alert == nullptr) return;
        alert->OpenVisible(request.title, request.text, request.cancelText, request.onCancel, request.confirmText,
                           ScriptStart::Watch(request.onConfirm));
    }

    void SetDebugVisible(bool visible) override { Qolibs::ApplicationUtil::SetDebugVisible(visible); }

    // Each sub-step matches at most one of these lines, and numbers outside 4 to 8 do nothing. A
    // manager is added to `launch` and registered as the instance in the same sub-step, so later
    // sub-steps can reach it through Instance().
    void InstallManager(int subStep, engine::GameObject* launch) override {
        if (subStep == 4) Qolibs::SocketMessageCenter::SetupInstance(launch->AddComponent<Qolibs::SocketMessageCenter>());
        if (subStep == 5) Qolibs::PopPanelManager::SetupInstance(launch->AddComponent<Qolibs::PopPanelManager>());
        if (subStep == 6) Qolibs::AudioManager::SetupInstance(launch->AddComponent<Qolibs::AudioManager>());
        if (subStep == 7) HandOverMixer();
        if (subStep == 8) Qolibs::HttpRequest::SetupInstance(launch->AddComponent<Qolibs::HttpRequest>());
    }
};

// The resource layer's checks; the Lua start that follows them is watched for the exit status.
class WatchedUpdateChecks final : public Qolibs::ResourceServices {
public:
    void CheckStartUpMatchSign(std::function<void()> finish) override {
        // The qualified name runs the base class's checks; an unqualified call would enter this
        // override again without end.
        ResourceServices::CheckStartUpMatchSign(ScriptStart::Watch(std::move(finish)));
    }
};

class AssetSetup final : public Qolibs::IOtherSetting {
public:
    void OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack) override {
        // Inside this class the plain name means the member, so the namespace is needed to reach
        // the free function.
        qoclient::OtherSetting(resSplitType, std::move(callBack));
    }
};

// Presses alert buttons at given frames, for whole-client tests (QOCLIENT_PRESS).
class ScheduledPress final : public engine::MonoBehaviour {
public:
    struct Press {
        std::string button;
        long frame;
    };
    // Worked off from the front in the order given, not sorted by frame. With
    // "Confirm@60,Cancel@30" Cancel waits behind Confirm, and both are pressed in the update of
    // frame 60.
    std::vector<Press> presses;

protected:
    void Update() override {
        // The comparison is >= so that a press whose frame went by before the first update still
        // happens; the loop handles all presses that are due in one update.
        while (!presses.empty() && engine::Time::frameCount() >= presses.front().frame) {
            // Copied because the erase on the next line destroys the entry, while the name is
            // still needed for the path and the log.
            const std::string name = presses.front().button;
            presses.erase(presses.begin());
            // Looked up afresh for each press: "Confirm" becomes "[UI_ROOT]/ALERT_TIP/BtnConfirm".
            // The entry is already gone from the list, so a button that is not shown at its frame
            // gets a warning and no second try.
            auto* button = FindUnder<engine::Button>(engine::GameObject::Find("GameLaunch"),
                                                     (std::string(kAlertPath) + "/Btn" + name).c_str());
            if (button != nullptr && button->Click()) {
                engine::Debug::Log("QOCLIENT_PRESS: pressed " + name);
            } else {
                engine::Debug::LogWarning("QOCLIENT_PRESS: " + name + " is not shown");
            }
        }
    }
};

void SchedulePresses() {
    const char* value = std::getenv("QOCLIENT_PRESS");
    if (value == nullptr || *value == '\0') return;
    std::vector<ScheduledPress::Press> presses;
    const std::string text = value;
    // For "Confirm@30,Cancel@60" (20 characters) the first item ends at the comma at 10 and the
    // next starts at 11; no further comma is found, so `end` becomes 20, `start` becomes 21 and
    // the loop stops. Because of <=, a trailing comma yields one last empty item, which is warned
    // about like any other item without '@'.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        const std::size_t at = item.find('@');
        if (at == std::string::npos) {
            engine::Debug::LogWarning("QOCLIENT_PRESS: expected Button@frame, got " + item);
        } else {
            // atol reads leading digits and gives 0 when there are none, so "Confirm@" is due at
            // the first update.
            presses.push_back({item.substr(0, at), std::atol(item.c_str() + at + 1)});
        }
        start = end + 1;
    }
    engine::GameObject* host = engine::GameObject::Create("[QOCLIENT_PRESS]");
    // Kept across scene loads, so that presses set for later frames are not lost with the scene.
    engine::Object::DontDestroyOnLoad(host);
    host->AddComponent<ScheduledPress>()->presses = std::move(presses);
}
}  // namespace

void InstallLaunchProviders() {
    Qolibs::ResourceServices::InstallForCore();
    // The resource layer's checks give way to the same checks with the Lua start watched.
    static WatchedUpdateChecks checks;
    // Has to follow ResourceServices::InstallForCore, whose checks it replaces. The providers in
    // this function are statics because Install receives their addresses and the launch uses them
    // after this function has returned.
    Qolibs::IUpdateChecks::Install(&checks);
    Qolibs::NetServices::InstallForCore();
    ScreenResolutionUtil::InstallForCore();
    Qolibs::UiServices::InstallForCore();
    static LaunchScreen screen;
    Qolibs::ILaunchScreen::Install(&screen);
    static AssetSetup assets;
    Qolibs::IOtherSetting::Install(&assets);
}

void BuildLaunchScene() {
    engine::GameObject* gameLaunch = engine::GameObject::Create("GameLaunch");
    engine::GameObject* uiRoot = Element(gameLaunch, "[UI_ROOT]", {0, 0}, {1920, 1080});
    uiRoot->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    AddScreenScaler(uiRoot);
    BuildSplash(uiRoot);
    BuildAlertTip(uiRoot);
    AddMixerSwitch(gameLaunch);
    // The toasts' container, over the progress screen and the alert box.
    Element(uiRoot, "MSG", {0, 0}, {1920, 1080});
    SchedulePresses();
    // Does nothing unless QOCLIENT_CLOCK_STEP is set, just as SchedulePresses does nothing without
    // QOCLIENT_PRESS.
    StartVirtualClockStep();

    engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
    Child(launch, Qolibs::ApplicationUtil::kLogViewerName)->AddComponent<engine::LogViewer>();
    AddScreenScaler(launch);
    Qolibs::Game* game = launch->AddComponent<Qolibs::Game>();
    const Qolibs::Settings& settings = Qolibs::Settings::Instance();
    // The settings are copied onto the component once, here. InitAssetLoader reads IsLoadAB and
    // UsePlatform from the component and turns to Settings only when there is no Game instance.
    game->TestReleaseModel = settings.TestReleaseModel();
    game->IsLoadAB = settings.IsLoadAB();
    // The cast does not check the number; PlatformFolder answers a value outside the enumeration
    // with a plain "/".
    game->UsePlatform = static_cast<Qolibs::Game::GamePlatform>(settings.UsePlatform());
    game->IsRunUpdate = settings.IsRunUpdate();
    game->DefaultLanguage = settings.DefaultLanguage();
    game->RealTimeUpdateCanvasSize = settings.RealTimeUpdateCanvasSize();
}

}  // namespace qoclient
