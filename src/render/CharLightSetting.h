#pragma once
// The character light, authored as a ".asset" data asset of type "CharLightSetting"
// ({"type": "CharLightSetting", "fields": {"CharLightColor": [1, 0.9, 0.8, 1], "CharLightDir": [50, -30, 0]}}).
// ApplyTo writes its ambient colour and its colour scaled by the intensity (all four channels) to
// the character light's globals, and its direction (the forward axis turned by the Euler angles
// CharLightDir, w = 0) only when it does not follow the camera: the direction components turn it
// then. Shared by the lighting components that name it. Main thread only.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Qolibs {

class CharLightSetting final : public engine::DataAsset {
public:
    static constexpr const char* TypeName = "CharLightSetting";

    bool CharLightFollowCamera = true;
    engine::Color CharAmbientColor{1, 1, 1, 1};
    engine::Color CharLightColor{1, 1, 1, 1};
    engine::Vector3 CharLightDir{50, -30, 0};
    float CharLightIntensity = 1;

    CharLightSetting() : CharLightSetting({}, nlohmann::json::object()) {}
    // The setting an authored asset's fields describe, by their own names; a missing or mistyped
    // field keeps its default.
    CharLightSetting(std::string name, const nlohmann::json& fields);
    // Makes ".asset" loads of this type yield CharLightSetting; once, at start-up.
    static void RegisterDataType();

    void ApplyTo() const;
};

}  // namespace Qolibs
