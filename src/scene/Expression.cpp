/*
 * Writes the eye and mouth vectors of one table entry into a face material. Awake turns the two
 * shader property names into ids, and SetExpression turns those ids back into names when it
 * writes. The codec and the field table let the expression table be read from and written to JSON.
 */
#include "scene/Expression.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Shader.h"
#include "scene/RecordCodec.h"

template <>
struct engine::FieldCodec<Qolibs::FaceUv> {
    static const Qolibs::RecordCodec<Qolibs::FaceUv>& Form() {
        // Built on first use and then shared by Write and Read, so both directions keep the same
        // member names.
        static const auto form = Qolibs::RecordCodec<Qolibs::FaceUv>()
                                     .Member("eye", &Qolibs::FaceUv::eye)
                                     .Member("mouth", &Qolibs::FaceUv::mouth);
        return form;
    }
    static nlohmann::json Write(const Qolibs::FaceUv& uv) { return Form().Write(uv); }
    static std::optional<Qolibs::FaceUv> Read(const nlohmann::json& j) { return Form().Read(j); }
};

namespace Qolibs {

void Expression::Awake() {
    EyeUvID = engine::Shader::PropertyToID("_EyeUv");
    MouthUv = engine::Shader::PropertyToID("_MouthUv");
}

void Expression::SetExpression(int _Index_) {
    // A negative index has to be refused before the cast to size_t below, which would turn it into
    // a huge position.
    if (!engine::IsAlive(mat) || _Index_ < 0 || _Index_ >= static_cast<int>(faceUv.size())) return;
    const auto& uv = faceUv[static_cast<size_t>(_Index_)];
    mat->SetVector(engine::Shader::IDToName(EyeUvID), uv.eye);
    mat->SetVector(engine::Shader::IDToName(MouthUv), uv.mouth);
}

const engine::FieldTable<Expression>& Expression::Fields() {
    static const auto table = engine::FieldTable<Expression>().Value("faceUv", &Expression::faceUv);
    return table;
}

}  // namespace Qolibs
