/*
 * Holds options and index until Awake finds the dropdown, so the setters work before and after it.
 * A change travels from the engine dropdown through the listener to DropValueChanged and on to the
 * callback.
 */
#include "tools/skilleditor/STDropdown.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace SkillEditor {
namespace {

template <class T>
T* DirectChild(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        // The first child of that name decides: if it lacks the component the result is null, and
        // later namesakes are not tried.
        if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<T>();
    }
    return nullptr;
}

}  // namespace

void STDropdown::Awake() {
    mTxtTitle = DirectChild<engine::Text>(transform(), "TitleTxt");
    mDropdown = DirectChild<engine::Dropdown>(transform(), "Dropdown");
    engine::Dropdown* dropdown = mDropdown.get();
    if (dropdown == nullptr) return;
    // Captured weakly so that a listener outliving this widget does nothing.
    dropdown->onValueChanged().AddListener([self = engine::Weak<STDropdown>(this)](int idx) {
        if (STDropdown* widget = self.get()) widget->DropValueChanged(idx);
    });
    // Options go in before the index, which refers to them; -1 means that no index was asked for.
    if (!mOpts.empty()) ApplyOptions();
    if (mTmpIdx >= 0) dropdown->SetValue(mTmpIdx);
}

void STDropdown::SetOptList(std::vector<std::string> opts) {
    mOpts = std::move(opts);
    ApplyOptions();
}

void STDropdown::SetSelIdx(int idx) {
    mTmpIdx = idx;
    if (engine::Dropdown* dropdown = mDropdown.get()) dropdown->SetValue(idx);
}

int STDropdown::GetSelIdx() const {
    const engine::Dropdown* dropdown = mDropdown.get();
    // The dropdown wins because a user's pick does not update `mTmpIdx`.
    return dropdown != nullptr ? dropdown->value() : mTmpIdx;
}

void STDropdown::DropValueChanged(int idx) {
    if (mChangedCall) mChangedCall(idx);
}

void STDropdown::ApplyOptions() {
    engine::Dropdown* dropdown = mDropdown.get();
    if (dropdown == nullptr) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(mOpts);
    dropdown->RefreshShownValue();
}

}  // namespace SkillEditor
