#include "scene/view/ShakeObject.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {
float Shaken(float rest, float amplitude) {
    return amplitude > 0 ? rest + engine::Random::Range(-amplitude, amplitude) : rest;
}
}  // namespace

void ShakeObject::Start() { mOriginPosition = transform().localPosition(); }

void ShakeObject::StartUp() {
    m_beShaking = true;
    m_timeCount = 0;
    mOriginPosition = transform().localPosition();
}

void ShakeObject::Stop() {
    m_beShaking = false;
    m_timeCount = 0;
    transform().SetLocalPosition(mOriginPosition);
}

void ShakeObject::Update() {
    if (!m_beShaking) return;
    m_timeCount += engine::Time::deltaTime();
    if (m_shakeTime > m_timeCount) {
        // An axis that does not shake keeps its rest coordinate rather than jumping to 0.
        mTempV3.x = Shaken(mOriginPosition.x, m_shakedegree.x);
        mTempV3.y = Shaken(mOriginPosition.y, m_shakedegree.y);
        mTempV3.z = Shaken(mOriginPosition.z, m_shakedegree.z);
        transform().SetLocalPosition(mTempV3);
        return;
    }
    transform().SetLocalPosition(mOriginPosition);
    m_beShaking = false;
}

void ShakeObject::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "ShakeObject",
        [](engine::GameObject& target, const nlohmann::json& fields) {
            auto* shake = target.AddComponent<ShakeObject>();
            if (shake == nullptr) return;
            if (const auto degree = fields.find("m_shakedegree"); degree != fields.end() && degree->size() == 3) {
                shake->m_shakedegree = {(*degree)[0].get<float>(), (*degree)[1].get<float>(), (*degree)[2].get<float>()};
            }
            shake->m_shakeTime = fields.value("m_shakeTime", shake->m_shakeTime);
        },
        [](engine::Component& component) -> std::optional<nlohmann::json> {
            const auto* shake = dynamic_cast<const ShakeObject*>(&component);
            if (shake == nullptr) return std::nullopt;
            const engine::Vector3& d = shake->m_shakedegree;
            return nlohmann::json{{"m_shakedegree", {d.x, d.y, d.z}}, {"m_shakeTime", shake->m_shakeTime}};
        });
}

}  // namespace Qolibs
