#include "scene/Expression.h"

#include "engine/render/Shader.h"

namespace Qolibs {

void Expression::Awake() {
    EyeUvID = engine::Shader::PropertyToID("_EyeUv");
    MouthUv = engine::Shader::PropertyToID("_MouthUv");
}

void Expression::SetExpression(int _Index_) {
    if (!engine::IsAlive(mat) || _Index_ < 0 || _Index_ >= static_cast<int>(faceUv.size())) return;
    const auto& uv = faceUv[static_cast<size_t>(_Index_)];
    mat->SetVector(engine::Shader::IDToName(EyeUvID), uv.eye);
    mat->SetVector(engine::Shader::IDToName(MouthUv), uv.mouth);
}

}  // namespace Qolibs
