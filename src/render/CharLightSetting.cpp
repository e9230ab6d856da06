/*
 * Reads a light setting from JSON over the member defaults and writes it to the shader globals.
 * RegisterDataType supplies the factory that asset loading uses, so it has to run before the first
 * such load.
 */
#include "render/CharLightSetting.h"

#include "engine/assets/FieldCodec.h"
#include "engine/render/Shader.h"
#include "render/CharLightDirection.h"
#include "render/GlobalUniforms.h"

namespace Qolibs {
namespace {

template <class V>
void Read(const nlohmann::json& fields, const char* name, V& value) {
    const auto found = fields.find(name);
    if (found == fields.end()) return;
    // The codec is chosen by the member's own type; an empty result leaves the value untouched.
    if (auto read = engine::FieldCodec<V>::Read(*found)) value = *read;
}

}  // namespace

CharLightSetting::CharLightSetting(std::string name, const nlohmann::json& fields)
    : DataAsset(std::move(name), TypeName, fields) {
    if (!fields.is_object()) return;
    Read(fields, "CharLightFollowCamera", CharLightFollowCamera);
    Read(fields, "CharAmbientColor", CharAmbientColor);
    Read(fields, "CharLightColor", CharLightColor);
    Read(fields, "CharLightDir", CharLightDir);
    Read(fields, "CharLightIntensity", CharLightIntensity);
}

void CharLightSetting::RegisterDataType() {
    engine::DataAsset::RegisterType(TypeName, [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<CharLightSetting>(name, fields);
    });
}

void CharLightSetting::ApplyTo() const {
    const GlobalUniforms& ids = GlobalUniforms::Ids();
    engine::Shader::SetGlobalColor(ids.CharAmbient, CharAmbientColor);
    const engine::Color& c = CharLightColor;
    const float k = CharLightIntensity;
    engine::Shader::SetGlobalColor(ids.CharLightColor, engine::Color(c.r * k, c.g * k, c.b * k, c.a * k));
    // Returning here leaves the direction global as its last writer set it. The colours above are
    // written in both cases.
    if (CharLightFollowCamera) return;
    WriteCharLightDirection(CharLightDir);
}

}  // namespace Qolibs
