#pragma once
// A radar (spider) chart drawn as a triangle list: a background polygon in the graphic's colour,
// the value polygon and concentric rings, the later of the two covering the earlier. Corner i of
// n sits at i * 360 / n degrees clockwise from straight up, at radii Sizes. Sum is limited to
// 3..20 (the field itself) and the rings drawn to LineSum's 1..kMaxRings when the mesh is built. Values missing from CurrValue count as 0; with
// MaxValues 0 every value sits at the centre. Scripts reach every public member by name. Main
// thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"
#include "ui/mesh/PropertyAndLine.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class RadarProperty : public engine::MaskableGraphic {
public:
    // Far more rings than a chart can show apart, few enough that any count builds quickly.
    static constexpr std::uint32_t kMaxRings = 100;

    std::uint32_t Sum = 6;
    bool IsShowBg = true;
    engine::Vector2 Sizes{50, 50};
    PropertyAndLine TypeProperty = PropertyAndLine::PropertyOnTop;
    bool IsProperty = false;
    engine::Color32 PropertyColor{0, 0, 255, 255};
    float MaxValues = 10;
    std::vector<float> CurrValue;
    bool IsDrawLine = false;
    engine::Color32 LineColor{0, 0, 0, 255};
    float LineSize = 0;
    std::uint32_t LineSum = 0;

    // Sum, Sizes and the values split at "|", each a decimal 32-bit integer. Throws
    // std::invalid_argument on a piece that is not one, changing nothing. Requests no redraw:
    // the next rebuild of the graphic shows the data.
    void SetData(std::uint32_t count, const engine::Vector2& sizes, std::string_view values);

    static const engine::FieldTable<RadarProperty>& Fields();

protected:
    void OnPopulateMesh(engine::VertexHelper& vertices) override;

private:
    // Corner i of Sum at radii `radii`.
    engine::Vector3 Corner(std::uint32_t i, const engine::Vector2& radii) const;
    float Value(std::uint32_t i) const;
    void AddValues(std::vector<engine::UIVertex>& stream) const;
    void AddRings(std::vector<engine::UIVertex>& stream) const;
};

}  // namespace Qolibs
