/*
 * Plays one paragraph per request by finding its section and handing the paragraph to the
 * timeline. Play_RunTime takes the scene's controller, loads or reuses the section, prepares the
 * page and goes through Play and StartPlay to PlaySub, which either starts the timeline or ends
 * the section. Scripts called on the way may destroy the controller or clear its page, so weak
 * references are checked after the events. The cached section outlives Clean, while the current
 * page and model do not.
 */
#include "story/player/PlayTimeLineEventCtr.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "story/bus/EStoryEvent.h"
#include "story/data/StorySectionReader.h"
#include "story/player/DialogTaskPageCtr.h"
#include "story/player/EStoryTimelineRunTimeDataCtr.h"
#include "story/player/PlayDialogModelEventAnimation.h"
#include "story/player/PlayDialogModelEventCtr.h"

namespace EStory {

PlayTimeLineEventCtr* PlayTimeLineEventCtr::Play_RunTime(int seqID, int paragraghID) {
    PlayTimeLineEventCtr* ctr = GetCtr();
    // Compared before loading, because loading replaces the cached section and the change of
    // section could no longer be seen.
    if (ctr->CurrentPlotSectionData && ctr->CurrentPlotSectionData->SeqID != seqID) ctr->PreparePlay_Section();
    DialogPagePtr section = ctr->LoadPlotSectionData(seqID);
    if (!section) return nullptr;
    const engine::Weak<PlayTimeLineEventCtr> self(ctr);
    ctr->PreparePlay_Paragragh(std::move(section), nullptr);
    if (!self) return nullptr;
    // Callers count paragraphs from 1 and the page from 0, so paragraph 3 becomes index 2.
    ctr->Play(seqID, paragraghID - 1);
    return self.get();
}

PlayTimeLineEventCtr* PlayTimeLineEventCtr::GetCtr() {
    const std::vector<PlayTimeLineEventCtr*> found = engine::Object::FindObjectsOfType<PlayTimeLineEventCtr>();
    // All controllers found are stopped, though only the first is returned, so no other one keeps
    // ticking beside it.
    for (PlayTimeLineEventCtr* ctr : found) ctr->StopAndClean();
    if (!found.empty()) return found.front();
    auto* object = engine::GameObject::Create("PlayTimeLineEventCtr");
    auto* ctr = object->AddComponent<PlayTimeLineEventCtr>();
    auto* timeline = object->AddComponent<PlayDialogModelEventCtr>();
    auto* lookup = object->AddComponent<EStoryTimelineRunTimeDataCtr>();
    // The timeline needs the lookup before it plays anything, since it copies it into each player
    // it makes.
    ctr->m_playDialogModelEventCtr = timeline;
    ctr->m_dataCtr = lookup;
    timeline->m_dataCtr = lookup;
    ctr->Init();
    return ctr;
}

DialogPagePtr PlayTimeLineEventCtr::LoadPlotJsonData_InEdior(int seqID) { return GetCtr()->LoadPlotSectionData_InEditor(seqID); }

DialogPagePtr PlayTimeLineEventCtr::LoadPlotSectionData(int secID) {
    if (CurrentPlotSectionData && CurrentPlotSectionData->SeqID == secID) return CurrentPlotSectionData;
    DialogPagePtr section = StorySectionReader::Load(secID);
    // A failed load leaves the earlier section cached.
    if (section) CurrentPlotSectionData = section;
    return section;
}

// Asks the scene's holders on every call instead of answering from the cache, and takes the first
// section that matches. When none does, the cache stays as it was, although the animation layers
// may already have been cleaned.
DialogPagePtr PlayTimeLineEventCtr::LoadPlotSectionData_InEditor(int secID) {
    if (CurrentPlotSectionData && CurrentPlotSectionData->SeqID != secID) PreparePlay_Section();
    for (DialogTaskPageCtr* holder : engine::Object::FindObjectsOfType<DialogTaskPageCtr>()) {
        DialogPagePtr section = holder->GetSO_Runtime();
        if (!section || section->SeqID != secID) continue;
        CurrentPlotSectionData = section;
        return section;
    }
    return nullptr;
}

void PlayTimeLineEventCtr::PreparePlay_Section() { PlayDialogModelEventAnimation::CleanLayers(); }

void PlayTimeLineEventCtr::PreparePlay_Paragragh(DialogPagePtr page, Action onCompleteAct) {
    // Comes first because it would otherwise erase the page and callback stored below. The event
    // is raised last, so listeners find both in place.
    Clean();
    m_curentPage = std::move(page);
    m_onCompleteAct = std::move(onCompleteAct);
    EStoryEvent::plotSectionPlayPrepare().Invoke(m_curentPage);
}

void PlayTimeLineEventCtr::Play(int, int paragraphID) {
    if (IsPlaying()) StopAndClean();
    StartPlay(paragraphID);
}

void PlayTimeLineEventCtr::StartPlay(int paragraghID) {
    if (!m_curentPage) return;
    const engine::Weak<PlayTimeLineEventCtr> self(this);
    EStoryEvent::plotSectionWillBePlayed().Invoke(m_curentPage->SeqID);
    if (self && m_curentPage) PlaySub(paragraghID);
}

void PlayTimeLineEventCtr::PlaySub(int paragraghID) {
    // Keeps the page alive for its SeqID, which is still needed after Clean has released the
    // member.
    const DialogPagePtr page = m_curentPage;
    m_currentModel = page->GetModel(paragraghID);
    if (m_currentModel) {
        engine::Debug::Log("播放DialogModel - uniqueID = " + std::to_string(m_currentModel->UniqueID));
        PlayDialogModelEventAnimation::CleanLayers(*m_currentModel);
        // The empty callback means that the end of a paragraph neither starts the next one nor
        // calls m_onCompleteAct. m_currentModel also stays set, so IsPlaying remains true until a
        // Clean.
        if (PlayDialogModelEventCtr* timeline = m_playDialogModelEventCtr.get())
            timeline->StartPlay(page->SeqID, paragraghID, m_currentModel, [] {});
        return;
    }
    // The page has no such paragraph, for example index 3 in a section of three, so the section
    // ends here. The callback is moved out before Clean drops it and runs on a cleaned controller,
    // which it may use to start something new.
    StopPlay();
    PlayDialogModelEventAnimation::CleanLayers();
    Action done = std::move(m_onCompleteAct);
    Clean();
    if (done) done();
    EStoryEvent::plotSectionFinished().Invoke(page->SeqID);
}

void PlayTimeLineEventCtr::StopPlay() {
    if (PlayDialogModelEventCtr* timeline = m_playDialogModelEventCtr.get()) timeline->PausePlay();
}

void PlayTimeLineEventCtr::StopAndClean() {
    StopPlay();
    if (PlayDialogModelEventCtr* timeline = m_playDialogModelEventCtr.get()) timeline->Clean();
    Clean();
}

// Cleaning the timeline also changes its paragraph number, so a routine still waiting stops at its
// next check.
void PlayTimeLineEventCtr::Clean() {
    m_onCompleteAct = nullptr;
    m_curentPage.reset();
    m_currentModel.reset();
    if (PlayDialogModelEventCtr* timeline = m_playDialogModelEventCtr.get()) timeline->Clean();
}

void PlayTimeLineEventCtr::Init() {
    // A held token means the subscription exists; without this test a second call would handle
    // each skip twice.
    if (mSkipToken) return;
    const engine::Weak<PlayTimeLineEventCtr> self(this);
    mSkipToken = EStoryEvent::clickedTheSkipButton_LuaCall().Subscribe([self](int seqID, int paragraghID) {
        if (PlayTimeLineEventCtr* ctr = self.get()) ctr->ClickedTheSkipButton_LuaCall(seqID, paragraghID);
    });
}

void PlayTimeLineEventCtr::OnDisable() {
    StopPlay();
    Clean();
    // The token is cleared after unsubscribing so that Init can subscribe again.
    if (mSkipToken) EStoryEvent::clickedTheSkipButton_LuaCall().Unsubscribe(*mSkipToken);
    mSkipToken.reset();
}

// Ignores the ids and stops whatever is playing. Page, model and callback are kept, and no finish
// event is raised here.
void PlayTimeLineEventCtr::ClickedTheSkipButton_LuaCall(int, int) {
    PlayDialogModelEventCtr* timeline = m_playDialogModelEventCtr.get();
    if (timeline == nullptr) return;
    timeline->PausePlay();
    PlayDialogModelEventAnimation::CleanLayers();
}

}  // namespace EStory
