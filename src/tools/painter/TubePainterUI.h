#pragma once
// A panel over a painter: clear-all and undo buttons, radius and tolerance sliders, a gradient
// toggle and three status texts, refreshed every frame and on every count change. The widgets'
// handlers are connected once (a panel set up without a painter connects them when it gets
// one); the count subscription follows the painter. Widgets not set are skipped. Without a
// painter in the scene at start it logs an error and stays inert. Main thread only.
#include <cstdint>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tools/painter/TubePainter.h"

class TubePainterUI final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<TubePainterUI>& Fields();

    void SetupUI();
    void UpdateUI();
    void SetTubePainter(TubePainter* painter);

    void OnClearAllClicked();
    void OnUndoClicked();
    void OnRadiusChanged(float value);
    void OnEpsilonChanged(float value);
    void OnGradientToggleChanged(bool value);
    void OnTubeCountChanged(int count);
    void ShowHelp();

    engine::Weak<engine::Button> m_ClearAllButton;
    engine::Weak<engine::Button> m_UndoButton;
    engine::Weak<engine::Slider> m_RadiusSlider;
    engine::Weak<engine::Slider> m_EpsilonSlider;
    engine::Weak<engine::Text> m_StatsText;
    engine::Weak<engine::Text> m_RadiusText;
    engine::Weak<engine::Text> m_EpsilonText;
    engine::Weak<engine::Toggle> m_GradientToggle;
    engine::Weak<TubePainter> m_TubePainter;

protected:
    void Start() override;
    void Update() override;

private:
    void ConnectWidgets();
    void FollowCount();
    void ShowSettings(bool notify);
    template <class Change>
    void ChangeSettings(Change change);

    bool m_Connected = false;
    engine::Weak<TubePainter> m_Counted;
    std::uint64_t m_CountToken = 0;
};
