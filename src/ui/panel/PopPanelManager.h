#pragma once
// The stack of script panels. Every screen is a Lua panel table owned by the scripts; the manager
// keeps one record per panel name (the last record is the top), lets only one panel of type 1
// show at a time (opening one hides the others and marks them to come back), shows hidden panels
// again when the type-1 panel over them closes, lets Escape close the top panel, and destroys
// closed panels after their delay. It never draws a panel: it calls the table's own functions
// ("open", "close", "destroyPanel", "onCloseAllCall", "onClickClose") with the table first.
// Those functions may call back into the manager. A panel table's number fields ("panelType",
// "escapeClose", "destroyTime", "m_uicode") must be present: a missing or mistyped one is an error
// that reaches the caller. The state is class-wide; the installed component runs the per-frame
// step, which finds due records in a packed copy of the records' close times and delays, made
// again after any record's timing setter or any change of the list by the manager (the list is
// the manager's to change). Main thread only.
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "ui/panel/PopPanelLuaCache.h"

namespace Qolibs {

class PopPanelManager final : public engine::MonoBehaviour {
public:
    using Record = std::shared_ptr<PopPanelLuaCache>;
    // lastClosePanelType when no close is waiting to be handled.
    static constexpr int kNoPanelType = INT_MIN;
    static constexpr float kEscapeGuardSeconds = 0.5f;
    // A delay of this many seconds or more keeps a closed panel for ever.
    static constexpr float kKeepForever = 999;

    static inline float DelayCloseTime = 60;
    static inline std::vector<std::string> OpenNameList;
    static inline std::vector<Record> PanelCacheList;
    static inline std::vector<Record> PanelCachePool;
    static inline bool isOpenState = false;
    static inline bool isCloseAllState = false;
    static inline int lastClosePanelType = kNoPanelType;
    static inline bool isPauseDestroyPanel = false;
    static inline int openUICode = 0;

    // Installs the manager and makes the one "EventSystem" object (event system and standalone
    // input module, kept across scene loads); a second call logs an error and keeps the first.
    static void SetupInstance(PopPanelManager* manager);
    // nullptr, logged as an error, before installation.
    static PopPanelManager* Instance();

    // False for a null table or one without a name; false also while CloseAll runs, though the
    // panel is then open all the same.
    static bool Open(const engine::LuaTable& panel, const engine::LuaValue& args = {}, const std::string& modelName = "");
    static bool Close(const engine::LuaTable& panel);
    // Calls the panel's "close" and marks it to be shown again; false when no record has its name.
    static bool HideOnePanel(const engine::LuaTable& panel);
    static PopPanelLuaCache* GetLuaPanelCache(const std::string& name, bool moveToTop = false);
    // Asks every open or hidden panel whose Escape flag is set (every one when forced) to close
    // through its "onCloseAllCall"; nothing is shown again because of these closes.
    static void CloseAll(bool force = false);
    static bool AllPanelIsClose();
    // The open records of that type; the second argument is accepted for the scripts and does not
    // change the count.
    static int GetAllPanelCount(int type = 1, bool isPop = true);
    static int GetWillReShowCount();
    // Makes every record due and runs the per-frame step at once.
    static void DestroyAllPanel();
    static void SetActiveArgs(const std::string& name, const engine::LuaValue& args);
    static bool HasSubPopActive();
    static void SetPauseDestroyPanel(bool pause) { isPauseDestroyPanel = pause; }
    static bool IsPauseDestroyPanel() { return isPauseDestroyPanel; }

    // Forgets the installed manager and every record (tests start from nothing).
    static void ResetAll();

    // Escape, then the re-show pass, then timed destruction.
    void Step();

protected:
    void Update() override { Step(); }

private:
    static Record Find(const std::string& name, bool moveToTop);
    static void RemoveOpenName(const std::string& name);
    static void EscapeStep();
    static void ReShowStep();
    static void DestroyStep();
    static void Destroy(const Record& record);
    // The index of the topmost record due for destruction at `now`; the list's size for none.
    static std::size_t TopmostDue(float now);

    // The copy is good while no timing was written, the list kept its order and the default delay
    // stands.
    struct DueTimesKey {
        uint64_t timingWrites;
        uint64_t listChanges;
        float defaultDelay;
        bool operator==(const DueTimesKey&) const = default;
    };
    static void ListChanged() { ++mListChanges; }

    static inline engine::Weak<PopPanelManager> mInstance;
    static inline uint64_t mListChanges = 0;
    // Each record's close time and the delay after which it is due, in the list's order; the
    // delay is infinite for a record that is never due as it stands (open, kept, waiting to be
    // shown again).
    static inline std::vector<float> mCloseTimes;
    static inline std::vector<float> mDelays;
    static inline std::optional<DueTimesKey> mDueTimesKey;
};

}  // namespace Qolibs
