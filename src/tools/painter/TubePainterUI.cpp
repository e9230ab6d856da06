/*
 * Binds a set of optional widgets to a tube painter in both directions. Painter settings are
 * copied into the sliders and toggle when the panel is set up or given another painter; widget
 * events travel back through ChangeSettings, which edits one member of the settings. Status texts
 * and button states are recomputed in UpdateUI from the painter and the sliders. Handlers look up
 * m_TubePainter when they run, so they survive a change of painter, while the count subscription
 * has to be moved by FollowCount.
 */
#include "tools/painter/TubePainterUI.h"

#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "tools/painter/SceneSearch.h"
#include "tools/painter/ToolFormat.h"

const engine::FieldTable<TubePainterUI>& TubePainterUI::Fields() {
    using T = TubePainterUI;
    static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                   .Reference("m_ClearAllButton", &T::m_ClearAllButton)
                                                   .Reference("m_UndoButton", &T::m_UndoButton)
                                                   .Reference("m_RadiusSlider", &T::m_RadiusSlider)
                                                   .Reference("m_EpsilonSlider", &T::m_EpsilonSlider)
                                                   .Reference("m_StatsText", &T::m_StatsText)
                                                   .Reference("m_RadiusText", &T::m_RadiusText)
                                                   .Reference("m_EpsilonText", &T::m_EpsilonText)
                                                   .Reference("m_GradientToggle", &T::m_GradientToggle)
                                                   .Reference("m_TubePainter", &T::m_TubePainter);
    return table;
}

void TubePainterUI::Start() {
    SetupUI();
    UpdateUI();
}

void TubePainterUI::Update() { UpdateUI(); }

// May be called again: the widget handlers are guarded by m_Connected, and FollowCount drops the
// earlier subscription before adding one.
void TubePainterUI::SetupUI() {
    if (!m_TubePainter) m_TubePainter = engine::Weak<TubePainter>(FindInScene<TubePainter>());
    if (!m_TubePainter) {
        engine::Debug::LogError("TubePainterUI: 找不到 TubePainter 组件！");
        return;
    }
    // On the first setup this precedes ConnectWidgets, so notifying here does not yet reach this
    // panel's own handlers.
    ShowSettings(true);
    ConnectWidgets();
    FollowCount();
}

// Needs a live m_TubePainter, which it dereferences untested; both callers check first. The notify
// flag chooses whether the widgets raise their change events.
void TubePainterUI::ShowSettings(bool notify) {
    // A copy taken up front, so a handler that writes to the painter while one widget is being set
    // cannot alter the values given to the next.
    const TubePainter::TubePaintSettings settings = m_TubePainter->Settings();
    if (m_RadiusSlider) notify ? m_RadiusSlider->SetValue(settings.radius) : m_RadiusSlider->SetValueWithoutNotify(settings.radius);
    if (m_EpsilonSlider) {
        notify ? m_EpsilonSlider->SetValue(settings.pointReductionEpsilon)
               : m_EpsilonSlider->SetValueWithoutNotify(settings.pointReductionEpsilon);
    }
    if (m_GradientToggle) {
        notify ? m_GradientToggle->SetIsOn(settings.useGradientColors) : m_GradientToggle->SetIsOnWithoutNotify(settings.useGradientColors);
    }
}

// Runs its body once per panel. Widgets must be assigned before that, because one set later gets
// no handler. The captured handle is weak since a widget may outlive the panel.
void TubePainterUI::ConnectWidgets() {
    if (m_Connected) return;
    m_Connected = true;
    const engine::Weak<TubePainterUI> self(this);
    if (m_ClearAllButton) m_ClearAllButton->onClick().AddListener([self] {
        if (self) self->OnClearAllClicked();
    });
    if (m_UndoButton) m_UndoButton->onClick().AddListener([self] {
        if (self) self->OnUndoClicked();
    });
    if (m_RadiusSlider) m_RadiusSlider->onValueChanged().AddListener([self](float value) {
        if (self) self->OnRadiusChanged(value);
    });
    if (m_EpsilonSlider) m_EpsilonSlider->onValueChanged().AddListener([self](float value) {
        if (self) self->OnEpsilonChanged(value);
    });
    if (m_GradientToggle) m_GradientToggle->onValueChanged().AddListener([self](bool value) {
        if (self) self->OnGradientToggleChanged(value);
    });
}

void TubePainterUI::FollowCount() {
    // The token is valid for the old painter's event, so it has to be used before m_Counted and
    // m_CountToken are overwritten.
    if (TubePainter* old = m_Counted.get()) old->OnTubeCountChanged.RemoveListener(m_CountToken);
    m_Counted = m_TubePainter;
    if (!m_TubePainter) return;
    m_CountToken = m_TubePainter->OnTubeCountChanged.AddListener([self = engine::Weak<TubePainterUI>(this)](int count) {
        if (self) self->OnTubeCountChanged(count);
    });
}

// Passing null detaches the panel: the old count subscription is removed, and the widget handlers
// stay connected but find no painter to act on.
void TubePainterUI::SetTubePainter(TubePainter* painter) {
    m_TubePainter = engine::Weak<TubePainter>(painter);
    FollowCount();
    if (!m_TubePainter) return;
    // Silent on purpose: the handlers may already be connected, and a notification would send the
    // values straight back into the new painter.
    ShowSettings(false);
    ConnectWidgets();
}

void TubePainterUI::UpdateUI() {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    if (m_StatsText) {
        m_StatsText->SetText(ToolFormat("管道数量: {0}\n", painter->TubeCount())
                                 .append("绘制状态: ")
                                 .append(painter->IsPainting() ? "绘制中" : "待机"));
    }
    // The readouts show the slider positions, not the painter's settings.
    if (m_RadiusText && m_RadiusSlider) m_RadiusText->SetText(ToolFormat("半径: {0:F3}", m_RadiusSlider->value()));
    if (m_EpsilonText && m_EpsilonSlider) m_EpsilonText->SetText(ToolFormat("精度: {0:F2}", m_EpsilonSlider->value()));
    // A stroke in progress counts as something to undo. With no tubes and painting under way, undo
    // is enabled while clear-all is disabled.
    if (m_UndoButton) m_UndoButton->SetInteractable(painter->TubeCount() > 0 || painter->IsPainting());
    if (m_ClearAllButton) m_ClearAllButton->SetInteractable(painter->TubeCount() > 0);
}

void TubePainterUI::OnClearAllClicked() {
    if (m_TubePainter) m_TubePainter->ClearAllTubes();
}

void TubePainterUI::OnUndoClicked() {
    if (m_TubePainter) m_TubePainter->RemoveLastTube();
}

// Applies an edit to a copy of the current settings and submits the whole struct, so moving the
// radius slider to 0.2 leaves tolerance and gradient alone. The template can live in this source
// file because its callers are here, below its definition.
template <class Change>
void TubePainterUI::ChangeSettings(Change change) {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    TubePainter::TubePaintSettings settings = painter->Settings();
    change(settings);
    painter->SetSettings(settings);
}

void TubePainterUI::OnRadiusChanged(float value) {
    ChangeSettings([value](TubePainter::TubePaintSettings& s) { s.radius = value; });
    UpdateUI();
}

void TubePainterUI::OnEpsilonChanged(float value) {
    ChangeSettings([value](TubePainter::TubePaintSettings& s) { s.pointReductionEpsilon = value; });
    UpdateUI();
}

// No refresh is needed, as none of the status texts shows the gradient state.
void TubePainterUI::OnGradientToggleChanged(bool value) {
    ChangeSettings([value](TubePainter::TubePaintSettings& s) { s.useGradientColors = value; });
}

void TubePainterUI::OnTubeCountChanged(int) { UpdateUI(); }

void TubePainterUI::ShowHelp() {
    engine::Debug::Log(
        "管道绘制器使用说明：\n\n• 鼠标左键按住拖动：绘制管道\n• 松开鼠标：完成当前管道\n• Ctrl+Z：撤销上一个管道\n"
        "• Ctrl+Shift+C：清空所有管道\n\n参数说明：\n• 半径：控制管道粗细\n• 精度：控制点简化程度（越小越精确）");
}
