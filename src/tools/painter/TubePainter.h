#pragma once
// Mouse strokes into tubes. Each press-drag-release of the left button draws one tube, a child
// of the painter's object, through points 10 units before the camera (the main one, else the
// first in the scene); the stroke is reduced (Ramer-Douglas-Peucker) before it becomes the tube's
// points, and a stroke of fewer than two reduced points leaves no tube. Ctrl+Z removes the last
// tube (during a stroke: the stroke's), Ctrl+Shift+C clears them all. Listeners hear every
// created and removed tube and each new count; a listener may destroy the painter, which then
// stops where it is. Without a camera no stroke point is taken, with one warning. Main thread
// only.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
class Camera;
}  // namespace engine

class TubePainter final : public engine::MonoBehaviour {
public:
    struct TubePaintSettings {
        float radius = 0.05f;
        int edgeCount = 12;
        // Smooth 0, hard 1, hard edges 2.
        int normalMode = 0;
        // None 0, begin 1, end 2, both 3.
        int capMode = 3;
        // None keeps each tube's own.
        std::shared_ptr<engine::Material> material;
        float pointReductionEpsilon = 0.15f;
        // Screen pixels the mouse moves before the next stroke point.
        float strokeDeltaThreshold = 0.1f;
        engine::Color startColor{1, 1, 1, 1};
        engine::Color endColor{1, 1, 1, 1};
        bool useGradientColors = false;
        bool calculateTangents = false;
        bool invertMesh = false;
    };

    static constexpr int LeftMouseButton = 0;
    // The fields templates set, write back and copy.
    static const engine::FieldTable<TubePainter>& Fields();

    TubePainter();

    int TubeCount() const { return static_cast<int>(m_Tubes.size()); }
    bool IsPainting() const { return m_IsPainting; }
    // In creation order.
    const std::vector<engine::Weak<engine::TubeRenderer>>& Tubes() const { return m_Tubes; }
    TubePaintSettings Settings() const { return m_Settings; }
    // Stores the settings and applies them to every tube.
    void SetSettings(const TubePaintSettings& settings);

    void StartPainting();
    void EndPainting();
    void AddPaintPoint(const engine::Vector3& screenPosition);
    void UpdateCurrentTube();
    engine::TubeRenderer* CreateNewTube();
    void RemoveTube(engine::TubeRenderer* tube);
    void RemoveLastTube();
    void ClearAllTubes();
    // nullptr outside 0..count-1.
    engine::TubeRenderer* GetTube(int index) const;
    void RemoveTubeAt(int index);
    // The radius alone, to every tube.
    void SetTubeRadius(float radius);
    // The material alone, to every tube's mesh renderer.
    void SetTubeMaterial(const std::shared_ptr<engine::Material>& material);
    void ApplySettingsToTube(engine::TubeRenderer* tube);
    void ApplySettingsToAllTubes();
    // Nothing while gradients are off: the tubes keep the colours they have.
    void SetTubeGradientColors(engine::TubeRenderer* tube, int pointCount);

    engine::UIEvent<int> OnTubeCountChanged;
    engine::UIEvent<engine::TubeRenderer*> OnTubeCreated;
    engine::UIEvent<engine::TubeRenderer*> OnTubeRemoved;

    TubePaintSettings m_Settings;
    bool m_ShowDebugPoints = false;
    std::shared_ptr<engine::Mesh> m_DebugPointMesh;
    std::shared_ptr<engine::Material> m_DebugPointMaterial;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Camera* PaintCamera();
    void DrawDebugPoints() const;

    std::vector<engine::Weak<engine::TubeRenderer>> m_Tubes;
    engine::Weak<engine::TubeRenderer> m_CurrentTube;
    std::vector<engine::Vector3> m_CurrentStroke;
    std::vector<engine::Vector3> m_ReducedPoints;
    bool m_IsPainting = false;
    engine::Vector3 m_LastMousePosition;
    engine::Weak<engine::Camera> m_Camera;
    bool m_WarnedNoCamera = false;
};
