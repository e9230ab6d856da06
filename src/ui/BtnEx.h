#pragma once
// Button feedback for object templates: script events for press, release, enter, exit, click
// and long press, press feedback (the button shrinks by scaleSize, or every image under it takes
// pressColor), and a grayed look (texts in TextGrayedColor, images on the grey material). The
// click comes with the release: on a mobile platform always, on a desktop only while the pointer
// is still inside. A long press comes at most once per press, once it has lasted
// LongPressStandardTime of scaled time, and does not cancel the click. The scale feedback keeps
// the scale at the press and gives it back at the release. The images to darken are collected
// once; the texts and images to gray are collected when a list is missing and again after
// ClearBtnGrayData; the walks visit the object, then each child in child order, inactive ones
// too. Events are made on first read and live as long as the button. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIEvent.h"
#include "ui/BtnExImageColor.h"
#include "ui/BtnExTextColor.h"
#include "ui/BtnTweenType.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class BtnEx final : public engine::MonoBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerEnterHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<BtnEx>& Fields();
    using Event = engine::UIEvent<>;

    Event& onDown() { return Lazy(mPointerDownEvent); }
    Event& OnUp() { return Lazy(mPointerUpEvent); }
    Event& OnEnter() { return Lazy(mPointerEnterEvent); }
    Event& OnExit() { return Lazy(mPointerExitEvent); }
    Event& OnClick() { return Lazy(mPointerClickEvent); }
    Event& OnLongPress() { return Lazy(mPointerLongPressEvent); }

    bool Grayed() const { return IsGrayed; }
    void SetGrayed(bool grayed);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    void SetBtnNormalToGrayed();
    void SetBtnGrayedToNormal();
    void ClearBtnGrayData();

    bool LongPressEnable = false;
    float LongPressStandardTime = 0;
    bool GrayedEnable = false;
    bool IsGrayed = false;
    engine::Color TextGrayedColor{0.5f, 0.5f, 0.5f, 1};
    bool TweenEnable = false;
    BtnTweenType tweenType = BtnTweenType::Scale;
    float scaleSize = 0.9f;
    engine::Color pressColor{0.5f, 0.5f, 0.5f, 1};
    bool SoundEnable = false;
    int soundID = 0;
    int soundVolume = 0;

protected:
    void Update() override;

private:
    static Event& Lazy(std::unique_ptr<Event>& event) {
        if (!event) event = std::make_unique<Event>();
        return *event;
    }
    static void Raise(const std::unique_ptr<Event>& event) {
        if (event) event->Invoke();
    }
    void CollectGrayed();
    void CollectDarken();
    void SetBtnNormToDarken();
    void SetBtnDarkenToNormal();

    std::unique_ptr<Event> mPointerDownEvent;
    std::unique_ptr<Event> mPointerUpEvent;
    std::unique_ptr<Event> mPointerEnterEvent;
    std::unique_ptr<Event> mPointerExitEvent;
    std::unique_ptr<Event> mPointerClickEvent;
    std::unique_ptr<Event> mPointerLongPressEvent;
    bool mIsInTransformArea = true;
    float mHasLongPressTime = 0;
    bool mIsStartPress = false;
    std::optional<std::vector<BtnExTextColor>> mGrayedTextList;
    std::optional<std::vector<engine::Weak<engine::Image>>> mGrayedImageList;
    std::optional<std::vector<BtnExImageColor>> mDarkenImageList;
    std::optional<engine::Vector3> mScaleBeforePress;
};

}  // namespace Qolibs
