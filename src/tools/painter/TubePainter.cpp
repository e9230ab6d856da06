/*
 * Turns mouse strokes into tube meshes. Update reads the input and drives a stroke: StartPainting
 * makes the tube, AddPaintPoint collects world points, UpdateCurrentTube passes their reduced form
 * to the tube, and EndPainting keeps or removes it. m_Tubes lists the tubes and m_CurrentTube is
 * the one being drawn, both through weak handles. Events are raised in the middle of these methods
 * and a listener may destroy the painter, so IsDestroyed must be checked after such a call before
 * any member is used again.
 */
#include "tools/painter/TubePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDraws.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/PointReduction.h"
#include "scene/RecordCodec.h"
#include "tools/painter/TubeGradient.h"

using Settings = TubePainter::TubePaintSettings;

// Lists every member of TubePaintSettings; a member added to the struct but not here would not be
// written or read.
template <>
struct engine::FieldCodec<Settings> {
    static const Qolibs::RecordCodec<Settings>& Codec() {
        static const Qolibs::RecordCodec<Settings> codec = Qolibs::RecordCodec<Settings>()
                                                               .Member("radius", &Settings::radius)
                                                               .Member("edgeCount", &Settings::edgeCount)
                                                               .Member("normalMode", &Settings::normalMode)
                                                               .Member("capMode", &Settings::capMode)
                                                               .Member("material", &Settings::material)
                                                               .Member("pointReductionEpsilon", &Settings::pointReductionEpsilon)
                                                               .Member("strokeDeltaThreshold", &Settings::strokeDeltaThreshold)
                                                               .Member("startColor", &Settings::startColor)
                                                               .Member("endColor", &Settings::endColor)
                                                               .Member("useGradientColors", &Settings::useGradientColors)
                                                               .Member("calculateTangents", &Settings::calculateTangents)
                                                               .Member("invertMesh", &Settings::invertMesh);
        return codec;
    }
    static nlohmann::json Write(const Settings& s) { return Codec().Write(s); }
    static std::optional<Settings> Read(const nlohmann::json& j) { return Codec().Read(j); }
};

namespace {

constexpr float kStrokeDepth = 10;
constexpr float kRawPointScale = 0.05f;
constexpr float kReducedPointScale = 0.08f;
// Reduced points coincide with raw ones, so they are drawn larger and moved along world z to stay
// visible beside them.
constexpr float kReducedPointShift = -0.1f;

}  // namespace

const engine::FieldTable<TubePainter>& TubePainter::Fields() {
    static const engine::FieldTable<TubePainter> table = engine::FieldTable<TubePainter>()
                                                             .Value("m_Settings", &TubePainter::m_Settings)
                                                             .Value("m_ShowDebugPoints", &TubePainter::m_ShowDebugPoints)
                                                             .Value("m_DebugPointMesh", &TubePainter::m_DebugPointMesh)
                                                             .Value("m_DebugPointMaterial", &TubePainter::m_DebugPointMaterial);
    return table;
}

TubePainter::TubePainter() {
    // clear() keeps a vector's capacity, so later strokes reuse this room instead of growing it
    // again.
    m_CurrentStroke.reserve(1024);
    m_ReducedPoints.reserve(512);
}

// Finds the camera early. The result is cached in m_Camera, and a failed search is simply repeated
// at the next use.
void TubePainter::Awake() { PaintCamera(); }

engine::Camera* TubePainter::PaintCamera() {
    // The handle tests false when no camera was found or the cached one has been destroyed, and
    // the search then runs anew.
    if (m_Camera) return m_Camera.get();
    engine::Camera* found = engine::Camera::main();
    if (found == nullptr) {
        engine::Camera::all().ForEach([&found](engine::Camera& camera) {
            // ForEach visits every camera, so the null test is what keeps the first active one.
            if (found == nullptr && camera.gameObject()->activeInHierarchy()) found = &camera;
        });
    }
    m_Camera = engine::Weak<engine::Camera>(found);
    return found;
}

void TubePainter::Update() {
    if (engine::Input::GetMouseButtonDown(LeftMouseButton)) StartPainting();
    if (IsDestroyed()) return;
    // Tested after the press, so a press and release in one frame start and end a stroke in order.
    // That stroke has a single point, and its tube is removed again.
    if (engine::Input::GetMouseButtonUp(LeftMouseButton)) EndPainting();
    if (IsDestroyed()) return;
    if (m_IsPainting) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const float dx = mouse.x - m_LastMousePosition.x;
        const float dy = mouse.y - m_LastMousePosition.y;
        // The distance runs from the last point taken, not from the last frame, so slow movement
        // adds up. With a threshold of 5, two moves of 3 pixels the same way give 3, which is
        // skipped, then 6, which adds a point.
        if (std::sqrt(dx * dx + dy * dy) > m_Settings.strokeDeltaThreshold) AddPaintPoint(mouse);
    }
    using engine::KeyCode;
    const bool control = engine::Input::GetKey(KeyCode::LeftControl) || engine::Input::GetKey(KeyCode::RightControl);
    const bool shift = engine::Input::GetKey(KeyCode::LeftShift) || engine::Input::GetKey(KeyCode::RightShift);
    // GetKeyDown is true only in the frame of the press, so holding the keys removes one tube.
    // Shift is not tested, so Ctrl+Shift+Z works too.
    if (engine::Input::GetKeyDown(KeyCode::Z) && control) RemoveLastTube();
    if (IsDestroyed()) return;
    if (engine::Input::GetKeyDown(KeyCode::C) && control && shift) ClearAllTubes();
    if (IsDestroyed()) return;
    if (m_ShowDebugPoints && m_DebugPointMesh && m_DebugPointMaterial) DrawDebugPoints();
}

// Shows the buffers of the latest stroke. They are emptied only by the next StartPainting, so the
// points stay on screen after the button is released.
void TubePainter::DrawDebugPoints() const {
    const auto draw = [this](const engine::Vector3& at, float scale) {
        engine::MeshDraws::DrawMesh(m_DebugPointMesh,
                                    engine::Matrix4x4::TRS(at, engine::Quaternion::identity(), engine::Vector3::one() * scale),
                                    m_DebugPointMaterial, 0);
    };
    for (const engine::Vector3& point : m_CurrentStroke) draw(point, kRawPointScale);
    for (const engine::Vector3& point : m_ReducedPoints) draw(point + engine::Vector3{0, 0, kReducedPointShift}, kReducedPointScale);
}

void TubePainter::SetSettings(const TubePaintSettings& settings) {
    m_Settings = settings;
    // Finished tubes take the new look but keep their points; the reduction and threshold values
    // affect only later stroke points.
    ApplySettingsToAllTubes();
}

void TubePainter::StartPainting() {
    const engine::DispatchScope scope;
    // Set before the tube is made, so a listener to OnTubeCreated already sees IsPainting() as
    // true.
    m_IsPainting = true;
    m_CurrentStroke.clear();
    m_ReducedPoints.clear();
    engine::TubeRenderer* tube = CreateNewTube();
    if (IsDestroyed()) return;
    m_CurrentTube = engine::Weak<engine::TubeRenderer>(tube);
    // The first point is taken where the button went down, without the threshold test.
    AddPaintPoint(engine::Input::mousePosition());
}

void TubePainter::AddPaintPoint(const engine::Vector3& screenPosition) {
    // Stored before the camera check, so movement is measured from here even when no point can be
    // taken. Update compares x and y only.
    m_LastMousePosition = {screenPosition.x, screenPosition.y, 0};
    engine::Camera* camera = PaintCamera();
    if (camera == nullptr) {
        if (!m_WarnedNoCamera) engine::Debug::LogWarning("TubePainter: no camera in the scene, strokes take no points");
        // Never reset, so the warning appears once in the painter's lifetime.
        m_WarnedNoCamera = true;
        return;
    }
    m_CurrentStroke.push_back(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, kStrokeDepth}));
    // Called outside a stroke, the method only stores the point, and the next StartPainting clears
    // it.
    if (m_IsPainting && m_CurrentTube) UpdateCurrentTube();
}

void TubePainter::UpdateCurrentTube() {
    engine::TubeRenderer* tube = m_CurrentTube.get();
    if (tube == nullptr || m_CurrentStroke.size() < 2) return;
    // The whole raw stroke is reduced again for each new point, because a later point can change
    // which earlier ones are kept. The raw points must therefore stay in m_CurrentStroke. Three
    // points on a straight line reduce to its two ends.
    engine::ReducePoints(m_CurrentStroke, m_Settings.pointReductionEpsilon, m_ReducedPoints);
    if (m_ReducedPoints.size() < 2) return;
    tube->SetPoints(m_ReducedPoints);
    // Colours are per point, so the count must be that of the reduced points, not of the raw
    // stroke.
    if (m_Settings.useGradientColors) SetTubeGradientColors(tube, static_cast<int>(m_ReducedPoints.size()));
}

void TubePainter::EndPainting() {
    const engine::DispatchScope scope;
    m_IsPainting = false;
    // The handle is empty when RemoveLastTube or ClearAllTubes ended the stroke earlier, so the
    // release that follows removes nothing.
    if (engine::TubeRenderer* tube = m_CurrentTube.get()) {
        // A last pass, which picks up settings changed since the latest point.
        UpdateCurrentTube();
        // After a click without movement the stroke has one point, UpdateCurrentTube returns early
        // and the tube got no points, so it is removed.
        if (tube->points().size() > 1)
            tube->MarkDynamic();
        else
            RemoveTube(tube);
        if (IsDestroyed()) return;
    }
    m_CurrentTube = {};
}

engine::TubeRenderer* TubePainter::CreateNewTube() {
    const engine::DispatchScope scope;
    // The number is the current count, so names can repeat: after removing Tube_0 of three tubes,
    // the next one is again Tube_2. Do not use the name as a key.
    engine::GameObject* object = engine::GameObject::Create(std::string("Tube_").append(std::to_string(TubeCount())));
    object->transform().SetParent(&transform(), false);
    auto* tube = object->AddComponent<engine::TubeRenderer>();
    // Must come before ApplySettingsToTube, which looks for this renderer to set the material.
    object->AddComponent<engine::MeshRenderer>();
    ApplySettingsToTube(tube);
    m_Tubes.emplace_back(tube);
    // Raised once the tube has its settings and is in the list, so a listener finds it complete
    // and counted.
    OnTubeCreated.Invoke(tube);
    if (IsDestroyed()) return tube;
    OnTubeCountChanged.Invoke(TubeCount());
    return tube;
}

void TubePainter::RemoveTube(engine::TubeRenderer* tube) {
    if (tube == nullptr) return;
    const engine::DispatchScope scope;
    // Taken off the list before the event, so a listener already sees the lower count and cannot
    // reach this tube by index. The tube object itself still exists while OnTubeRemoved runs.
    std::erase_if(m_Tubes, [tube](const engine::Weak<engine::TubeRenderer>& held) { return held.get() == tube; });
    OnTubeRemoved.Invoke(tube);
    if (IsDestroyed()) return;
    // A listener may have destroyed the tube already.
    if (!tube->IsDestroyed()) engine::Object::DestroyImmediate(tube->gameObject());
    OnTubeCountChanged.Invoke(TubeCount());
}

void TubePainter::RemoveLastTube() {
    if (m_Tubes.empty()) return;
    if (m_IsPainting && m_CurrentTube) {
        // The stroke is ended before the tube goes, so listeners see no painting in progress.
        // Moving on with the button held then adds no points until the next press.
        m_IsPainting = false;
        engine::TubeRenderer* tube = m_CurrentTube.get();
        m_CurrentTube = {};
        RemoveTube(tube);
        return;
    }
    RemoveTube(m_Tubes.back().get());
}

void TubePainter::ClearAllTubes() {
    const engine::DispatchScope scope;
    if (m_IsPainting) {
        m_IsPainting = false;
        m_CurrentTube = {};
    }
    // The loop runs over a copy because a listener may add or remove tubes, which would invalidate
    // iteration over m_Tubes.
    const std::vector<engine::Weak<engine::TubeRenderer>> cleared = m_Tubes;
    for (const auto& held : cleared) {
        engine::TubeRenderer* tube = held.get();
        if (tube == nullptr) continue;
        // Unlike in RemoveTube, the list is still unchanged here, so TubeCount() gives the old
        // number until the loop is done. The count event then comes once, not per tube.
        OnTubeRemoved.Invoke(tube);
        if (IsDestroyed()) return;
        if (!tube->IsDestroyed()) engine::Object::DestroyImmediate(tube->gameObject());
    }
    // Erases only what was in the copy, so a tube that a listener created during the loop stays.
    // Handles of destroyed tubes are empty on both sides and match each other.
    std::erase_if(m_Tubes, [&cleared](const engine::Weak<engine::TubeRenderer>& held) {
        return std::ranges::any_of(cleared, [&held](const auto& gone) { return gone.get() == held.get(); });
    });
    OnTubeCountChanged.Invoke(0);
}

engine::TubeRenderer* TubePainter::GetTube(int index) const {
    if (index < 0 || index >= TubeCount()) return nullptr;
    // The result can also be null for a valid index, when the tube was destroyed outside the
    // painter.
    return m_Tubes[static_cast<std::size_t>(index)].get();
}

void TubePainter::RemoveTubeAt(int index) {
    if (engine::TubeRenderer* tube = GetTube(index)) RemoveTube(tube);
}

void TubePainter::SetTubeRadius(float radius) {
    m_Settings.radius = radius;
    for (const auto& held : m_Tubes) {
        if (held) held->SetRadius(radius);
    }
}

void TubePainter::SetTubeMaterial(const std::shared_ptr<engine::Material>& material) {
    m_Settings.material = material;
    // A null material is passed on to the renderers here, whereas ApplySettingsToTube leaves them
    // alone when none is set.
    for (const auto& held : m_Tubes) {
        if (!held) continue;
        if (auto* renderer = held->gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    }
}

void TubePainter::ApplySettingsToTube(engine::TubeRenderer* tube) {
    if (tube == nullptr) return;
    tube->SetRadius(m_Settings.radius);
    tube->SetEdgeCount(m_Settings.edgeCount);
    tube->SetNormalMode(m_Settings.normalMode);
    tube->SetCapMode(m_Settings.capMode);
    tube->SetCalculateTangents(m_Settings.calculateTangents);
    if (tube->invertMesh() != m_Settings.invertMesh) tube->SetInvertMesh(m_Settings.invertMesh);
    // This return skips the rest of the method, so settings that do not depend on the material
    // belong above it.
    if (!m_Settings.material) return;
    if (auto* renderer = tube->gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(m_Settings.material);
}

void TubePainter::ApplySettingsToAllTubes() {
    for (const auto& held : m_Tubes) {
        engine::TubeRenderer* tube = held.get();
        if (tube == nullptr) continue;
        ApplySettingsToTube(tube);
        // Each tube is coloured by its own point count, since the gradient needs one colour per
        // point; tubes without points are left out.
        if (m_Settings.useGradientColors && !tube->points().empty()) SetTubeGradientColors(tube, static_cast<int>(tube->points().size()));
    }
}

void TubePainter::SetTubeGradientColors(engine::TubeRenderer* tube, int pointCount) {
    // Tested here as well as in the callers because the method is public and can be called
    // directly.
    if (!m_Settings.useGradientColors || tube == nullptr) return;
    tube->SetColors(TubeGradient(m_Settings.startColor, m_Settings.endColor, pointCount));
}
