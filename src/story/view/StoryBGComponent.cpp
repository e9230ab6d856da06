/*
 * Fits a textured object to a camera's view, jitters it around the fitted place and relays story
 * bus events to callbacks. SetAdapt writes the scale and records the rest position in
 * originPosition, which the shake and SetStart then read, so it has to run before shaking starts.
 * SetStart sets the strength and turns the shake on, after which Update writes a new position each
 * frame. OnEnable and OnDisable bracket the bus subscriptions, whose handlers pass their arguments
 * on through StoryForward::Call.
 */
#include "story/view/StoryBGComponent.h"

#include <cmath>
#include <numbers>

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "story/bus/EStoryEvent.h"
#include "story/player/PlayTimeLineEventCtr.h"
#include "story/view/CharacterLooks.h"
#include "story/view/StoryForward.h"

namespace Qolibs {

using EStory::EStoryEvent;

void StoryBGComponent::StartPlayTimeLine(int storyId, int id) { EStory::PlayTimeLineEventCtr::Play_RunTime(storyId, id); }

void StoryBGComponent::ClickedTheSkipButton_LuaCall(int seqID, int paragraghID) {
    EStoryEvent::clickedTheSkipButton_LuaCall().Invoke(seqID, paragraghID);
}

void StoryBGComponent::UpdateModelToPower(int posIndex, float value) { CharacterLooks::SetPower(objectDic.Get(posIndex), value); }

void StoryBGComponent::StartShowFunction(int posIndex, float value) {
    CharacterLooks::SetTransparency(objectDic.Get(posIndex), value);
}

// With isStart false the flag is left as it is, so a running shake goes on writing positions; an
// amplitude of 0 makes each of them equal originPosition. The amplitude is stored in both cases,
// so a call with true also changes the strength of a running shake.
void StoryBGComponent::SetStart(bool isStart, float amplitude) {
    shake = amplitude;
    if (isStart)
        isEnable = true;
    else
        transform().SetLocalPosition(originPosition);
}

void StoryBGComponent::SetAdapt() {
    engine::Camera* camera = renderCamera.get();
    if (camera == nullptr) {
        engine::Debug::LogWarning("StoryBGComponent on " + gameObject()->name() + " has no render camera to fit to");
        return;
    }
    // a and b are half the height and half the width of the view at the object's distance;
    // dividing by 360 halves the vertical angle and turns degrees into radians in one step. A fov
    // of 60, a distance of 10 and an aspect of 16:9 give a = 5.77 and b = 10.26.
    const double d = engine::Vector3::Distance(transform().position(), camera->transform().position());
    const double fov = camera->fieldOfView();
    double a = std::tan(fov * std::numbers::pi / 360) * d;
    const double h = std::atan(std::tan(fov * std::numbers::pi / 180 * 0.5) * camera->aspect());
    double b = std::tan(h) * d;
    switch (state) {
        case AdaptState::Full: break;
        case AdaptState::Height: b = a * texWeight / texHeight; break;
        case AdaptState::Weight: a = b * texHeight / texWeight; break;
        // Enlarges whichever axis is short, so the picture covers the view and keeps its ratio.
        // With a = 5.77 and a 2048 by 880 texture, w is 13.44: a b of 10.26 is raised to 13.44,
        // while a b of 14.43 stays and a becomes 6.20.
        case AdaptState::Clamp: {
            const double w = a * texWeight / texHeight;
            if (b < w)
                b = w;
            else
                a = b * texHeight / texWeight;
            break;
        }
    }
    // The 2 turns half extents into full ones; the 1.2 adds a fifth to the fitted size, which
    // leaves a margin for the shake to move in.
    transform().SetLocalScale({static_cast<float>(2 * b * 1.2), static_cast<float>(2 * a * 1.2), 1});
    const engine::Vector3 own = transform().localPosition();
    originPosition = {own.x, camera->transform().localPosition().y, own.z};
    transform().SetLocalPosition(originPosition);
}

// The offset starts from originPosition, not from the current position, so offsets do not add up
// over frames. With the default shake of 0.05 and timeCount of 1 it stays within 0.05 either way.
float StoryBGComponent::GetX() const { return originPosition.x + engine::Random::Range(-Amplitude(), Amplitude()); }
float StoryBGComponent::GetY() const { return originPosition.y + engine::Random::Range(-Amplitude(), Amplitude()); }

void StoryBGComponent::Update() {
    if (!isEnable) return;
    const float x = GetX();
    const float y = GetY();
    transform().SetLocalPosition({x, y, GetZ()});
}

void StoryBGComponent::CustomEventStart(int eventType, const std::string& audioPath, int cycle) {
    StoryForward::Call(customStartEvent, eventType, audioPath, cycle);
}
void StoryBGComponent::CustomEventEnd(int eventType, const std::string& audioPath) {
    StoryForward::Call(customEndEvent, eventType, audioPath);
}
void StoryBGComponent::CustomLoadAniLink(int pos, const std::string& name) { StoryForward::Call(playAniEvent, pos, name); }
void StoryBGComponent::CustomListEventStart(const std::vector<std::string>& dataParams) {
    StoryForward::Call(customListStartEvent, dataParams);
}
void StoryBGComponent::CustomListEventEnd(const std::vector<std::string>& dataParams) {
    StoryForward::Call(customListEndEvent, dataParams);
}

void StoryBGComponent::OnEnable() {
    const engine::Weak<StoryBGComponent> self(this);
    // Each enable needs its disable first: the assignment replaces the list, and a remover dropped
    // without being run would leave its subscription on the bus.
    mUnsubscribes = {
        StoryForward::Subscribe(EStoryEvent::plotEventWillBePlayed(), self, &StoryBGComponent::CustomEventStart),
        StoryForward::Subscribe(EStoryEvent::plotEventFinished(), self, &StoryBGComponent::CustomEventEnd),
        StoryForward::Subscribe(EStoryEvent::animationWillBePlayed(), self, &StoryBGComponent::CustomLoadAniLink),
        StoryForward::Subscribe(EStoryEvent::listEventWillBePlayed(), self, &StoryBGComponent::CustomListEventStart),
        StoryForward::Subscribe(EStoryEvent::listEventFinished(), self, &StoryBGComponent::CustomListEventEnd),
    };
}

void StoryBGComponent::OnDisable() {
    for (const auto& unsubscribe : mUnsubscribes) unsubscribe();
    mUnsubscribes.clear();
}

const engine::FieldTable<StoryBGComponent>& StoryBGComponent::Fields() {
    static const auto table = engine::FieldTable<StoryBGComponent>()
                                  .Value("state", &StoryBGComponent::state)
                                  .Reference("renderCamera", &StoryBGComponent::renderCamera)
                                  .Value("texHeight", &StoryBGComponent::texHeight)
                                  .Value("texWeight", &StoryBGComponent::texWeight)
                                  .Value("originPosition", &StoryBGComponent::originPosition)
                                  .Value("isEnable", &StoryBGComponent::isEnable)
                                  .Value("shake", &StoryBGComponent::shake)
                                  .Value("timeCount", &StoryBGComponent::timeCount);
    return table;
}

}  // namespace Qolibs
