#pragma once
// The launch's alert box: a title, a message and up to two buttons whose actions the caller
// supplies, plus a close button. A button runs its action before the box closes, so an action
// that fails leaves the box open to be pressed again. The references are set by whoever builds
// the box, as an editor would.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Text.h"

namespace Qolibs {

class AlertTip final : public engine::MonoBehaviour {
public:
    using ClickAction = std::function<void()>;

    engine::Weak<engine::GameObject> mBtnClose;
    engine::Weak<engine::GameObject> mBtnCancel;
    engine::Weak<engine::GameObject> mBtnConfirm;
    engine::Weak<engine::Text> mTextTitle;
    engine::Weak<engine::Text> mTextContent;
    engine::Weak<engine::Text> mTextCancel;
    engine::Weak<engine::Text> mTextConfirm;

    static AlertTip* Instance() { return mInstance.get(); }
    static void SetInstance(AlertTip* alert) { mInstance = alert; }

    // Replaces texts and actions of a box that is already open. A button is shown exactly when
    // its action is set; the close button keeps its state.
    void OpenVisible(const std::string& title, const std::string& content, const std::string& cancel,
                     ClickAction cancelCall, const std::string& confirm, ClickAction confirmCall);
    // Empties the texts, forgets the actions and hides the box.
    void CloseVisible();

protected:
    void Awake() override;
    // The buttons' actions are attached once, when the box first becomes active.
    void Start() override;

private:
    void OnClose();
    void OnCancel();
    void OnConfirm();
    static void SetText(const engine::Weak<engine::Text>& label, const std::string& text);
    static void SetShown(const engine::Weak<engine::GameObject>& button, bool shown);

    ClickAction mCancelCall;
    ClickAction mConfirmCall;

    static inline engine::Weak<AlertTip> mInstance;
};

}  // namespace Qolibs
