/*
 * Draws a radar chart as one list of coloured triangles: a background polygon, a value polygon and
 * a set of rings. SetData parses and stores the values; OnPopulateMesh later clamps Sum, then
 * appends the layers in drawing order, since later triangles cover earlier ones. All layers take
 * their points from Corner, so they line up on the same axes. Corner divides by Sum and the loops
 * take remainders by it, so that clamp has to come first.
 */
#include "ui/mesh/RadarProperty.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

using engine::Color32;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

namespace {

// Position and colour only: the chart's shader reads nothing else.
UIVertex Plain(const Vector3& position, const Color32& color) {
    UIVertex vertex;
    vertex.position = position;
    vertex.normal = {};
    vertex.tangent = {};
    vertex.color = color;
    return vertex;
}

// Three separate vertices per triangle, with no sharing between neighbours, as the triangle stream
// needs.
void AddTriangle(std::vector<UIVertex>& stream, const Vector3& a, const Vector3& b, const Vector3& c,
                 const Color32& color) {
    stream.push_back(Plain(a, color));
    stream.push_back(Plain(b, color));
    stream.push_back(Plain(c, color));
}

// A decimal 32-bit integer, as the platform's integer parse reads one: optional surrounding
// white space and sign.
std::int32_t ParseInt32(std::string_view piece) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!piece.empty() && space(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && space(piece.back())) piece.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so a plus is dropped here. "+-5" keeps its plus
    // and is therefore refused instead of being read as -5.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check refuses pieces with something after the number, such as "12a"; a number beyond
    // 32 bits comes back as an error.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
        throw std::invalid_argument("RadarProperty.SetData: \"" + std::string(piece) + "\" is not a 32-bit integer");
    }
    return value;
}

}  // namespace

// Reads values separated by bars: "80|60|100" gives three. Parsing goes into a local list first,
// so a bad piece, such as the gap in "80||100", throws before any field has changed. The count is
// stored as given and need not match the number of values.
void RadarProperty::SetData(std::uint32_t count, const Vector2& sizes, std::string_view values) {
    std::vector<float> parsed;
    for (std::size_t start = 0;;) {
        const std::size_t bar = values.find('|', start);
        // For the last piece bar is npos, and substr cuts the oversized length down to what is
        // left.
        parsed.push_back(static_cast<float>(ParseInt32(values.substr(start, bar - start))));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    Sum = count;
    Sizes = sizes;
    CurrValue = std::move(parsed);
}

// Corner 0 points straight up and the rest follow clockwise, as x takes the sine and y the cosine.
// With Sum 4 and radii of 100, corner 1 is at 90 degrees, (100, 0). The 360.0 keeps the division
// from being a whole-number one.
Vector3 RadarProperty::Corner(std::uint32_t i, const Vector2& radii) const {
    const double angle = i * 360.0 / Sum * std::numbers::pi / 180.0;
    return {radii.x * static_cast<float>(std::sin(angle)), radii.y * static_cast<float>(std::cos(angle)), 0};
}

// Share of the full radius: 50 with MaxValues 100 gives 0.5. An axis without a value counts as 0,
// and a value above MaxValues gives more than 1, which reaches past Sizes.
float RadarProperty::Value(std::uint32_t i) const {
    if (MaxValues == 0 || i >= CurrValue.size()) return 0;
    return CurrValue[i] / MaxValues;
}

void RadarProperty::AddValues(std::vector<UIVertex>& stream) const {
    if (!IsProperty) return;
    for (std::uint32_t i = 0; i < Sum; ++i) {
        // The remainder joins the last corner back to corner 0 and closes the shape.
        const std::uint32_t next = (i + 1) % Sum;
        AddTriangle(stream, Corner(i, Sizes) * Value(i), {}, Corner(next, Sizes) * Value(next), PropertyColor);
    }
}

void RadarProperty::AddRings(std::vector<UIVertex>& stream) const {
    if (!IsDrawLine) return;
    // LineSum 0 still draws one ring.
    const std::uint32_t rings = std::clamp<std::uint32_t>(LineSum, 1, kMaxRings);
    for (std::uint32_t k = 1; k <= rings; ++k) {
        // Rings are evenly spaced and the last one has the full Sizes: with LineSum 4 and a size
        // of 100 the radii are 25, 50, 75 and 100.
        const Vector2 outer = rings < 2 ? Sizes : Sizes * (static_cast<float>(k) / static_cast<float>(rings));
        // LineSize is taken off the radius at the corners, so the straight sides between them come
        // out thinner than LineSize.
        const Vector2 inner{outer.x - LineSize, outer.y - LineSize};
        for (std::uint32_t i = 0; i < Sum; ++i) {
            const std::uint32_t next = (i + 1) % Sum;
            // Two triangles fill the strip between the outer and inner edge of one side.
            AddTriangle(stream, Corner(i, outer), Corner(i, inner), Corner(next, outer), LineColor);
            AddTriangle(stream, Corner(i, inner), Corner(next, outer), Corner(next, inner), LineColor);
        }
    }
}

void RadarProperty::OnPopulateMesh(engine::VertexHelper& vertices) {
    if (!isActiveAndEnabled()) return;
    // Written back to the field, so a Sum of 2 reads as 3 after the first build, and 50 as 20.
    Sum = std::clamp<std::uint32_t>(Sum, 3, 20);
    vertices.Clear();
    std::vector<UIVertex> stream;
    if (IsShowBg) {
        const Color32 background = Color32::From(color());
        for (std::uint32_t i = 0; i < Sum; ++i) {
            AddTriangle(stream, Corner(i, Sizes), {}, Corner((i + 1) % Sum, Sizes), background);
        }
    }
    // With a value other than these two, neither the rings nor the values are drawn, just the
    // background.
    if (TypeProperty == PropertyAndLine::LineOnTop) {
        AddValues(stream);
        AddRings(stream);
    } else if (TypeProperty == PropertyAndLine::PropertyOnTop) {
        AddRings(stream);
        AddValues(stream);
    }
    vertices.AddUIVertexTriangleStream(stream);
}

// Takes in the base graphic's fields too, and marks the mesh for a rebuild once values are loaded.
const engine::FieldTable<RadarProperty>& RadarProperty::Fields() {
    static const auto table = engine::FieldTable<RadarProperty>()
                                  .Include(engine::MaskableGraphic::Fields())
                                  .Value("Sum", &RadarProperty::Sum)
                                  .Value("IsShowBg", &RadarProperty::IsShowBg)
                                  .Value("Sizes", &RadarProperty::Sizes)
                                  .Value("TypeProperty", &RadarProperty::TypeProperty)
                                  .Value("IsProperty", &RadarProperty::IsProperty)
                                  .Value("PropertyColor", &RadarProperty::PropertyColor)
                                  .Value("MaxValues", &RadarProperty::MaxValues)
                                  .Value("CurrValue", &RadarProperty::CurrValue)
                                  .Value("IsDrawLine", &RadarProperty::IsDrawLine)
                                  .Value("LineColor", &RadarProperty::LineColor)
                                  .Value("LineSize", &RadarProperty::LineSize)
                                  .Value("LineSum", &RadarProperty::LineSum)
                                  .Loaded(&RadarProperty::SetVerticesDirty);
    return table;
}

}  // namespace Qolibs
