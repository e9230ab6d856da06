#include "core/launch/AlertTip.h"

#include "core/launch/IUiServices.h"

namespace Qolibs {
namespace {
// The action may reopen the box and so replace the stored action while it runs.
void Run(const AlertTip::ClickAction& stored) {
    const AlertTip::ClickAction action = stored;
    action();
}
}  // namespace

void AlertTip::OpenVisible(const std::string& title, const std::string& content, const std::string& cancel,
                           ClickAction cancelCall, const std::string& confirm, ClickAction confirmCall) {
    SetText(mTextTitle, title);
    SetText(mTextContent, content);
    SetText(mTextCancel, cancel);
    SetText(mTextConfirm, confirm);
    mCancelCall = std::move(cancelCall);
    mConfirmCall = std::move(confirmCall);
    SetShown(mBtnCancel, static_cast<bool>(mCancelCall));
    SetShown(mBtnConfirm, static_cast<bool>(mConfirmCall));
    gameObject()->SetActive(true);
}

void AlertTip::CloseVisible() {
    SetText(mTextTitle, {});
    SetText(mTextContent, {});
    SetText(mTextCancel, {});
    SetText(mTextConfirm, {});
    mCancelCall = nullptr;
    mConfirmCall = nullptr;
    gameObject()->SetActive(false);
}

void AlertTip::Awake() { mInstance = this; }

void AlertTip::Start() {
    IUiServices* ui = IUiServices::Installed();
    if (ui == nullptr) return;
    // The buttons may outlive the box, so their actions watch it.
    const engine::Weak<AlertTip> self(this);
    ui->AddClickListener(mBtnClose.get(), [self] { if (self) self->OnClose(); });
    ui->AddClickListener(mBtnCancel.get(), [self] { if (self) self->OnCancel(); });
    ui->AddClickListener(mBtnConfirm.get(), [self] { if (self) self->OnConfirm(); });
}

void AlertTip::OnClose() {
    if (mCancelCall) {
        Run(mCancelCall);
    } else if (mConfirmCall) {
        Run(mConfirmCall);
    }
    CloseVisible();
}

void AlertTip::OnCancel() {
    if (mCancelCall) Run(mCancelCall);
    CloseVisible();
}

void AlertTip::OnConfirm() {
    if (mConfirmCall) Run(mConfirmCall);
    CloseVisible();
}

void AlertTip::SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void AlertTip::SetShown(const engine::Weak<engine::GameObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

}  // namespace Qolibs
