#include "ui/UITweenPlayerTemplate.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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

// The path of `target` below `root` ("" for root itself); nullopt when it is not below it.
std::optional<std::string> PathBelow(const engine::Transform& root, const engine::Transform* target) {
    std::string path;
    for (const engine::Transform* at = target; at; at = at->parent()) {
        if (at == &root) return path;
        path = path.empty() ? at->gameObject()->name() : at->gameObject()->name() + "/" + path;
    }
    return std::nullopt;
}

Json Triple(const engine::Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json Quad(const engine::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json WriteEntry(const engine::Transform& root, const TweenData& d) {
    Json curve = Json::array();
    for (const engine::Keyframe& key : d.CustomEase.keys())
        curve.push_back(Json::array({key.time, key.value, key.inTangent, key.outTangent}));
    Json entry{{"Time", d.Time},
               {"Loops", d.Loops},
               {"Delay", d.Delay},
               {"IsActive", d.IsActive},
               {"DelayAll", d.DelayAll},
               {"TweenType", static_cast<int>(d.TweenType)},
               {"EaseType", static_cast<int>(d.EaseType)},
               {"StartValue", Triple(d.StartValue)},
               {"EndValue", Triple(d.EndValue)},
               {"StartColor", Quad(d.StartColor)},
               {"EndColor", Quad(d.EndColor)},
               {"LoopType", static_cast<int>(d.LoopType)},
               {"StartAlpha", d.StartAlpha},
               {"EndAlpha", d.EndAlpha},
               {"StartFillAmount", d.StartFillAmount},
               {"EndFillAmount", d.EndFillAmount},
               {"CustomEase", std::move(curve)}};
    // A target outside the player's tree cannot be named by a template and is left out.
    if (const auto path = PathBelow(root, d.TweenObj.get())) entry["TweenObj"] = *path;
    return entry;
}

std::optional<Json> Write(engine::Component& component) {
    const auto* player = dynamic_cast<const UITweenPlayer*>(&component);
    if (!player) return std::nullopt;
    Json entries = Json::array();
    for (const TweenData& entry : player->dataArray) entries.push_back(WriteEntry(player->transform(), entry));
    return Json{{"RunFinish", player->RunFinish},
                {"triggerType", static_cast<int>(player->triggerType)},
                {"dataArray", std::move(entries)}};
}

}  // namespace

void UITweenPlayerTemplate::Register() {
    engine::ComponentFactory::Instance().Register(
        "UITweenPlayer",
        [](engine::GameObject& target, const Json& fields) {
            if (auto* player = target.AddComponent<UITweenPlayer>()) Read(*player, fields);
        },
        &Write);
}

}  // namespace Qolibs
