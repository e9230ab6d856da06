#pragma once
// Writes the eye and mouth UV rectangles of a face material from a table of expressions.
// Main thread only.
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct FaceUv {
    engine::Vector4 eye;
    engine::Vector4 mouth;
};

class Expression : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Material> mat;
    std::vector<FaceUv> faceUv;
    int EyeUvID = -1;
    int MouthUv = -1;

    // Nothing for a dead material or an index outside the table.
    void SetExpression(int _Index_);

    // "faceUv": [{"eye": [x, y, z, w], "mouth": [x, y, z, w]}, ...]
    static const engine::FieldTable<Expression>& Fields();

protected:
    void Awake() override;
};

}  // namespace Qolibs
