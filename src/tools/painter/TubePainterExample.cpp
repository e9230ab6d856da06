/*
 * Drives a tube painter from the keyboard and from a timed demo. Start finds the painter,
 * subscribes to its three events and pushes a first set of settings; Update then polls keys and
 * the demo clock, and OnDestroy undoes the subscriptions. Settings are changed by copying the
 * painter's whole settings struct, editing a few members and handing the copy back, so untouched
 * members keep their values. The painter is held weakly and looked up again in each action, which
 * returns quietly when it is gone.
 */
#include "tools/painter/TubePainterExample.h"

#include <algorithm>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/input/Input.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "tools/painter/SceneSearch.h"
#include "tools/painter/ToolFormat.h"

namespace {

// The test is strictly greater: 10 tubes survive a demo step, 11 are cleared.
constexpr int kDemoClearAbove = 10;

const char* OnOff(bool on) { return on ? "开启" : "关闭"; }

}  // namespace

// The table is built on the first call and shared afterwards. The weak painter handle is entered
// as a reference, the plain data as values; run-time state such as m_LastDemoTime is left out.
const engine::FieldTable<TubePainterExample>& TubePainterExample::Fields() {
    using T = TubePainterExample;
    static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                   .Reference("m_TubePainter", &T::m_TubePainter)
                                                   .Value("m_Materials", &T::m_Materials)
                                                   .Value("m_Colors", &T::m_Colors)
                                                   .Value("m_AutoDemo", &T::m_AutoDemo)
                                                   .Value("m_DemoInterval", &T::m_DemoInterval);
    return table;
}

// A painter assigned beforehand wins over the scene search. The listeners capture a weak handle to
// this component, not a raw pointer, because the painter can outlive it.
void TubePainterExample::Start() {
    if (!m_TubePainter) m_TubePainter = engine::Weak<TubePainter>(FindInScene<TubePainter>());
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    const engine::Weak<TubePainterExample> self(this);
    // Tokens belong to the events of this particular painter. m_TubePainter is public and may
    // later point elsewhere, so OnDestroy needs its own record of where to unsubscribe.
    m_Subscribed = m_TubePainter;
    m_CreatedToken = painter->OnTubeCreated.AddListener([self](engine::TubeRenderer* tube) {
        if (self) self->OnTubeCreated(tube);
    });
    m_RemovedToken = painter->OnTubeRemoved.AddListener([self](engine::TubeRenderer* tube) {
        if (self) self->OnTubeRemoved(tube);
    });
    m_CountToken = painter->OnTubeCountChanged.AddListener([self](int count) {
        if (self) self->OnTubeCountChanged(count);
    });

    // From here the demo's starting values replace the painter's own; members not assigned below,
    // the material among them, stay as they were.
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.radius = 0.05f;
    settings.edgeCount = 12;
    settings.pointReductionEpsilon = 0.15f;
    settings.strokeDeltaThreshold = 0.1f;
    settings.startColor = {1, 0, 0, 1};
    settings.endColor = {0, 0, 1, 1};
    settings.useGradientColors = true;
    painter->SetSettings(settings);
    engine::Debug::Log("TubePainter 初始设置完成");
}

void TubePainterExample::OnDestroy() {
    if (TubePainter* painter = m_Subscribed.get()) {
        painter->OnTubeCreated.RemoveListener(m_CreatedToken);
        painter->OnTubeRemoved.RemoveListener(m_RemovedToken);
        painter->OnTubeCountChanged.RemoveListener(m_CountToken);
    }
}

void TubePainterExample::Update() {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    using engine::Input;
    using engine::KeyCode;
    // Relies on the digit key codes following Alpha0 consecutively. Key 1 gives index 0 and key 9
    // index 8; the break lets the lowest digit win when several go down in one frame.
    for (int digit = 1; digit <= 9; ++digit) {
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit))) {
            SwitchMaterial(digit - 1);
            break;
        }
    }
    if (Input::GetKeyDown(KeyCode::R)) RandomizeSettings();
    if (Input::GetKeyDown(KeyCode::G)) ToggleGradientColors();
    // The main and keypad keys share one test, so pressing both in the same frame still adds a
    // single 0.01 step.
    if (Input::GetKeyDown(KeyCode::Plus) || Input::GetKeyDown(KeyCode::KeypadPlus)) AdjustRadius(0.01f);
    if (Input::GetKeyDown(KeyCode::Minus) || Input::GetKeyDown(KeyCode::KeypadMinus)) AdjustRadius(-0.01f);
    if (Input::GetKeyDown(KeyCode::H)) ShowHelp();
    // With an interval of 3 and a last step at 6.0, nothing happens at 9.0 exactly; the next frame
    // past it fires and restarts the count from its own time.
    if (m_AutoDemo && engine::Time::time() - m_LastDemoTime > m_DemoInterval) {
        m_LastDemoTime = static_cast<float>(engine::Time::time());
        RandomizeSettings();
        if (m_TubePainter && m_TubePainter->TubeCount() > kDemoClearAbove) m_TubePainter->ClearAllTubes();
    }
}

// Accepts an out-of-range index and clamps it: with three materials, key 5 arrives as 4 and
// selects 2. The empty list must be refused first, since the upper bound would be -1 and
// std::clamp requires low <= high.
void TubePainterExample::SwitchMaterial(int index) {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr || m_Materials.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(m_Materials.size()) - 1);
    m_CurrentMaterialIndex = index;
    const auto& material = m_Materials[static_cast<std::size_t>(index)];
    painter->SetTubeMaterial(material);
    engine::Debug::Log(ToolFormat("切换到材质 {0}: {1}", index, material ? material->name() : std::string()));
}

// Picks from m_Colors, or makes up a colour when the list is empty. The indexing depends on the
// integer Range excluding its upper bound.
engine::Color TubePainterExample::RandomColor() const {
    if (m_Colors.empty()) return engine::Random::ColorHSV();
    return m_Colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_Colors.size())))];
}

// Start and end colours are drawn independently, so both may come out the same. With no materials
// listed, the copied settings keep the current one.
void TubePainterExample::RandomizeSettings() {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.radius = engine::Random::Range(0.02f, 0.15f);
    settings.edgeCount = engine::Random::Range(6, 24);
    settings.startColor = RandomColor();
    settings.endColor = RandomColor();
    if (!m_Materials.empty()) {
        settings.material = m_Materials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_Materials.size())))];
    }
    painter->SetSettings(settings);
    engine::Debug::Log(ToolFormat("随机化设置完成 - 半径: {0:F3}, 边缘: {1}", settings.radius, settings.edgeCount));
}

void TubePainterExample::ToggleGradientColors() {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.useGradientColors = !settings.useGradientColors;
    painter->SetSettings(settings);
    engine::Debug::Log(std::string("渐变颜色: ").append(OnOff(settings.useGradientColors)));
}

// The sum is held within 0.01 to 1: a radius of 0.015 lowered by 0.01 would be 0.005 and becomes
// 0.01.
void TubePainterExample::AdjustRadius(float delta) {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    TubePainter::TubePaintSettings settings = painter->Settings();
    settings.radius = std::clamp(settings.radius + delta, 0.01f, 1.0f);
    painter->SetSettings(settings);
    engine::Debug::Log(ToolFormat("半径调整为: {0:F3}", settings.radius));
}

// Prints the key list followed by live state read from the painter, which is why no help appears
// without one.
void TubePainterExample::ShowHelp() {
    TubePainter* painter = m_TubePainter.get();
    if (painter == nullptr) return;
    const TubePainter::TubePaintSettings settings = painter->Settings();
    std::string text =
        "=== TubePainter 示例控制 ===\n\n鼠标操作：\n• 左键拖动：绘制管道\n• Ctrl+Z：撤销\n• Ctrl+Shift+C：清空所有\n\n"
        "键盘快捷键：\n• 1-9：切换材质\n• R：随机化设置\n• G：切换渐变颜色\n• +/-：调整半径\n• H：显示帮助\n\n当前状态：\n";
    text.append(ToolFormat("• 管道数量: {0}\n", painter->TubeCount()));
    text.append(ToolFormat("• 当前半径: {0:F3}\n", settings.radius));
    text.append("• 渐变颜色: ").append(OnOff(settings.useGradientColors));
    engine::Debug::Log(text);
}

void TubePainterExample::OnTubeCreated(engine::TubeRenderer* tube) {
    engine::Debug::Log(std::string("管道已创建: ").append(tube->gameObject()->name()));
}

void TubePainterExample::OnTubeRemoved(engine::TubeRenderer* tube) {
    engine::Debug::Log(std::string("管道已移除: ").append(tube->gameObject()->name()));
}

void TubePainterExample::OnTubeCountChanged(int count) { engine::Debug::Log(ToolFormat("管道数量变化: {0}", count)); }
