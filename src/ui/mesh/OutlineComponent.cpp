/*
 * Prepares a graphic for the outline shader in two halves: material values set by SetParams, and
 * geometry rebuilt by ModifyMesh through Process. Awake sets up shader, canvas channels and values
 * in turn, then asks for a mesh rebuild; Update repeats the channel step until a canvas is found.
 * Loading fields from a template runs both halves again through ApplyFields. OutlineWidth feeds
 * both halves, so a change to it needs SetParams as well as Refresh, while InCline needs just
 * Refresh.
 */
#include "ui/mesh/OutlineComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Qolibs {

using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

namespace {

// Edges this short or shorter count as having no length, which keeps the divisions below away from
// zero.
constexpr float kEpsilon = 1e-5f;

// A zero vector stands in for the direction of an edge without length, so the comparison in
// Process never sees NaN.
Vector3 Normalized(const Vector3& v) {
    const float length = v.magnitude();
    return length > kEpsilon ? v / length : Vector3{};
}

Vector2 Uv(const UIVertex& vertex) { return {vertex.uv0.x, vertex.uv0.y}; }

// How far the texture moves per unit along an edge, times the offset; nothing along an edge
// without length, whose ratio has no meaning.
Vector2 UvShift(const Vector2& uvEdge, const Vector3& edge, float offset, float direction) {
    const float length = edge.magnitude();
    if (length <= kEpsilon) return {};
    // The direction makes up for edges that run right to left or downwards. An edge 50 units long
    // with a texture step of -0.5, running left, and an offset of 2 gives -0.5 * (2 * -1 / 50) =
    // 0.02, the same as if it ran right with +0.5.
    return uvEdge * (offset * direction / length);
}

}  // namespace

std::vector<UIVertex>& OutlineComponent::vertexList() {
    static std::vector<UIVertex> list;
    return list;
}

// The order matters: SetParams writes m_IsImg into the material, so the image test comes first,
// and SetShader may swap the material, so it must run before the values are written.
void OutlineComponent::Awake() {
    m_IsImg = gameObject()->GetComponent<engine::Image>() != nullptr;
    SetShader();
    SetShaderChannels();
    SetParams();
    Refresh();
}

void OutlineComponent::Update() {
    if (!canvasInit) SetShaderChannels();
}

void OutlineComponent::SetShader() {
    engine::Graphic* own = graphic();
    if (own == nullptr) return;
    const auto& current = own->material()->shader();
    // A graphic already on the outline shader keeps its material, so calling this again doesn't
    // discard the values set on it.
    if (current && current->shaderName() == kShaderName) return;
    auto shader = engine::Shader::Find(kShaderName);
    if (!shader) {
        engine::Debug::LogError(std::string("Shader : ") + kShaderName + " not found");
        return;
    }
    own->SetMaterial(std::make_shared<engine::Material>(std::move(shader)));
}

void OutlineComponent::SetShaderChannels() {
    engine::Graphic* own = graphic();
    engine::Canvas* canvas = own ? own->canvas() : nullptr;
    if (canvas == nullptr) return;
    // Combined with the channels already on, since other elements of the same canvas may depend on
    // them.
    canvas->SetAdditionalShaderChannels(canvas->additionalShaderChannels() | engine::ShaderChannelTexCoord1 |
                                        engine::ShaderChannelTexCoord2);
    // Reached just when a canvas was there; the early return leaves the flag false, and Update
    // tries again.
    canvasInit = true;
}

void OutlineComponent::SetParams() {
    engine::Graphic* own = graphic();
    if (own == nullptr) return;
    const auto material = own->material();
    material->SetColor("_OutlineColor", OutlineColor);
    material->SetFloat("_OutlineWidth", static_cast<float>(OutlineWidth));
    material->SetInt("_ItalicImg", m_IsImg ? 1 : 0);
    material->SetFloat("_GlowIntensity", GlowIntensity);
}

void OutlineComponent::Refresh() {
    if (engine::Graphic* own = graphic()) own->SetVerticesDirty();
}

void OutlineComponent::ModifyMesh(engine::VertexHelper& vertices) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex>& stream = vertexList();
    vertices.GetUIVertexStream(stream);
    Process(stream);
    // The stream already holds the triangles, so the old ones can go; without this the unenlarged
    // mesh would stay beside the new one.
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(stream);
}

void OutlineComponent::Process(std::vector<UIVertex>& stream) const {
    const auto width = static_cast<float>(OutlineWidth);
    const auto shear = static_cast<float>(InCline);
    // Steps over whole triangles; one or two vertices left at the end would be skipped, and an
    // empty stream does nothing.
    for (std::size_t first = 0, triangle = 0; first + 3 <= stream.size(); first += 3, ++triangle) {
        UIVertex* v = &stream[first];
        const Vector3 a = v[1].position - v[0].position;
        const Vector3 b = v[2].position - v[1].position;
        // Picks which of two edges runs more sideways, by direction and not length. For a = (10,
        // 0) and b = (0, -20) it is a. The texture steps below must be taken over the same vertex
        // pairs, in the same direction, as the position edges.
        const bool aAcross = std::abs(Normalized(a).x) > std::abs(Normalized(b).x);
        const Vector3 triX = aAcross ? a : b;
        const Vector3 triY = aAcross ? b : a;
        const Vector2 uvX = aAcross ? Uv(v[1]) - Uv(v[0]) : Uv(v[2]) - Uv(v[1]);
        const Vector2 uvY = aAcross ? Uv(v[2]) - Uv(v[1]) : Uv(v[1]) - Uv(v[0]);

        const auto [minX, maxX] = std::minmax({v[0].position.x, v[1].position.x, v[2].position.x});
        const auto [minY, maxY] = std::minmax({v[0].position.y, v[1].position.y, v[2].position.y});
        // Centre of the triangle's bounding box, taken with the texture bounds before the loop
        // below overwrites positions and uv0.
        const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
        const Vector2 uvMin{std::min({v[0].uv0.x, v[1].uv0.x, v[2].uv0.x}),
                            std::min({v[0].uv0.y, v[1].uv0.y, v[2].uv0.y})};
        const Vector2 uvMax{std::max({v[0].uv0.x, v[1].uv0.x, v[2].uv0.x}),
                            std::max({v[0].uv0.y, v[1].uv0.y, v[2].uv0.y})};

        for (int k = 0; k < 3; ++k) {
            UIVertex& vertex = v[k];
            // Pushes the corner away from the centre: with width 2, a triangle from x = 0 to x =
            // 10 then spans -2 to 12.
            const float offX = vertex.position.x > centre.x ? width : -width;
            const float offY = vertex.position.y > centre.y ? width : -width;
            vertex.position.x += offX;
            vertex.position.y += offY;
            const Vector2 uv = Uv(vertex) + UvShift(uvX, triX, offX, triX.x > 0 ? 1.0f : -1.0f) +
                               UvShift(uvY, triY, offY, triY.y > 0 ? 1.0f : -1.0f);
            vertex.uv0 = {uv.x, uv.y, 0, 0};
            vertex.uv1 = {uvMin.x, uvMin.y, 0, 0};
            vertex.uv2 = {uvMax.x, uvMax.y, 0, 0};
        }

        // Even triangles hold a quad's top edge first, odd ones its bottom edge; an image's
        // middle corner lies on the other edge than a text's.
        const float sign = triangle % 2 == 0 ? 1.0f : -1.0f;
        const float middle = m_IsImg ? -1.0f : 1.0f;
        // Runs after the growth so that the shear affects neither edges nor texture coordinates.
        // With InCline 3 a text's even triangle moves by +3, +3, -3 and its odd one by -3, -3, +3;
        // an image's even one moves by +3, -3, -3. This counts on the two triangles of a quad
        // following each other in the stream.
        v[0].position.x += sign * shear;
        v[1].position.x += sign * middle * shear;
        v[2].position.x -= sign * shear;
    }
}

// m_IsImg is among the fields, so a loaded value replaces what Awake found out.
const engine::FieldTable<OutlineComponent>& OutlineComponent::Fields() {
    static const auto table = engine::FieldTable<OutlineComponent>()
                                  .Value("OutlineColor", &OutlineComponent::OutlineColor)
                                  .Value("OutlineWidth", &OutlineComponent::OutlineWidth)
                                  .Value("m_IsImg", &OutlineComponent::m_IsImg)
                                  .Value("InCline", &OutlineComponent::InCline)
                                  .Value("GlowIntensity", &OutlineComponent::GlowIntensity)
                                  .Loaded(&OutlineComponent::ApplyFields);
    return table;
}

void OutlineComponent::ApplyFields() {
    SetParams();
    Refresh();
}

}  // namespace Qolibs
