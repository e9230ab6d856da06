#include "ui/BtnEx.h"

#include <functional>

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/MatUtil.h"

namespace Qolibs {
namespace {

// The object, then each child in child order, inactive ones too.
void PreOrder(engine::Transform& node, const std::function<void(engine::GameObject&)>& visit) {
    visit(*node.gameObject());
    for (int i = 0; i < node.childCount(); ++i) PreOrder(*node.GetChild(i), visit);
}

}  // namespace

void BtnEx::SetGrayed(bool grayed) {
    IsGrayed = grayed;
    if (grayed) {
        SetBtnNormalToGrayed();
    } else {
        SetBtnGrayedToNormal();
    }
}

void BtnEx::OnPointerDown(engine::PointerEventData&) {
    Raise(mPointerDownEvent);
    if (LongPressEnable) {
        mIsStartPress = true;
        mHasLongPressTime = 0;
    }
    if (tweenType == BtnTweenType::Darken && !IsGrayed) {
        SetBtnNormToDarken();
    } else if (tweenType == BtnTweenType::Scale) {
        // A second press keeps the scale of the first, so nothing drifts.
        if (!mScaleBeforePress) mScaleBeforePress = transform().localScale();
        transform().SetLocalScale(*mScaleBeforePress * scaleSize);
    }
    if (soundID != 0) Debuger::Error("处理音效逻辑");
}

void BtnEx::OnPointerUp(engine::PointerEventData&) {
    Raise(mPointerUpEvent);
    if (engine::Application::isMobilePlatform() || mIsInTransformArea) Raise(mPointerClickEvent);
    if (LongPressEnable) mIsStartPress = false;
    if (tweenType == BtnTweenType::Darken && !IsGrayed) {
        SetBtnDarkenToNormal();
    } else if (tweenType == BtnTweenType::Scale && mScaleBeforePress) {
        transform().SetLocalScale(*mScaleBeforePress);
        mScaleBeforePress.reset();
    }
}

void BtnEx::OnPointerEnter(engine::PointerEventData&) {
    mIsInTransformArea = true;
    Raise(mPointerEnterEvent);
}

void BtnEx::OnPointerExit(engine::PointerEventData&) {
    mIsInTransformArea = false;
    Raise(mPointerExitEvent);
    mIsStartPress = false;
}

void BtnEx::Update() {
    if (!LongPressEnable || !mIsStartPress) return;
    mHasLongPressTime += engine::Time::deltaTime();
    if (mHasLongPressTime < LongPressStandardTime) return;
    mHasLongPressTime = 0;
    mIsStartPress = false;
    Raise(mPointerLongPressEvent);
}

void BtnEx::CollectGrayed() {
    if (mGrayedTextList && mGrayedImageList) return;
    mGrayedTextList.emplace();
    mGrayedImageList.emplace();
    PreOrder(transform(), [this](engine::GameObject& object) {
        for (engine::Text* text : object.GetComponents<engine::Text>())
            mGrayedTextList->emplace_back(text, text->color(), TextGrayedColor);
        for (engine::Image* image : object.GetComponents<engine::Image>()) mGrayedImageList->emplace_back(image);
    });
}

void BtnEx::SetBtnNormalToGrayed() {
    CollectGrayed();
    for (const BtnExTextColor& text : *mGrayedTextList) text.SetGradyed();
    for (const engine::Weak<engine::Image>& image : *mGrayedImageList) {
        if (image) MatUtil::UIToGray(image->gameObject());
    }
}

void BtnEx::SetBtnGrayedToNormal() {
    CollectGrayed();
    for (const BtnExTextColor& text : *mGrayedTextList) text.SetNormal();
    for (const engine::Weak<engine::Image>& image : *mGrayedImageList) {
        if (image) MatUtil::UIToEmptyMaterial(image->gameObject());
    }
}

void BtnEx::ClearBtnGrayData() {
    mGrayedTextList.reset();
    mGrayedImageList.reset();
}

void BtnEx::CollectDarken() {
    if (mDarkenImageList) return;
    mDarkenImageList.emplace();
    PreOrder(transform(), [this](engine::GameObject& object) {
        for (engine::Image* image : object.GetComponents<engine::Image>())
            mDarkenImageList->emplace_back(image, pressColor);
    });
}

void BtnEx::SetBtnNormToDarken() {
    CollectDarken();
    for (const BtnExImageColor& image : *mDarkenImageList) image.SetDarken();
}

void BtnEx::SetBtnDarkenToNormal() {
    CollectDarken();
    for (const BtnExImageColor& image : *mDarkenImageList) image.SetNormal();
}

const engine::FieldTable<BtnEx>& BtnEx::Fields() {
    static const auto table = engine::FieldTable<BtnEx>()
                                  .Value("LongPressEnable", &BtnEx::LongPressEnable)
                                  .Value("LongPressStandardTime", &BtnEx::LongPressStandardTime)
                                  .Value("GrayedEnable", &BtnEx::GrayedEnable)
                                  .Value("IsGrayed", &BtnEx::IsGrayed)
                                  .Value("TextGrayedColor", &BtnEx::TextGrayedColor)
                                  .Value("TweenEnable", &BtnEx::TweenEnable)
                                  .Value("tweenType", &BtnEx::tweenType)
                                  .Value("scaleSize", &BtnEx::scaleSize)
                                  .Value("pressColor", &BtnEx::pressColor)
                                  .Value("SoundEnable", &BtnEx::SoundEnable)
                                  .Value("soundID", &BtnEx::soundID)
                                  .Value("soundVolume", &BtnEx::soundVolume);
    return table;
}

}  // namespace Qolibs
