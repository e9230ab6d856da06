/*
 * Tests derive from the fixture here, put section text under a SeqID through `sections`, build
 * characters with `Character`, and then advance frames until the paragraph reaches the tick they
 * care about. What played is read back in two ways: `BusRecord` turns bus events into text lines,
 * and `Playing` and `Fading` look directly at an animator layer. The bus, the resource cache, the
 * clip loader and the animation layers are shared by the whole program, so each piece undoes its
 * own registration at the end. `SetUp` must run before a character is made, because the body clips
 * come from the loader it installs.
 */
#pragma once
// A story stage for the player tests: section files through the resource cache, a story view with
// characters at stage positions, each character a real AnimatCtrl over a four-layer controller
// (body, eyes, mouth, blush) whose body states load their clips on demand, a record of every bus
// event in order, and frames run until the paragraph timeline has delivered a given tick.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/text/TextForm.h"
#include "scene/AnimatCtrl.h"
#include "scene/MemoryLoader.h"
#include "story/bus/EStoryEvent.h"
#include "story/player/PlayDialogModelEventAnimation.h"
#include "story/player/PlayDialogModelEventCtr.h"
#include "story/player/PlayTimeLineEventCtr.h"
#include "story/support/StorySections.h"
#include "story/view/StoryBGComponent.h"

namespace qotest {

// Every bus event as one line ("dialogModeWillBePlayed 1011 0"), in order, while it lives.
class BusRecord {
public:
    // Each subscription captures `this`, so the record must stay at one address for its whole
    // life, which is why copying is deleted. The strings given here become the first word of each
    // line and are what tests compare against.
    BusRecord() {
        using E = EStory::EStoryEvent;
        Pair(E::playDialogsEvent(), "playDialogsEvent");
        Pair(E::dialogModeWillBePlayed(), "dialogModeWillBePlayed");
        Pair(E::dialogModeFinished(), "dialogModeFinished");
        Pair(E::clickedTheSkipButton_LuaCall(), "clickedTheSkipButton_LuaCall");
        One(E::plotSectionWillBePlayed(), "plotSectionWillBePlayed");
        One(E::plotSectionFinished(), "plotSectionFinished");
        Page(E::plotSectionPlayPrepare(), "plotSectionPlayPrepare");
        Page(E::plotSectionReadyToPlay(), "plotSectionReadyToPlay");
        // This event hands over an int, a string and another int, a shape none of the helpers
        // below takes, so it is subscribed in place.
        Hold(E::plotEventWillBePlayed(), E::plotEventWillBePlayed().Subscribe([this](int t, const std::string& p, int c) {
            Add("plotEventWillBePlayed " + std::to_string(t) + " " + p + " " + std::to_string(c));
        }));
        Text(E::plotEventFinished(), "plotEventFinished");
        Text(E::animationWillBePlayed(), "animationWillBePlayed");
        Text(E::animationFinished(), "animationFinished");
        List(E::listEventWillBePlayed(), "listEventWillBePlayed");
        List(E::listEventFinished(), "listEventFinished");
    }
    ~BusRecord() {
        for (auto& remove : mRemoves) remove();
    }
    BusRecord(const BusRecord&) = delete;
    BusRecord& operator=(const BusRecord&) = delete;

    // Swapping leaves the record empty, so a second call returns just the events that arrived
    // after the first.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
    // The lines that start with `name`.
    std::vector<std::string> Of(const std::string& name) const {
        // This is a plain prefix test that leaves the record as it is. "dialogMode" finds both the
        // WillBePlayed and the Finished lines, and "plotSectionFinished 1" also finds
        // "plotSectionFinished 10".
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.rfind(name, 0) == 0) found.push_back(line);
        }
        return found;
    }
    void Add(std::string line) { lines.push_back(std::move(line)); }

    std::vector<std::string> lines;

private:
    // Pairs a subscription with the closure that ends it. The event is kept by reference and has
    // to outlive the record; the token is kept by value.
    template <class E>
    void Hold(E& event, typename E::Token token) {
        mRemoves.push_back([&event, token] { event.Unsubscribe(token); });
    }
    // The handler copies `name`, since the parameter is gone by the time an event fires.
    void Pair(EStory::EStoryEvent::SeqParagraph& e, std::string name) {
        Hold(e, e.Subscribe([this, name](int a, int b) { Add(name + " " + std::to_string(a) + " " + std::to_string(b)); }));
    }
    void One(EStory::EStoryEvent::Seq& e, std::string name) {
        Hold(e, e.Subscribe([this, name](int a) { Add(name + " " + std::to_string(a)); }));
    }
    // A null page is written as "none", so a test can tell it from a page whose SeqID is 0.
    void Page(EStory::EStoryEvent::Section& e, std::string name) {
        Hold(e, e.Subscribe([this, name](const EStory::DialogPagePtr& page) {
            Add(name + " " + (page ? std::to_string(page->SeqID) : std::string("none")));
        }));
    }
    // A template, so it accepts any event type whose handler receives an int and a string.
    template <class E>
    void Text(E& e, std::string name) {
        Hold(e, e.Subscribe([this, name](int a, const std::string& b) { Add(name + " " + std::to_string(a) + " " + b); }));
    }
    // An empty list gives the bare name with no trailing space. Items are joined by single spaces,
    // so an item that contains a space reads like two.
    void List(EStory::EStoryEvent::ListEvent& e, std::string name) {
        Hold(e, e.Subscribe([this, name](const std::vector<std::string>& items) {
            std::string line = name;
            for (const auto& item : items) line += " " + item;
            Add(line);
        }));
    }
    std::vector<std::function<void()>> mRemoves;
};

class StoryStage : public engine::testing::SceneFixture {
protected:
    // These names drive both the clips stored in `SetUp` and the dynamic clips set in `Character`.
    // A new body state also needs an entry in the controller's JSON and in `StateNames`.
    static constexpr const char* kBodyStates[] = {"showidle", "wave", "bow", "run"};

    void SetUp() override {
        SceneFixture::SetUp();
        // `ResLoader` is static and `clips` dies with this fixture, so the earlier pointer is kept
        // for `TearDown` to put back; otherwise the next user would be left with a dangling
        // loader.
        mPreviousLoader = Qolibs::AnimatCtrl::ResLoader;
        Qolibs::AnimatCtrl::ResLoader = &clips;
        for (const char* name : kBodyStates) {
            // The key, for example "story/wave.anim", must match the path `Character` gives for
            // the same state, or the clip would not be found on demand.
            clips.assets[std::string("story/") + name + ".anim"] = std::make_shared<engine::AnimationClip>(name, 1.0f, 30.0f, true);
        }
        ResetStage();
    }
    // An empty scene with a fresh story view, and no animation players left on any layer.
    void ResetStage() {
        // A test may call this midway to start over. Pointers it got earlier from `Character` or
        // `view` must not be used afterwards.
        engine::Scene::DestroyAll();
        EStory::PlayDialogModelEventAnimation::CleanLayers();
        view = engine::GameObject::Create("StoryBG")->AddComponent<Qolibs::StoryBGComponent>();
    }
    void TearDown() override {
        // The scene goes first, while `clips` is still the installed loader, and the loader is
        // swapped back last.
        SceneFixture::TearDown();
        EStory::PlayDialogModelEventAnimation::CleanLayers();
        Qolibs::AnimatCtrl::ResLoader = mPreviousLoader;
    }

    // A started character named `name`, at stage position `position` of the view (none for -1).
    Qolibs::AnimatCtrl* Character(const std::string& name, int position) {
        auto* object = engine::GameObject::Create(name);
        // The object stays inactive while it is put together, so its components start with the
        // controller and the clip names already in place.
        object->SetActive(false);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(Controller());
        auto* ctrl = object->AddComponent<Qolibs::AnimatCtrl>();
        // The handle comes from the animator rather than from a second `Controller()` call, which
        // would parse another, separate controller.
        ctrl->m_animatorController = animator->controllerHandle();
        for (const char* state : kBodyStates) {
            ctrl->SetDynamicClipName(state, engine::Animator::StringToHash(state), state, std::string("story/") + state + ".anim");
        }
        object->SetActive(true);
        // Any negative position leaves the character off the stage, not just -1.
        if (position >= 0) view->SetObjectDic(position, object);
        // One frame lets the new components start before the caller uses them. It advances the
        // rest of the scene too, including a timeline that is already running.
        RunFrames(1);
        return ctrl;
    }

    // The state a layer plays, or fades into while it fades.
    static std::string Playing(Qolibs::AnimatCtrl* ctrl, int layer) {
        // Layers count from 0 in the order of the controller's JSON: body, eyes, mouth, blush.
        // During a fade the next state is the one reported, so a test sees the target as soon as
        // the fade begins.
        const engine::Animator& animator = *ctrl->GetAnimation();
        const int hash = animator.IsInTransition(layer) ? animator.GetNextAnimatorStateInfo(layer).shortNameHash
                                                        : animator.GetCurrentAnimatorStateInfo(layer).shortNameHash;
        // The animator gives just a hash, so the known names are hashed until one matches. A state
        // absent from `StateNames` comes back as "?".
        for (const auto& name : StateNames()) {
            if (engine::Animator::StringToHash(name) == hash) return name;
        }
        return "?";
    }
    static bool Fading(Qolibs::AnimatCtrl* ctrl, int layer) { return ctrl->GetAnimation()->IsInTransition(layer); }

    static EStory::PlayDialogModelEventCtr* Timeline() {
        return engine::Object::FindObjectOfType<EStory::PlayDialogModelEventCtr>();
    }
    // Frames until the timeline has delivered tick `tick` (or the paragraph ended); false after
    // far more frames than a tick takes.
    static bool RunThroughTick(int tick) {
        // The check comes before the frame, so a tick already delivered costs no frames. With no
        // timeline playing the result is true at once, so playback must have begun before this is
        // called. The limit is 3600 frames.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // The timeline is looked up again on each pass, because a frame may have destroyed or
            // replaced it.
            const auto* timeline = Timeline();
            // The counter has to move past the tick: for tick 5 the wait ends when it reads 6 or
            // more.
            if (timeline == nullptr || !timeline->IsPlaying() || timeline->m_curentTiming > tick) return true;
            RunFrames(1);
        }
        return false;
    }
    // The tick asked for is 1073741824, far beyond any test paragraph, so in practice true means
    // the timeline stopped and false means it was still playing at the frame limit.
    static bool RunToEnd() { return RunThroughTick(1 << 30); }

    // A one-paragraph section with these characters ("id:position") and tracks (JSON arrays of events).
    static std::string Section(int seqID, int totalTime, const std::vector<std::string>& characters,
                               const std::vector<std::string>& tracks) {
        // The text is pasted together with no escaping, so ids must not hold quotes or
        // backslashes. The result suits `sections.Text` with the same `seqID`.
        std::string json = R"({"CDialogPage": {"SeqID": )" + std::to_string(seqID) +
                           R"(, "AllDialogModels": [{"UniqueID": 1, "TotalTime": )" + std::to_string(totalTime) +
                           R"(, "AllCharactors": [)";
        // "hero:2" becomes CharactorID "hero" and ChaLocation 2. The colon is required, and what
        // follows it is written without quotes, so it must be a number.
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const auto colon = characters[i].find(':');
            json += (i ? ", " : "") + std::string(R"({"CharactorID": ")") + characters[i].substr(0, colon) +
                    R"(", "ChaLocation": )" + characters[i].substr(colon + 1) + "}";
        }
        json += R"(], "AllTracks": [)";
        // Each track must already be a whole array, such as "[" + Anim(...) + "]".
        for (std::size_t i = 0; i < tracks.size(); ++i) json += (i ? ", " : "") + std::string(R"({"AllEvents": )") + tracks[i] + "}";
        return json + "]}]}}";
    }
    // One animation event as JSON.
    static std::string Anim(const std::string& target, const std::string& clip, int start, int end, int priority = 0,
                            double fade = 0) {
        // Times are written as given, with no check that the end follows the start.
        return R"({"Type": 2, "StartTime": )" + std::to_string(start) + R"(, "EndTime": )" + std::to_string(end) +
               R"(, "AnimationData": {"AnimationTarget": ")" + target + R"(", "AnimationClipID": ")" + clip +
               R"(", "Priority": )" + std::to_string(priority) + R"(, "FadeTime": )" + engine::TextForm::Of(fade) + "}}";
    }

    StorySections sections;
    Qolibs::testing::MemoryLoader clips;
    Qolibs::StoryBGComponent* view = nullptr;

private:
    // Has to list each state name used in the controller's JSON. "showidle" appears once although
    // both the body and blush layers use it.
    static const std::vector<std::string>& StateNames() {
        static const std::vector<std::string> names{"showidle", "wave",     "bow",    "run",     "0_eye",  "eye_close",
                                                    "eye_smile", "0_mouth", "talk_mouth", "a_mouth", "blush_1"};
        return names;
    }
    // Each call parses a fresh controller, so characters do not share one.
    static std::shared_ptr<engine::AnimatorController> Controller() {
        return engine::AnimatorController::FromJson("story.controller", R"({
          "clips": [{"name": "showidle", "length": 1, "loop": true}, {"name": "wave", "length": 1, "loop": true},
                    {"name": "bow", "length": 1, "loop": true}, {"name": "run", "length": 1, "loop": true},
                    {"name": "0_eye", "length": 1, "loop": true}, {"name": "eye_close", "length": 1, "loop": true},
                    {"name": "eye_smile", "length": 1, "loop": true}, {"name": "0_mouth", "length": 1, "loop": true},
                    {"name": "talk_mouth", "length": 1, "loop": true}, {"name": "a_mouth", "length": 1, "loop": true},
                    {"name": "blush_1", "length": 1, "loop": true}],
          "layers": [
            {"name": "Body", "defaultState": "showidle", "states": [{"name": "showidle", "clip": "showidle"},
              {"name": "wave", "clip": "wave"}, {"name": "bow", "clip": "bow"}, {"name": "run", "clip": "run"}]},
            {"name": "Eye", "defaultState": "0_eye", "states": [{"name": "0_eye", "clip": "0_eye"},
              {"name": "eye_close", "clip": "eye_close"}, {"name": "eye_smile", "clip": "eye_smile"}]},
            {"name": "Mouth", "defaultState": "0_mouth", "states": [{"name": "0_mouth", "clip": "0_mouth"},
              {"name": "talk_mouth", "clip": "talk_mouth"}, {"name": "a_mouth", "clip": "a_mouth"}]},
            {"name": "Blush", "defaultState": "showidle", "states": [{"name": "showidle", "clip": "showidle"},
              {"name": "blush_1", "clip": "blush_1"}]}]})");
    }
    IALoader* mPreviousLoader = nullptr;
};

}  // namespace qotest
