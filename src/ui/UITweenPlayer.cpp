#include "ui/UITweenPlayer.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplatePaths.h"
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

// An entry as a template holds it: its values, and its target as a path below the player's
// object, none when it has no target there.
struct TemplateEntry {
    TweenData data;
    std::optional<std::string> target;
};

// Every value field of an entry, by its template name, until `visit` answers false.
template <class Data, class Visit>
bool EachValue(Data& d, Visit visit) {
    return visit("Time", d.Time) && visit("Loops", d.Loops) && visit("Delay", d.Delay) &&
           visit("IsActive", d.IsActive) && visit("DelayAll", d.DelayAll) && visit("TweenType", d.TweenType) &&
           visit("EaseType", d.EaseType) && visit("StartValue", d.StartValue) && visit("EndValue", d.EndValue) &&
           visit("StartColor", d.StartColor) && visit("EndColor", d.EndColor) && visit("LoopType", d.LoopType) &&
           visit("StartAlpha", d.StartAlpha) && visit("EndAlpha", d.EndAlpha) &&
           visit("StartFillAmount", d.StartFillAmount) && visit("EndFillAmount", d.EndFillAmount) &&
           visit("CustomEase", d.CustomEase);
}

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
}  // namespace Qolibs

// An entry as a template holds it.
template <>
struct engine::FieldCodec<Qolibs::TemplateEntry> {
    static nlohmann::json Write(const Qolibs::TemplateEntry& entry) {
        nlohmann::json fields = nlohmann::json::object();
        Qolibs::EachValue(entry.data, [&fields](const char* name, const auto& value) {
            fields[name] = FieldCodec<std::remove_cvref_t<decltype(value)>>::Write(value);
            return true;
        });
        if (entry.target) fields["TweenObj"] = *entry.target;
        return fields;
    }
    static std::optional<Qolibs::TemplateEntry> Read(const nlohmann::json& fields) {
        if (!fields.is_object()) return std::nullopt;
        Qolibs::TemplateEntry entry;
        const bool valuesRead = Qolibs::EachValue(entry.data, [&fields](const char* name, auto& value) {
            const auto found = fields.find(name);
            if (found == fields.end()) return true;
            auto read = FieldCodec<std::remove_cvref_t<decltype(value)>>::Read(*found);
            if (read) value = std::move(*read);
            return read.has_value();
        });
        if (!valuesRead) return std::nullopt;
        if (const auto target = fields.find("TweenObj"); target != fields.end() && !target->is_null()) {
            if (!target->is_string()) return std::nullopt;
            entry.target = target->get<std::string>();
        }
        return entry;
    }
};

namespace Qolibs {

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

void UITweenPlayer::FindTargets() {
    for (const TargetPath& target : mTargetPaths) {
        if (target.index < 0 || target.index >= static_cast<int>(dataArray.size())) continue;
        engine::GameObject* found = engine::TemplatePaths::Find(*gameObject(), target.path);
        if (!found) engine::Debug::LogWarning(gameObject()->name() + ": no tween target " + target.path);
        dataArray[target.index].TweenObj = found ? &found->transform() : nullptr;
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

const engine::FieldTable<UITweenPlayer>& UITweenPlayer::Fields() {
    static const auto table =
        engine::FieldTable<UITweenPlayer>()
            .Value("RunFinish", &UITweenPlayer::RunFinish)
            .Value("triggerType", &UITweenPlayer::triggerType)
            .Property(
                "dataArray",
                [](const UITweenPlayer& player) {
                    std::vector<TemplateEntry> entries;
                    for (const TweenData& data : player.dataArray) {
                        const engine::Transform* target = data.TweenObj.get();
                        entries.push_back({data, target ? engine::TemplatePaths::Of(*player.gameObject(), *target->gameObject())
                                                        : std::nullopt});
                    }
                    return entries;
                },
                [](UITweenPlayer& player, std::vector<TemplateEntry> entries) {
                    player.dataArray.clear();
                    player.mTargetPaths.clear();
                    for (TemplateEntry& entry : entries) {
                        if (entry.target) player.mTargetPaths.push_back({static_cast<int>(player.dataArray.size()), *entry.target});
                        player.dataArray.push_back(std::move(entry.data));
                    }
                })
            .Loaded(&UITweenPlayer::FindTargets);
    return table;
}

}  // namespace Qolibs
