#pragma once
// The section player: plays one paragraph of a section per Play_RunTime call, on the scene
// object "PlayTimeLineEventCtr" that it shares with the paragraph timeline and the character
// lookup (made on first use). It caches the most recently loaded section (by the SeqID the file
// states), raises plotSectionPlayPrepare and plotSectionWillBePlayed before a paragraph and
// plotSectionFinished when the requested one does not exist, and stops ticking on the skip
// request. A section file that does not read throws out of Play_RunTime with the player cleaned
// and the cache unchanged. Main thread only.
#include <functional>
#include <optional>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/runtime/Event.h"
#include "story/data/DialogPage.h"

namespace EStory {

class EStoryTimelineRunTimeDataCtr;
class PlayDialogModelEventCtr;

class PlayTimeLineEventCtr final : public engine::MonoBehaviour {
public:
    using Action = std::function<void()>;

    Action m_onCompleteAct;
    DialogPagePtr m_curentPage;
    DialogModelPtr m_currentModel;
    engine::Weak<PlayDialogModelEventCtr> m_playDialogModelEventCtr;
    engine::Weak<EStoryTimelineRunTimeDataCtr> m_dataCtr;
    DialogPagePtr CurrentPlotSectionData;

    // Plays paragraph number `paragraghID` (from 1) of section `seqID`; none when the section
    // does not load.
    static PlayTimeLineEventCtr* Play_RunTime(int seqID, int paragraghID);
    // The scene's section player, every one found stopped and cleaned; made when there is none.
    static PlayTimeLineEventCtr* GetCtr();
    // The authoring road: the section a DialogTaskPageCtr of the scene holds.
    static DialogPagePtr LoadPlotJsonData_InEdior(int seqID);

    DialogPagePtr LoadPlotSectionData(int secID);
    DialogPagePtr LoadPlotSectionData_InEditor(int secID);
    void PreparePlay_Section();
    void PreparePlay_Paragragh(DialogPagePtr page, Action onCompleteAct);
    // `paragraphID` is the 0-based index from here on.
    void Play(int seqID, int paragraphID);
    void StartPlay(int paragraghID);
    void PlaySub(int paragraghID);
    bool IsPlaying() const { return m_currentModel != nullptr; }
    void StopPlay();
    void StopAndClean();
    void Clean();
    void CleanCurrentPlotSectionData() { CurrentPlotSectionData.reset(); }
    void Init();
    void ClickedTheSkipButton_LuaCall(int seqID, int paragraghID);

protected:
    void OnDisable() override;

private:
    std::optional<engine::Event<int, int>::Token> mSkipToken;
};

}  // namespace EStory
