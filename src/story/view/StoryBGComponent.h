#pragma once
// The story view on a story scene's background: it fits the background to its render camera at
// creation, shakes it around its fitted place while shaking is on, keeps the character object at
// each stage position (what the story player finds characters by), sets their brightness and
// transparency, starts paragraphs for the scripts and, while enabled, forwards the story bus's
// audio, animation and list events to the callbacks the scripts set (an error a callback raises
// is logged and the story goes on). Shaking, once on, stays on: SetStart(false, 0) is the way to
// stop it. Placed by content; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "story/view/PositionObjects.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class StoryBGComponent final : public engine::MonoBehaviour {
public:
    enum class AdaptState : std::int32_t { Full = 0, Height = 1, Weight = 2, Clamp = 3 };
    using ListCall = std::function<void(std::vector<std::string>)>;
    using StartCall = std::function<void(int, std::string, int)>;
    using PairCall = std::function<void(int, std::string)>;

    ListCall customListStartEvent;
    ListCall customListEndEvent;
    StartCall customStartEvent;
    PairCall customEndEvent;
    PairCall playAniEvent;
    AdaptState state = AdaptState::Height;
    engine::Weak<engine::Camera> renderCamera;
    float texHeight = 880;
    float texWeight = 2048;
    PositionObjects objectDic;
    engine::Vector3 originPosition{0, 0, 0};
    bool isEnable = false;
    float shake = 0.05f;
    std::int32_t timeCount = 1;

    static const engine::FieldTable<StoryBGComponent>& Fields();

    // Plays paragraph number `id` (from 1) of section `storyId`.
    void StartPlayTimeLine(int storyId, int id);
    void ClickedTheSkipButton_LuaCall(int seqID, int paragraghID);
    void SetSartListEvent(ListCall startEvevt) { customListStartEvent = std::move(startEvevt); }
    void SetEndListEvnet(ListCall endEvent) { customListEndEvent = std::move(endEvent); }
    void SetSartEvent(StartCall call) { customStartEvent = std::move(call); }
    void SetEndEvnet(PairCall call) { customEndEvent = std::move(call); }
    void SetPlayAniEvent(PairCall call) { playAniEvent = std::move(call); }
    void SetObjectDic(int posIndex, engine::GameObject* obj) { objectDic.Set(posIndex, obj); }
    const PositionObjects& GetObjectDic() const { return objectDic; }
    void UpdateModelToPower(int posIndex, float value);
    void StartShowFunction(int posIndex, float value);
    void SetStart(bool isStart, float amplitude);
    // Fits the background to the render camera by `state`; without a camera it warns and stays.
    void SetAdapt();
    float GetX() const;
    float GetY() const;
    float GetZ() const { return originPosition.z; }

    void CustomEventStart(int eventType, const std::string& audioPath, int cycle);
    void CustomEventEnd(int eventType, const std::string& audioPath);
    void CustomLoadAniLink(int pos, const std::string& name);
    void CustomListEventStart(const std::vector<std::string>& dataParams);
    void CustomListEventEnd(const std::vector<std::string>& dataParams);

protected:
    void Awake() override { SetAdapt(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Amplitude() const { return shake * static_cast<float>(timeCount); }
    std::vector<std::function<void()>> mUnsubscribes;
};

}  // namespace Qolibs
