/*
 * Drives the editor window: it starts the script bridge, passes the choice, saving and removal of
 * a skill on to three content panels, and shows one panel at a time. ForPanels visits the panels
 * in the fixed order base, time, hero selection, and ShowPanel's numbers depend on that order.
 * Skill operations go to hidden panels as well as the visible one. Separately, the space key
 * freezes and resumes time.
 */
#include "tools/skilleditor/SkillEditorMainUI.h"

#include "core/runtime/LoopBehaviour.h"
#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Routine.h"
#include "resources/cache/ResMgr.h"
#include "tools/skilleditor/ClickHandlers.h"
#include "tools/skilleditor/SkillEditorCtrl.h"

namespace SkillEditor {
namespace {

// The panel is passed by value as a weak reference, because the coroutine outlasts the call that
// starts it and the panel may be destroyed during the one-second wait.
engine::Routine StartBridge(engine::Weak<SkillEditorMainUI> panel) {
    co_await engine::WaitForSeconds{1.0f};
    if (!panel) co_return;
    SkillEditorCtrl::Instance()->InitLua(panel->gameObject());
    // The bridge is already running here, so a missing UI root is logged and costs only the hiding
    // of its "POP" node.
    engine::GameObject* uiRoot = engine::GameObject::Find("[UI_ROOT]");
    if (uiRoot == nullptr) {
        engine::Debug::LogError("[UI_ROOT] is null");
        co_return;
    }
    if (engine::Transform* pop = uiRoot->transform().Find("POP")) pop->gameObject()->SetActive(false);
}

// A panel that is unset or destroyed counts as not shown.
template <class T>
bool Shown(const engine::Weak<T>& panel) {
    return panel && panel->gameObject()->activeSelf();
}

}  // namespace

void SkillEditorMainUI::Init() { StartCoroutine(StartBridge(engine::Weak<SkillEditorMainUI>(this))); }

// The space key works as a toggle, acting on release. A positive mLastTimeScale means time is
// frozen and holds the speed to return to: at speed 1.5 the first press stores 1.5 and sets 0, the
// second restores 1.5 and puts -1 back.
void SkillEditorMainUI::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Space)) return;
    Qolibs::LoopBehaviour* ticks = Qolibs::LoopBehaviour::Instance();
    if (mLastTimeScale > 0) {
        engine::Time::SetTimeScale(mLastTimeScale);
        mLastTimeScale = -1;
        // The loop component is switched together with the time scale, so its ticks stop during
        // the freeze too; it may be absent.
        if (ticks != nullptr) ticks->SetEnabled(true);
    } else {
        mLastTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        if (ticks != nullptr) ticks->SetEnabled(false);
    }
}

void SkillEditorMainUI::ListSeletedSkillId(std::int32_t skillId) {
    if (SkillEditorRootBGUI* bar = mRootBg.get()) bar->SetId(skillId);
}

template <class Op>
void SkillEditorMainUI::ForPanels(Op op) {
    // Each call may destroy panels; every one is checked as it comes.
    if (SkillEditorBaseUI* base = mBaseUI.get()) op(*base);
    if (SkillEditorTimeUI* time = mTimeUI.get()) op(*time);
    if (SkillEditorSelHeroUI* models = mSeletedHeroUI.get()) op(*models);
}

// All existing panels receive the skill, hidden ones included, so each already has it when the
// user switches to it.
void SkillEditorMainUI::SetupSkillId(std::int32_t skillId) {
    // With no panel open, the base panel is opened first so that the chosen skill has somewhere to
    // appear.
    if (!Shown(mBaseUI) && !Shown(mTimeUI) && !Shown(mSeletedHeroUI) && mBaseUI) mBaseUI->gameObject()->SetActive(true);
    ForPanels([skillId](SkillEditorContentUI& panel) { panel.SetupSkillId(skillId); });
}

// Saves through hidden panels too, so edits made before switching panels are passed on.
void SkillEditorMainUI::SaveSkillId() {
    ForPanels([](SkillEditorContentUI& panel) { panel.SaveSkillId(); });
}

void SkillEditorMainUI::RemoveSkillId() {
    ForPanels([](SkillEditorContentUI& panel) { panel.RemoveSkillId(); });
}

// The first argument is the panel's place in ForPanels' order: 0 base, 1 time, 2 hero selection.
void SkillEditorMainUI::onBaseClick() { ShowPanel(0, "基础信息", false); }

void SkillEditorMainUI::onTimeClick() { ShowPanel(1, "时间序列数据", true); }

void SkillEditorMainUI::onSeletedHeroClick() { ShowPanel(2, "选择英雄", false); }

// Activates the panel with the given number, deactivates the others, and sets the title bar to
// match; the button for adding a time entry is offered only with the time panel.
void SkillEditorMainUI::ShowPanel(int shown, const char* title, bool addTime) {
    int index = 0;
    // The counter is captured by reference so that it advances from one panel to the next. It
    // counts only panels that exist, so the numbers hold while all three are present.
    ForPanels([&index, shown](SkillEditorContentUI& panel) { panel.gameObject()->SetActive(index++ == shown); });
    if (SkillEditorRootBGUI* bar = mRootBg.get()) {
        bar->SetTitle(title);
        bar->OpenAddTimeBtn(addTime);
    }
}

// The new object is placed under the content node and returned to the caller; a failed load
// returns nullptr and changes nothing.
engine::GameObject* SkillEditorMainUI::LoadContentUI(const std::string& path) {
    engine::GameObject* instance = Qolibs::ResMgr::Ins()->LoadGO(path);
    if (instance != nullptr) instance->transform().SetParent(mContentPanelTrans.get(), false);
    return instance;
}

// Only opens the question and names the skill, for example "[12]" for id 12; nothing is removed
// here.
void SkillEditorMainUI::ShowRemoveAlert(std::int32_t id) {
    if (engine::GameObject* alert = mAlert.get()) alert->SetActive(true);
    if (engine::Text* text = mAlertText.get()) {
        text->SetText(std::string("是否要删除ID:[").append(std::to_string(id)).append("]的技能?"));
    }
}

const engine::FieldTable<SkillEditorMainUI>& SkillEditorMainUI::Fields() {
    using M = SkillEditorMainUI;
    static const auto table = engine::FieldTable<M>()
                                  .Reference("mScrollView", &M::mScrollView)
                                  .Reference("mScrollContent", &M::mScrollContent)
                                  .Reference("mAlert", &M::mAlert)
                                  .Reference("mAlertText", &M::mAlertText)
                                  .Reference("mContentPanelTrans", &M::mContentPanelTrans)
                                  .Reference("mRootBg", &M::mRootBg)
                                  .Reference("mBaseUI", &M::mBaseUI)
                                  .Reference("mTimeUI", &M::mTimeUI)
                                  .Reference("mSeletedHeroUI", &M::mSeletedHeroUI);
    return table;
}

bool SkillEditorMainUI::ReceiveMessage(std::string_view method, const std::string&) {
    using P = SkillEditorMainUI;
    return RunClickHandler<P>(*this, method, {{"Init", &P::Init}, {"SaveSkillId", &P::SaveSkillId}, {"RemoveSkillId", &P::RemoveSkillId}, {"AddTimeData", &P::AddTimeData}, {"onBaseClick", &P::onBaseClick}, {"onTimeClick", &P::onTimeClick}, {"onSeletedHeroClick", &P::onSeletedHeroClick}});
}

}  // namespace SkillEditor
