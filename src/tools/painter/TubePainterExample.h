#pragma once
// The painter's demonstration driver: keyboard shortcuts (1-9 materials, R random settings, G
// gradients, +/- radius, H help), an automatic demo that randomises the settings every
// `m_DemoInterval` seconds and clears the tubes once there are more than 10, and a log line for
// each tube created, removed and counted. Without a painter (given or found in the scene at
// start) it does nothing. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "tools/painter/TubePainter.h"

class TubePainterExample final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<TubePainterExample>& Fields();

    void SwitchMaterial(int index);
    void RandomizeSettings();
    void ToggleGradientColors();
    void AdjustRadius(float delta);
    void ShowHelp();

    void OnTubeCreated(engine::TubeRenderer* tube);
    void OnTubeRemoved(engine::TubeRenderer* tube);
    void OnTubeCountChanged(int count);

    engine::Weak<TubePainter> m_TubePainter;
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    std::vector<engine::Color> m_Colors;
    bool m_AutoDemo = false;
    float m_DemoInterval = 3;
    float m_LastDemoTime = 0;
    int m_CurrentMaterialIndex = 0;
    int m_CurrentColorIndex = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Color RandomColor() const;

    // The painter subscribed to, and the three subscriptions.
    engine::Weak<TubePainter> m_Subscribed;
    std::uint64_t m_CreatedToken = 0;
    std::uint64_t m_RemovedToken = 0;
    std::uint64_t m_CountToken = 0;
};
