#include "ui/UITweenPlayerTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentFactory.h"
#include "ui/UITweenPlayer.h"

namespace Qolibs {
namespace {

using Json = nlohmann::json;

engine::Vector3 VectorField(const Json& fields, const char* key, engine::Vector3 fallback) {
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_array() || found->size() != 3) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

engine::Color ColorField(const Json& fields, const char* key, engine::Color fallback) {
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_array() || found->size() != 4) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(), (*found)[3].get<float>()};
}

engine::AnimationCurve CurveField(const Json& fields, const engine::AnimationCurve& fallback) {
    const auto found = fields.find("CustomEase");
    if (found == fields.end() || !found->is_array()) return fallback;
    std::vector<engine::Keyframe> keys;
    for (const Json& key : *found) {
        if (!key.is_array() || key.size() < 2) continue;
        keys.push_back({key[0].get<float>(), key[1].get<float>(), key.size() > 2 ? key[2].get<float>() : 0.0f,
                        key.size() > 3 ? key[3].get<float>() : 0.0f});
    }
    return engine::AnimationCurve(std::move(keys));
}

TweenData ReadEntry(const Json& f) {
    TweenData d;
    d.Time = f.value("Time", d.Time);
    d.Loops = f.value("Loops", d.Loops);
    d.Delay = f.value("Delay", d.Delay);
    d.IsActive = f.value("IsActive", d.IsActive);
    d.DelayAll = f.value("DelayAll", d.DelayAll);
    d.TweenType = static_cast<TweenType>(f.value("TweenType", static_cast<int>(d.TweenType)));
    d.EaseType = static_cast<engine::Ease>(f.value("EaseType", static_cast<int>(d.EaseType)));
    d.StartValue = VectorField(f, "StartValue", d.StartValue);
    d.EndValue = VectorField(f, "EndValue", d.EndValue);
    d.StartColor = ColorField(f, "StartColor", d.StartColor);
    d.EndColor = ColorField(f, "EndColor", d.EndColor);
    d.LoopType = static_cast<engine::LoopType>(f.value("LoopType", static_cast<int>(d.LoopType)));
    d.StartAlpha = f.value("StartAlpha", d.StartAlpha);
    d.EndAlpha = f.value("EndAlpha", d.EndAlpha);
    d.StartFillAmount = f.value("StartFillAmount", d.StartFillAmount);
    d.EndFillAmount = f.value("EndFillAmount", d.EndFillAmount);
    d.CustomEase = CurveField(f, d.CustomEase);
    return d;
}

void Read(UITweenPlayer& player, const Json& fields) {
    player.RunFinish = fields.value("RunFinish", false);
    player.triggerType = static_cast<TweenTriggerType>(fields.value("triggerType", 2));
    for (const Json& entry : fields.value("dataArray", Json::array())) {
        player.dataArray.push_back(ReadEntry(entry));
        const auto target = entry.find("TweenObj");
        if (target != entry.end() && target->is_string())
            player.SetTargetPath(static_cast<int>(player.dataArray.size()) - 1, target->get<std::string>());
    }
}

}  // namespace

void UITweenPlayerTemplate::Register() {
    engine::ComponentFactory::Instance().Register("UITweenPlayer", [](engine::GameObject& target, const Json& fields) {
        if (auto* player = target.AddComponent<UITweenPlayer>()) Read(*player, fields);
    });
}

}  // namespace Qolibs
