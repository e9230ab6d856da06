/*
 * Shows short messages in three styles: a single toast that replaces the last one, a flying toast
 * that clears earlier ones away, and a stack whose entries fade one by one. Each showing takes an
 * object from the pool, resets what an earlier use may have left, and stores its animation in the
 * toast's sequence so that it can be killed. The end of the animation returns the object to the
 * pool. Completion callbacks hold the toast weakly and do nothing once it is destroyed.
 */
#include "ui/toast/MessageUtil.h"

#include <algorithm>
#include <cassert>

#include "core/log/Debuger.h"
#include "engine/runtime/MainThread.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "resources/pool/GOPoolMgr.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {
constexpr const char* kContainerName = "MSG";

std::shared_ptr<engine::Sequence> NewSequence(MessageItem* item) {
    auto sequence = engine::Sequence::Create();
    sequence->SetUpdate(true);
    sequence->SetTarget(item->gameObject());
    return sequence;
}

// Checks up front what the showing code later uses without a test. Only the single style needs the
// background and a touch area with a button, since only it opens a background and closes on a
// click.
bool HasParts(MessageItem* item, bool single) {
    if (item == nullptr || !item->text || item->canvasGroup() == nullptr || item->rect() == nullptr) return false;
    if (!single) return true;
    return item->image && item->ImgToucher && item->ImgToucher->gameObject()->GetComponent<engine::Button>() != nullptr;
}

template <class T>
void Forget(std::vector<engine::Weak<T>>& list, T* entry) {
    // Entries whose object has been destroyed go as well, so a null entry serves to prune just
    // those.
    std::erase_if(list, [entry](const engine::Weak<T>& held) { return !held || held.get() == entry; });
}
}  // namespace

engine::Transform* MessageUtil::Container() {
    // The container is searched for again once the held one has been destroyed; a failed search is
    // not remembered, so the next call tries anew.
    if (engine::Transform* held = mContent.get()) return held;
    engine::GameObject* root = engine::GameObject::Find(CameraMgr::kUIRootName);
    mContent = root != nullptr ? root->transform().Find(kContainerName) : nullptr;
    return mContent.get();
}

MessageItem* MessageUtil::Take(const std::string& path, Style style) {
    engine::Transform* container = Container();
    // Checked before the pool is asked, so that no object has to be handed back for want of a
    // parent.
    if (container == nullptr) {
        Debuger::Warning(std::string("没有找到消息容器：") + CameraMgr::kUIRootName + "/" + kContainerName);
        return nullptr;
    }
    engine::GameObject* object = GOPoolMgr::Instance()->Get(path);
    if (object == nullptr) {
        if (style == Style::Single) {
            Debuger::Warning("获取失败：" + path);
        } else {
            Debuger::Error("获取失败：" + path);
        }
        return nullptr;
    }
    auto* item = object->GetComponent<MessageItem>();
    if (!HasParts(item, style == Style::Single)) {
        Debuger::Warning("消息模板缺少组件：" + path);
        GOPoolMgr::Instance()->Recover(object, path);
        return nullptr;
    }
    // Recover uses this path as the pool key, so it must be set before the toast can end.
    item->mTemplatePath = path;
    object->transform().SetParent(container, false);
    return item;
}

void MessageUtil::Recover(MessageItem* item) { GOPoolMgr::Instance()->Recover(item->gameObject(), item->mTemplatePath); }

void MessageUtil::Show(const std::string& text, bool hero) {
    assert(engine::MainThread::IsMainThread());
    if (text.empty()) return;
    MessageItem* item = Take(hero ? mHeroMsgPath : mItemName1, Style::Single);
    if (item == nullptr) return;
    // The toast on show is closed at once, without its leaving animation. If the pool handed back
    // that same object it must not be closed, or it would lie in the pool while being shown.
    if (MessageItem* current = cusMessageItem.get(); current != nullptr && current != item) shutDownItem(current);
    item->KillSequence();
    item->text->SetText(text);
    item->text->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    // A click leaves the toast with a y scale of 0 and a fade leaves it with alpha 0, so both are
    // restored or a reused toast would stay invisible.
    item->rect()->SetLocalScale({1, 1, 1});
    item->canvasGroup()->SetAlpha(1);
    item->image->transform().SetLocalScale({1, 0, 1});
    cusMessageItem = item;

    engine::UIEvent<>& clicked = item->ImgToucher->gameObject()->GetComponent<engine::Button>()->onClick();
    // A pooled toast comes back with the listener of its last showing; it gives way to this one.
    clicked.RemoveListener(item->mCloseListener);
    engine::Weak<MessageItem> self(item);
    item->mCloseListener = clicked.AddListener([self] {
        MessageItem* live = self.get();
        if (live == nullptr) return;
        // This stops the entering or leaving animation, whichever runs, so that its completion
        // cannot return the toast as well. A second click restarts the closing from the current
        // scale.
        live->KillSequence();
        auto closing = NewSequence(live);
        closing->Append(engine::TransformTweens::ScaleY(live->rect(), 0, 0.1f));
        closing->OnComplete([self] {
            if (MessageItem* done = self.get()) shutDownItem(done);
        });
        live->sequence = closing;
    });
    TweenEnter(item);
}

void MessageUtil::TweenEnter(MessageItem* item) {
    engine::Weak<MessageItem> self(item);
    auto enter = NewSequence(item);
    // An untouched toast lasts about 1.6 seconds: 0.1 of waiting, 0.2 while the text shrinks from
    // 1.5 to 1 and the background opens beside it, 1.0 of rest and 0.3 of fading.
    enter->AppendInterval(0.1f);
    enter->Append(engine::TransformTweens::Scale(&item->text->transform(), {1, 1, 1}, 0.2f));
    enter->Join(engine::TransformTweens::ScaleY(&item->image->transform(), 1, 0.08f));
    enter->OnComplete([self] {
        MessageItem* live = self.get();
        if (live == nullptr) return;
        live->KillSequence();
        auto leave = NewSequence(live);
        leave->AppendInterval(1.0f);
        leave->Append(engine::GraphicTweens::Fade(live->canvasGroup(), 0, 0.3f));
        leave->OnComplete([self] {
            if (MessageItem* done = self.get()) shutDownItem(done);
        });
        live->sequence = leave;
    });
    item->sequence = enter;
}

void MessageUtil::shutDownItem(MessageItem* item) {
    item->KillSequence();
    // Cleared before the object goes back, so the next Show does not close a toast that is already
    // in the pool; a newer toast held here is left alone.
    if (cusMessageItem.get() == item) cusMessageItem = nullptr;
    Recover(item);
}

void MessageUtil::Show2(const std::string& text, float holdSeconds) {
    assert(engine::MainThread::IsMainThread());
    if (text.empty()) return;
    MessageItem* item = Take(mItemName2, Style::Flying);
    if (item == nullptr) return;
    item->KillSequence();
    mFlyItemList.emplace_back(item->gameObject());
    item->text->SetText(text);
    item->rect()->SetAnchoredPosition(mStartPos);
    item->canvasGroup()->SetAlpha(0);
    FlyItem(item, holdSeconds);
    // OnRevokeItem erases from mFlyItemList, so the loop walks a copy. The copy stops one short of
    // the end to spare the toast just added.
    const std::vector<engine::Weak<engine::GameObject>> older(mFlyItemList.begin(), mFlyItemList.end() - 1);
    for (const engine::Weak<engine::GameObject>& object : older) {
        if (engine::GameObject* live = object.get()) OnRevokeItem(live->GetComponent<MessageItem>());
    }
}

void MessageUtil::FlyItem(MessageItem* item, float holdSeconds) {
    engine::Weak<MessageItem> self(item);
    auto fly = NewSequence(item);
    const float from = item->rect()->anchoredPosition().y;
    fly->Append(engine::RectTransformTweens::AnchorPosY(item->rect(), from - static_cast<float>(mFlyHeight), 0.3f));
    fly->Join(engine::GraphicTweens::Fade(item->canvasGroup(), 1, 0.3f));
    // With holdSeconds 1 the toast flies in for 0.3 seconds and rests for 3 before it leaves.
    fly->AppendInterval(holdSeconds + 2.0f);
    fly->OnComplete([self] {
        if (MessageItem* live = self.get()) OnRemoveItem(live);
    });
    item->sequence = fly;
}

void MessageUtil::OnRemoveItem(MessageItem* item) {
    item->KillSequence();
    // Taken off the list before the 0.4 second exit, so a Show2 during that time does not revoke
    // it and the toast finishes its own way out.
    Forget(mFlyItemList, item->gameObject());
    engine::Weak<MessageItem> self(item);
    auto leave = NewSequence(item);
    leave->Append(engine::RectTransformTweens::AnchorPosY(item->rect(), mStartPos.y, 0.4f));
    leave->Join(engine::GraphicTweens::Fade(item->canvasGroup(), 0, 0.4f));
    leave->OnComplete([self] {
        MessageItem* live = self.get();
        if (live == nullptr) return;
        live->sequence.reset();
        Recover(live);
    });
    item->sequence = leave;
}

void MessageUtil::OnRevokeItem(MessageItem* item) {
    // The caller passes the result of GetComponent, which may be null.
    if (item == nullptr) return;
    item->KillSequence();
    Forget(mFlyItemList, item->gameObject());
    Recover(item);
}

void MessageUtil::Show3(const std::string& text) {
    assert(engine::MainThread::IsMainThread());
    if (text.empty()) return;
    MessageItem* item = Take(mItemName3, Style::Stacked);
    if (item == nullptr) return;
    item->KillSequence();
    item->transform().SetLocalPosition({0, 0, 0});
    item->canvasGroup()->SetAlpha(1);
    item->text->SetText(text);
    msg3List.emplace_back(item);
    TweenAlpha(item);
    UpdateMsg3Pos();
}

void MessageUtil::TweenAlpha(MessageItem* item) {
    if (item == nullptr || item->canvasGroup() == nullptr) return;
    engine::Weak<MessageItem> self(item);
    auto fade = engine::GraphicTweens::Fade(item->canvasGroup(), 0, 2.0f);
    // The entry stays fully visible for 2 seconds and then fades for 2 more.
    fade->SetDelay(2.0f);
    fade->OnComplete([self] {
        MessageItem* live = self.get();
        if (live == nullptr) return;
        live->sequence.reset();
        // Off the list before it returns to the pool, so that the placing below no longer moves
        // it.
        Forget(msg3List, live);
        Recover(live);
        UpdateMsg3Pos();
    });
    item->sequence = fade;
}

void MessageUtil::UpdateMsg3Pos() {
    // Destroyed entries are pruned first, because the loop uses each one without a test.
    Forget<MessageItem>(msg3List, nullptr);
    const int count = static_cast<int>(msg3List.size());
    for (int i = 1; i <= count; ++i) {
        // The newest entry sits at -40 and each older one 60 higher: three entries stand at 80, 20
        // and -40. When the oldest leaves, the other two keep 20 and -40.
        msg3List[i - 1]->transform().SetLocalPosition({0, static_cast<float>((count - i) * 60 - 40), 0});
    }
}

// Drops the held references only; toasts are not returned to the pool here, nor their animations
// killed.
void MessageUtil::ResetAll() {
    mContent = nullptr;
    cusMessageItem = nullptr;
    mFlyItemList.clear();
    msg3List.clear();
    tweenAlpha.reset();
}

}  // namespace Qolibs
