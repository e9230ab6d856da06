/*
 * Keeps the static `Ins` pointing at the current settings holder and hands its asset to the
 * editing code. Awake and OnEnable both claim `Ins`, Settings reads through it, and OnDestroy
 * gives it up.
 */
#include "story/edit/EStoryEditorSetting.h"

#include <cassert>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "story/player/EStoryDebug.h"

namespace EStory {

EStoryEditorSetting* EStoryEditorSetting::Ins = nullptr;

const engine::FieldTable<EStoryEditorSetting>& EStoryEditorSetting::Fields() {
    static const auto table = engine::FieldTable<EStoryEditorSetting>().Value("DataSO", &EStoryEditorSetting::DataSO);
    return table;
}

EStoryDataSettingSO* EStoryEditorSetting::Settings() {
    assert(engine::MainThread::IsMainThread());
    // A holder whose DataSO is not set counts the same as no holder, so callers must test the
    // result.
    if (Ins != nullptr && Ins->DataSO) return Ins->DataSO.get();
    engine::Debug::LogError("EStoryEditorSetting: no story settings in the scene");
    return nullptr;
}

void EStoryEditorSetting::PrintSelf() const {
    std::string text = "speakerId = ";
    if (DataSO) {
        for (const std::string& id : Items(DataSO->AllCharactorIDs)) text.append(id);
    }
    EStoryDebug::DebugLogError(text);
}

void EStoryEditorSetting::Awake() {
    assert(engine::MainThread::IsMainThread());
    Ins = this;
}

void EStoryEditorSetting::OnEnable() { Ins = this; }

void EStoryEditorSetting::OnDestroy() {
    // An older holder may be destroyed after a newer one took over; the test keeps it from
    // clearing the newer one's claim.
    if (Ins == this) Ins = nullptr;
}

}  // namespace EStory
