/*
 * Tracks script panels in class-wide lists of open names, live records in stacking order and
 * pooled records. Open and Close update a record and write the open state back to the panel's
 * table; lastClosePanelType carries a close over to the next Step, where ReShowStep acts on it. A
 * closed record stays listed until DestroyStep finds its delay passed; Destroy then moves it to
 * the pool, from which Open takes records. Panel functions can re-enter these methods, so the
 * walks that call them use a snapshot or check their index again, and shared pointers keep records
 * alive meanwhile.
 */
#include "ui/panel/PopPanelManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "core/log/Debuger.h"
#include "engine/input/Input.h"
#include "engine/lua/LuaFunction.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "ui/ScopeExit.h"

namespace Qolibs {
namespace {

// The panel table's own function, called with the table first; a table from a reset environment
// calls nothing.
template <class... A>
void CallPanel(const engine::LuaTable& panel, const char* function, const A&... args) {
    const engine::LuaFunction call = panel.GetFunction(function);
    if (call.IsValid()) call.Invoke(panel, args...);
}

float RealTime() { return static_cast<float>(engine::Time::unscaledTime()); }
float GameTime() { return static_cast<float>(engine::Time::time()); }

// The records from the top down, as they stand now: panel functions called during a walk may
// open, close and move records.
std::vector<PopPanelManager::Record> TopDown() {
    // The copied shared pointers also keep a record valid when a panel function removes it from
    // the list during the walk.
    return {PopPanelManager::PanelCacheList.rbegin(), PopPanelManager::PanelCacheList.rend()};
}

}  // namespace

void PopPanelManager::SetupInstance(PopPanelManager* manager) {
    assert(engine::MainThread::IsMainThread());
    if (mInstance) {
        Debuger::Error("UI面板管理器已经存在");
        return;
    }
    mInstance = manager;
    engine::GameObject* eventSystem = engine::GameObject::Create("EventSystem");
    eventSystem->AddComponent<engine::EventSystem>();
    eventSystem->AddComponent<engine::StandaloneInputModule>();
    engine::Object::DontDestroyOnLoad(eventSystem);
}

PopPanelManager* PopPanelManager::Instance() {
    if (!mInstance) Debuger::Error("UI面板管理器没有启动! 请先启动UI面板管理器");
    return mInstance.get();
}

PopPanelManager::Record PopPanelManager::Find(const std::string& name, bool moveToTop) {
    const auto found = std::find_if(PanelCacheList.begin(), PanelCacheList.end(),
                                    [&name](const Record& record) { return record->panelName == name; });
    if (found == PanelCacheList.end()) return nullptr;
    // Copied before the erase, which invalidates the iterator and drops the list's own reference.
    Record record = *found;
    if (moveToTop) {
        PanelCacheList.erase(found);
        PanelCacheList.push_back(record);
        ListChanged();
    }
    return record;
}

// The pointer does not own the record. Once the panel is destroyed the same record is cleared and
// may be reused for another name, so look it up again rather than keep it.
PopPanelLuaCache* PopPanelManager::GetLuaPanelCache(const std::string& name, bool moveToTop) {
    return Find(name, moveToTop).get();
}

void PopPanelManager::RemoveOpenName(const std::string& name) {
    // Removing the first match is enough, as Open adds a name only when it is absent.
    const auto found = std::find(OpenNameList.begin(), OpenNameList.end(), name);
    if (found != OpenNameList.end()) OpenNameList.erase(found);
}

bool PopPanelManager::Open(const engine::LuaTable& panel, const engine::LuaValue& args, const std::string& modelName) {
    assert(engine::MainThread::IsMainThread());
    if (!panel.IsValid()) return false;
    // Cleared however the call ends, so a panel function that raises (or a panel table missing a
    // number field) cannot leave the manager believing the call still runs.
    isOpenState = true;
    const ScopeExit opening([] { isOpenState = false; });
    const std::string name = panel.Get<std::string>("panelName");
    if (name.empty()) {
        Debuger::Error(modelName + "未设置窗口名：panelName='' 请查看View.lua");
        return false;
    }
    const int type = panel.GetStrict<int>("panelType");
    const int escapeClose = panel.GetStrict<int>("escapeClose");
    if (type == 1) {
        // A copy, because a panel's "close" may reach Close, which erases from OpenNameList.
        const std::vector<std::string> names = OpenNameList;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            const Record shown = Find(*it, false);
            if (shown == nullptr || shown->isPop != 1 || shown->panelType != 1) continue;
            CallPanel(shown->luaPanel, "close");
            // Marked after the call, since Close resets the mark to 0 and the panel would
            // otherwise not come back.
            shown->SetIsReShow(1);
        }
    }
    if (std::find(OpenNameList.begin(), OpenNameList.end(), name) == OpenNameList.end()) OpenNameList.push_back(name);
    panel.Set("isPop", std::int64_t{1});
    panel.Set("panelCloseTime", std::int64_t{-1});

    Record record = Find(name, true);
    // A known record keeps the type, Escape flag and delay it was created with; a reopen refreshes
    // its table, arguments and times.
    if (record != nullptr) {
        record->SetPanelCloseTime(-1);
        record->panelOpenTime = GameTime();
        record->luaPanel = panel;
        record->args = args;
        record->isPop = 1;
    } else {
        // Read before a record leaves the pool, so a missing field raises without losing one.
        const float destroyTime = panel.GetStrict<float>("destroyTime");
        if (PanelCachePool.empty()) {
            record = std::make_shared<PopPanelLuaCache>();
        } else {
            record = PanelCachePool.front();
            PanelCachePool.erase(PanelCachePool.begin());
        }
        record->panelName = name;
        record->luaPanel = panel;
        record->args = args;
        record->SetPanelCloseTime(-1);
        record->isPop = 1;
        record->panelType = type;
        record->escapeClose = escapeClose;
        record->panelOpenTime = GameTime();
        // The default is resolved here: a table with -1 stores 60 while DelayCloseTime is 60, and
        // a later change of the default does not reach this record.
        record->SetDestroyTime(destroyTime == -1 ? DelayCloseTime : destroyTime);
        PanelCacheList.push_back(record);
        ListChanged();
    }
    const int uiCode = panel.GetStrict<int>("m_uicode");
    if (uiCode > 0) openUICode = uiCode;

    // A type-1 panel now covers the screen, so the waiting close is dropped; otherwise the next
    // ReShowStep could open hidden panels over it.
    if (record->panelType == 1 && (record->isReShow() == 1 || lastClosePanelType == 1)) lastClosePanelType = kNoPanelType;
    return !isCloseAllState;
}

bool PopPanelManager::Close(const engine::LuaTable& panel) {
    assert(engine::MainThread::IsMainThread());
    if (!panel.IsValid()) return false;
    const int uiCode = panel.GetStrict<int>("m_uicode");
    if (uiCode > 0 && uiCode == openUICode) openUICode = 0;
    const int type = panel.GetStrict<int>("panelType");
    const std::string name = panel.Get<std::string>("panelName");
    RemoveOpenName(name);

    const Record record = Find(name, false);
    // Closing a closed panel only drops its mark. Its first close time stands, so repeated calls
    // do not postpone its destruction.
    if (record != nullptr && record->isPop == 0) {
        record->SetIsReShow(0);
        return true;
    }
    const float now = RealTime();
    panel.Set("isPop", std::int64_t{0});
    panel.Set("panelCloseTime", static_cast<double>(now));
    if (record != nullptr) {
        record->luaPanel = panel;
        record->SetPanelCloseTime(now);
        record->isPop = 0;
        record->SetIsReShow(0);
    }
    // Closes made while Open hides other panels are not recorded, as the new panel takes their
    // place and nothing should be shown again.
    if (!isOpenState && type <= 3) lastClosePanelType = type;
    return true;
}

bool PopPanelManager::HideOnePanel(const engine::LuaTable& panel) {
    const std::string name = panel.Get<std::string>("panelName");
    Record record = Find(name, false);
    if (record == nullptr) return false;
    CallPanel(panel, "close");
    // The mark and lastClosePanelType are set after "close", which may reach Close and overwrite
    // both. Clearing the type keeps this hide from starting a re-show pass by itself.
    record->SetIsReShow(1);
    // Called for the move alone: at the top, the record is the first that a later re-show pass
    // meets.
    Find(name, true);
    lastClosePanelType = kNoPanelType;
    return true;
}

void PopPanelManager::CloseAll(bool force) {
    assert(engine::MainThread::IsMainThread());
    {
        isCloseAllState = true;
        const ScopeExit closing([] { isCloseAllState = false; });
        // Marks are dropped on all these records before the first callback runs, so no callback
        // sees a panel still waiting to be shown again.
        std::vector<Record> asked;
        for (const Record& record : TopDown()) {
            if (record->isPop != 1 && record->isReShow() != 1) continue;
            record->SetIsReShow(0);
            asked.push_back(record);
        }
        for (const Record& record : asked) {
            if (record->escapeClose == 0 && !force) continue;
            // Cleared once more, because the callback of an earlier panel may have hidden this one
            // and marked it.
            record->SetIsReShow(0);
            CallPanel(record->luaPanel, "onCloseAllCall");
        }
    }
    // The closes above may have left a 1 here, which would start a re-show pass in the next step.
    lastClosePanelType = kNoPanelType;
}

bool PopPanelManager::AllPanelIsClose() {
    return std::none_of(PanelCacheList.begin(), PanelCacheList.end(),
                        [](const Record& r) { return r->isPop == 1 && r->panelType == 1; });
}

int PopPanelManager::GetAllPanelCount(int type, bool /*isPop*/) {
    return static_cast<int>(std::count_if(PanelCacheList.begin(), PanelCacheList.end(),
                                          [type](const Record& r) { return r->isPop == 1 && r->panelType == type; }));
}

int PopPanelManager::GetWillReShowCount() {
    return static_cast<int>(
        std::count_if(PanelCacheList.begin(), PanelCacheList.end(), [](const Record& r) { return r->isReShow() == 1; }));
}

bool PopPanelManager::HasSubPopActive() {
    return std::any_of(PanelCacheList.begin(), PanelCacheList.end(),
                       [](const Record& r) { return r->isPop == 1 && r->panelType != 1; });
}

void PopPanelManager::SetActiveArgs(const std::string& name, const engine::LuaValue& args) {
    if (const Record record = Find(name, false)) record->args = args;
}

void PopPanelManager::DestroyAllPanel() {
    for (const Record& record : PanelCacheList) {
        // The close time must be above 0 to count as closed. With 1 and a delay of 1, a record is
        // due once real time passes 2: at 100, 100 - 1 > 1.
        record->SetPanelCloseTime(1.0f);
        record->SetDestroyTime(1.0f);
    }
    if (PopPanelManager* manager = Instance()) manager->Step();
}

void PopPanelManager::Step() {
    assert(engine::MainThread::IsMainThread());
    EscapeStep();
    ReShowStep();
    DestroyStep();
}

void PopPanelManager::EscapeStep() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape) || PanelCacheList.empty()) return;
    // One open panel with escapeClose 0 blocks the key wherever it stands in the stack, not only
    // at the top.
    const bool blocked = std::any_of(PanelCacheList.begin(), PanelCacheList.end(),
                                     [](const Record& r) { return r->isPop == 1 && r->escapeClose == 0; });
    if (blocked) return;
    const Record top = PanelCacheList.back();
    if (top->isPop != 1 || top->escapeClose != 1) return;
    // The key is still ignored at exactly 0.5 seconds, so the press that opened a panel does not
    // close it at once.
    if (GameTime() - top->panelOpenTime <= kEscapeGuardSeconds) return;
    CallPanel(top->luaPanel, "onClickClose");
}

void PopPanelManager::ReShowStep() {
    if (isOpenState || lastClosePanelType == kNoPanelType) return;
    // Only a closed type-1 panel brings others back. With A (type 1), B (type 1) and C (type 2)
    // marked, from the bottom up, C and then B are asked to open and the pass ends, leaving A
    // hidden.
    for (const Record& record : TopDown()) {
        if (record->isReShow() != 1) continue;
        // An open inside the pass may have consumed the mark.
        if (lastClosePanelType != 1) continue;
        CallPanel(record->luaPanel, "open", record->args, true);
        if (record->panelType == 1) break;
    }
    // Cleared even when nothing was shown, so one close leads to one pass.
    lastClosePanelType = kNoPanelType;
}

void PopPanelManager::DestroyStep() {
    if (isPauseDestroyPanel) return;
    const float now = RealTime();
    // Most steps destroy nothing, and the packed copy tells so without visiting each record.
    const std::size_t topmost = TopmostDue(now);
    if (topmost >= PanelCacheList.size()) return;
    // Then by index from the top, without a copy of the list, reading the records themselves: a
    // "destroyPanel" may open, close and reorder panels; records it adds wait for the next step.
    for (std::size_t i = topmost + 1; i-- > 0;) {
        // An earlier "destroyPanel" may have shortened the list below this index.
        if (i >= PanelCacheList.size()) continue;
        const PopPanelLuaCache& record = *PanelCacheList[i];
        if (record.isReShow() == 1) continue;
        const float delay = record.destroyTime() == -1 ? DelayCloseTime : record.destroyTime();
        // Closed at 100 with a delay of 60, a panel stays at 160 and goes just after. An open one
        // has close time -1 and fails the second test.
        if (now - record.panelCloseTime() > delay && record.panelCloseTime() > 0 && delay < kKeepForever) {
            // Destroy gets its own shared pointer, because it erases the list entry and a
            // reference to that entry would dangle.
            Destroy(Record(PanelCacheList[i]));
        }
    }
}

std::size_t PopPanelManager::TopmostDue(float now) {
    // DelayCloseTime is part of the key because it is a public field, changed without any setter
    // that counts.
    const DueTimesKey key{PopPanelLuaCache::TimingWrites(), mListChanges, DelayCloseTime};
    if (mDueTimesKey != key) {
        mCloseTimes.clear();
        mDelays.clear();
        for (const Record& record : PanelCacheList) {
            const float close = record->panelCloseTime();
            const float delay = record->destroyTime() == -1 ? DelayCloseTime : record->destroyTime();
            // The same conditions as in DestroyStep, negated; keep the two in step, or due records
            // are missed here.
            const bool never = record->isReShow() == 1 || !(close > 0) || !(delay < kKeepForever);
            mCloseTimes.push_back(close);
            mDelays.push_back(never ? std::numeric_limits<float>::infinity() : delay);
        }
        mDueTimesKey = key;
    }
    // A count over every record without a branch first: the common answer is none.
    std::size_t due = 0;
    // An infinite delay makes this comparison false for any finite time, so records that are never
    // due need no test of their own.
    for (std::size_t i = 0; i < mCloseTimes.size(); ++i) due += now - mCloseTimes[i] > mDelays[i] ? 1 : 0;
    if (due == 0) return PanelCacheList.size();
    for (std::size_t i = mCloseTimes.size(); i-- > 0;) {
        if (now - mCloseTimes[i] > mDelays[i]) return i;
    }
    return PanelCacheList.size();
}

void PopPanelManager::Destroy(const Record& record) {
    const auto found = std::find(PanelCacheList.begin(), PanelCacheList.end(), record);
    if (found == PanelCacheList.end()) return;
    // Removed before the callback, so a "destroyPanel" that looks up or reopens its own name does
    // not find this record.
    PanelCacheList.erase(found);
    ListChanged();
    // The record goes back to the pool even when "destroyPanel" raises, so it is neither lost
    // nor left holding the table.
    const ScopeExit pooling([&record] {
        // The name is needed here, before Clear empties it. Pooling waits until the callback has
        // ended, so an Open inside it cannot take this record while its table is in use.
        RemoveOpenName(record->panelName);
        record->Clear();
        PanelCachePool.push_back(record);
    });
    CallPanel(record->luaPanel, "destroyPanel");
}

void PopPanelManager::ResetAll() {
    mInstance = nullptr;
    OpenNameList.clear();
    PanelCacheList.clear();
    PanelCachePool.clear();
    // The counter is raised, not reset, so the packed copy of the old list no longer matches its
    // key.
    ListChanged();
    isOpenState = false;
    isCloseAllState = false;
    lastClosePanelType = kNoPanelType;
    isPauseDestroyPanel = false;
    openUICode = 0;
    DelayCloseTime = 60;
}

}  // namespace Qolibs
