#include "ui/UITweenPlayer.h"

#include <stdexcept>

#include "engine/runtime/Debug.h"
#include "engine/tween/Tweens.h"
#include "ui/AlphaTween.h"
#include "ui/CircleTween.h"
#include "ui/ColorTween.h"
#include "ui/OffsetTween.h"
#include "ui/PositionTween.h"
#include "ui/RotateTween.h"
#include "ui/ScaleTween.h"

namespace Qolibs {
namespace {

std::unique_ptr<TweenData> KindOf(const TweenData& entry) {
    switch (entry.TweenType) {
        case TweenType::Position:
            return std::make_unique<PositionTween>(entry);
        case TweenType::Scale:
            return std::make_unique<ScaleTween>(entry);
        case TweenType::Rotation:
            return std::make_unique<RotateTween>(entry);
        case TweenType::Color:
            return std::make_unique<ColorTween>(entry);
        case TweenType::Alpha:
            return std::make_unique<AlphaTween>(entry);
        case TweenType::Offset:
            return std::make_unique<OffsetTween>(entry);
        case TweenType::Circle:
            return std::make_unique<CircleTween>(entry);
    }
    return nullptr;
}

}  // namespace

void UITweenPlayer::BeginTween() {
    exts.clear();
    for (int i = 0; i < static_cast<int>(dataArray.size()); ++i) BeginTween(i, nullptr);
}

void UITweenPlayer::BeginTween(int index, Callback onComplete) {
    if (index < 0 || index >= static_cast<int>(dataArray.size())) {
        engine::Debug::LogError("数据错误");
        return;
    }
    const TweenData entry = dataArray[index];
    if (!entry.IsActive) return;
    if (entry.Delay > 0 && entry.DelayAll) {
        auto counter = std::make_shared<float>(0.0f);
        auto wait = engine::Tweens::To([counter] { return *counter; }, [counter](const float& v) { *counter = v; },
                                       1.0f, entry.Delay, this);
        wait->OnComplete([this, entry, onComplete = std::move(onComplete)] {
            auto tween = ExcuteTween(entry);
            if (!tween) return;
            if (onComplete) tween->OnComplete(onComplete);
            exts.push_back(std::move(tween));
        });
        exts.push_back(std::move(wait));
        return;
    }
    auto tween = ExcuteTween(entry);
    if (!tween) return;
    tween->SetDelay(entry.Delay);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    exts.push_back(std::move(tween));
}

void UITweenPlayer::EndTween() {
    // By index: completions may track more tweens, and those end in this pass too.
    for (std::size_t i = 0; i < exts.size(); ++i) {
        const std::shared_ptr<engine::Tween> tween = exts[i];
        if (tween->IsPlaying()) tween->Complete();
        tween->Kill();
    }
    exts.clear();
}

void UITweenPlayer::SetDataArray(int index, const TweenData& entry) {
    if (index >= 0 && index < static_cast<int>(dataArray.size())) dataArray[index] = entry;
}

const TweenData& UITweenPlayer::GetDataArray(int index) const {
    if (index < 0 || index >= static_cast<int>(dataArray.size()))
        throw std::out_of_range("UITweenPlayer.GetDataArray: no entry at " + std::to_string(index));
    return dataArray[index];
}

std::shared_ptr<engine::Tween> UITweenPlayer::ExcuteTween(const TweenData& entry) {
    const auto kind = KindOf(entry);
    if (!kind) {
        engine::Debug::LogError("[UITweenPlayer Type Error]无相关匹配类型tween");
        return nullptr;
    }
    return kind->RunTween();
}

void UITweenPlayer::SetTargetPath(int index, std::string path) { mTargetPaths.push_back({index, std::move(path)}); }

void UITweenPlayer::Awake() {
    for (const TargetPath& target : mTargetPaths) {
        if (target.index < 0 || target.index >= static_cast<int>(dataArray.size())) continue;
        engine::Transform* found = target.path.empty() ? &transform() : transform().Find(target.path);
        if (!found) engine::Debug::LogWarning(gameObject()->name() + ": no tween target " + target.path);
        dataArray[target.index].TweenObj = found;
    }
    mTargetPaths.clear();
}

void UITweenPlayer::OnEnable() {
    if (triggerType == TweenTriggerType::OnEnable) BeginTween();
}

void UITweenPlayer::Start() {
    if (triggerType == TweenTriggerType::OnStart) BeginTween();
}

void UITweenPlayer::OnDisable() { EndTween(); }

void UITweenPlayer::OnDestroy() {
    EndTween();
    Clear();
}

}  // namespace Qolibs
