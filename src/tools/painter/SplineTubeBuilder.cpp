/*
 * Keeps one tube mesh for each spline of the container on the same object. Awake takes the spline
 * list, change events only set m_Dirty, and Update does the work, so several changes in one frame
 * cost one rebuild. Update first makes the tubes, then sizes the sample buffer, then rebuilds; the
 * first two steps set m_Dirty themselves. After MakeTubes, m_Splines and m_Tubes match by index,
 * which Rebuild relies on.
 */
#include "tools/painter/SplineTubeBuilder.h"

#include <algorithm>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/RecordCodec.h"
#include "tools/painter/TubeGradient.h"

// Lets the field table handle the settings as one value. The specialization stands before Fields()
// because it must be declared ahead of the first use that would instantiate it.
template <>
struct engine::FieldCodec<SplineTubeSettings> {
    static const Qolibs::RecordCodec<SplineTubeSettings>& Codec() {
        using S = SplineTubeSettings;
        static const Qolibs::RecordCodec<S> codec = Qolibs::RecordCodec<S>()
                                                        .Member("radius", &S::radius)
                                                        .Member("material", &S::material)
                                                        .Member("subdivisions", &S::subdivisions)
                                                        .Member("edgeCount", &S::edgeCount)
                                                        .Member("normalMode", &S::normalMode)
                                                        .Member("capMode", &S::capMode)
                                                        .Member("startColor", &S::startColor)
                                                        .Member("endColor", &S::endColor)
                                                        .Member("calculateTangents", &S::calculateTangents)
                                                        .Member("invertMesh", &S::invertMesh);
        return codec;
    }
    static nlohmann::json Write(const SplineTubeSettings& s) { return Codec().Write(s); }
    static std::optional<SplineTubeSettings> Read(const nlohmann::json& j) { return Codec().Read(j); }
};

namespace {

// Compares the squared length of the four channels with about 1e-10, so each must lie within about
// 0.00001 of zero. Opaque black sums to 1 and does not count.
bool IsTransparentBlack(const engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 9.9999994e-11f; }

}  // namespace

const engine::FieldTable<SplineTubeBuilder>& SplineTubeBuilder::Fields() {
    static const engine::FieldTable<SplineTubeBuilder> table =
        engine::FieldTable<SplineTubeBuilder>().Value("m_TubeSettings", &SplineTubeBuilder::m_TubeSettings);
    return table;
}

void SplineTubeBuilder::Awake() {
    auto* container = gameObject()->GetComponent<engine::SplineContainer>();
    m_SplineContainer = engine::Weak<engine::SplineContainer>(container);
    if (container == nullptr) {
        engine::Debug::LogWarning(std::string("SplineTubeBuilder on ").append(gameObject()->name()).append(": no SplineContainer, no tubes are built"));
        return;
    }
    // Holding shared pointers keeps these splines alive, so the address comparison in
    // OnSplineChanged cannot match a different spline at a reused address.
    m_Splines = container->splines();
}

void SplineTubeBuilder::OnEnable() {
    // The handler holds only a weak handle, so an event that arrives after the builder is gone
    // does nothing. The token is kept for OnDisable.
    m_Listening = engine::Spline::Changed().Subscribe(
        [self = engine::Weak<SplineTubeBuilder>(this)](const engine::Spline& spline, int knot, engine::SplineModification kind) {
            if (self) self->OnSplineChanged(spline, knot, kind);
        });
}

void SplineTubeBuilder::OnDisable() { engine::Spline::Changed().Unsubscribe(m_Listening); }

void SplineTubeBuilder::OnSplineChanged(const engine::Spline& spline, int, engine::SplineModification) {
    if (m_Dirty) return;
    if (std::ranges::any_of(m_Splines, [&spline](const auto& own) { return own.get() == &spline; })) m_Dirty = true;
}

void SplineTubeBuilder::Update() {
    if (!m_SplineContainer) return;
    // The flag lets MakeTubes run once even when there are no splines and both sizes are 0.
    if (!m_HasTubes || m_Tubes.size() != m_Splines.size()) MakeTubes();
    // BuildTube divides by the point count less one, so a setting of 1 or below is raised to 2.
    const auto subdivisions = static_cast<std::size_t>(std::max(m_TubeSettings.subdivisions, 2));
    if (m_Points.size() != subdivisions) {
        m_Points.assign(subdivisions, {});
        m_Dirty = true;
    }
    if (m_Dirty) Rebuild();
}

void SplineTubeBuilder::MakeTubes() {
    // The handles are weak because a tube object may have been destroyed elsewhere already.
    for (const auto& object : m_TubeObjects) {
        if (object) engine::Object::DestroyImmediate(object.get());
    }
    m_Tubes.clear();
    m_TubeObjects.clear();
    for (std::size_t i = 0; i < m_Splines.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create(std::string("TubeMesh ").append(std::to_string(i)));
        object->transform().SetParent(&transform(), false);
        auto* tube = object->AddComponent<engine::TubeRenderer>();
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        // A mesh renderer already on the object is used; one is added only when there is none.
        if (renderer == nullptr) renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(m_TubeSettings.material);
        m_Tubes.emplace_back(tube);
        m_TubeObjects.emplace_back(object);
    }
    m_HasTubes = true;
    // The new tubes have no points yet, so this makes Update fill them in the same call.
    m_Dirty = true;
}

void SplineTubeBuilder::Rebuild() {
    // Cleared before the work, so that a change reported during the rebuild marks the builder
    // dirty again for the next frame.
    m_Dirty = false;
    for (std::size_t i = 0; i < m_Splines.size(); ++i) {
        // A tube destroyed elsewhere keeps its slot as an empty handle, so the indices still match
        // and it is skipped.
        engine::TubeRenderer* tube = m_Tubes[i].get();
        if (tube != nullptr && m_Splines[i]->count() > 0) BuildTube(*m_Splines[i], *tube);
    }
}

void SplineTubeBuilder::BuildTube(const engine::Spline& spline, engine::TubeRenderer& tube) {
    const engine::Matrix4x4 toWorld = m_SplineContainer->localToWorldMatrix();
    // Dividing by the last index samples both ends: with 64 points, j = 0 gives 0 and j = 63 gives
    // 63 / 63 = 1.
    const float last = static_cast<float>(m_Points.size() - 1);
    for (std::size_t j = 0; j < m_Points.size(); ++j) {
        m_Points[j] = toWorld.MultiplyPoint3x4(spline.EvaluatePosition(static_cast<float>(j) / last));
    }
    tube.SetPoints(m_Points);
    tube.SetRadius(m_TubeSettings.radius);
    tube.SetEdgeCount(m_TubeSettings.edgeCount);
    tube.SetNormalMode(m_TubeSettings.normalMode);
    tube.SetCapMode(m_TubeSettings.capMode);
    tube.SetCalculateTangents(m_TubeSettings.calculateTangents);
    tube.SetInvertMesh(m_TubeSettings.invertMesh);
    // Applied again on each rebuild so that a changed material reaches existing tubes; with none
    // set, the renderer keeps the one it has.
    if (m_TubeSettings.material) {
        if (auto* renderer = tube.gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(m_TubeSettings.material);
    }
    // One visible end is enough: a default start with a red end gives a fade from transparent
    // black to red.
    if (!IsTransparentBlack(m_TubeSettings.startColor) || !IsTransparentBlack(m_TubeSettings.endColor)) {
        tube.SetColors(TubeGradient(m_TubeSettings.startColor, m_TubeSettings.endColor, static_cast<int>(m_Points.size())));
    }
    // Comes last so that the mesh is built from all the values set above.
    tube.RebuildNow();
}
