#pragma once
// The main panel of the tool scene. One second after its start it starts the bridge with its own
// scene object and hides "[UI_ROOT]/POP" again. It switches between the base, time-series and
// model content panels, forwards the selected skill to them, shows the remove alert, and each
// release of Space toggles the editor's pause: the time scale goes to 0 and the tick dispatcher
// off, then both back. Panels and widgets are held weakly. Main thread only.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Weak.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tools/skilleditor/SkillEditorBaseUI.h"
#include "tools/skilleditor/SkillEditorRootBGUI.h"
#include "tools/skilleditor/SkillEditorSelHeroUI.h"
#include "tools/skilleditor/SkillEditorTimeUI.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorMainUI : public engine::MonoBehaviour, public engine::MessageReceiver {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorMainUI>& Fields();

    void Init();
    void ListSeletedSkillId(std::int32_t skillId);
    // Shows the base panel when no content panel is shown, then sets up all three.
    void SetupSkillId(std::int32_t skillId);
    void SaveSkillId();
    void RemoveSkillId();
    void AddTimeData() {}
    void onBaseClick();
    void onTimeClick();
    void onSeletedHeroClick();
    // A new instance of the template under the content node; nullptr when it does not load.
    engine::GameObject* LoadContentUI(const std::string& path);
    void ShowRemoveAlert(std::int32_t id);

    float lastTimeScale() const { return mLastTimeScale; }

    void Start() override { Init(); }
    void Update() override;

    engine::Weak<engine::ScrollRect> mScrollView;
    engine::Weak<engine::Transform> mScrollContent;
    engine::Weak<engine::GameObject> mAlert;
    engine::Weak<engine::Text> mAlertText;
    engine::Weak<engine::Transform> mContentPanelTrans;
    engine::Weak<SkillEditorRootBGUI> mRootBg;
    engine::Weak<SkillEditorBaseUI> mBaseUI;
    engine::Weak<SkillEditorTimeUI> mTimeUI;
    engine::Weak<SkillEditorSelHeroUI> mSeletedHeroUI;

    // The handlers a template's button may name: Init, SaveSkillId, RemoveSkillId, AddTimeData, onBaseClick, onTimeClick, onSeletedHeroClick.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override;

private:
    // Shows one content panel (0 base, 1 time series, 2 models) and hides the others.
    void ShowPanel(int shown, const char* title, bool addTime);
    template <class Op>
    void ForPanels(Op op);

    float mLastTimeScale = 0;
};

}  // namespace SkillEditor
