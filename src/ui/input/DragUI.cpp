/*
 * Drags the element at a fixed offset from the pointer. OnPointerDown must come first: it stores
 * the start position and the offset that OnDrag applies and CheckIsLimit returns to. LazyCall runs
 * beside the drag as a coroutine.
 */
#include "ui/input/DragUI.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "scene/CameraMgr.h"

namespace Qolibs {

void DragUI::SetLazyDragCall(std::function<void()> call, float seconds) {
    mLazyDragcall = std::move(call);
    mLazyTime = seconds;
}

void DragUI::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 local = transform().localPosition();
    tempPos = {local.x, local.y};
    // Pressing at (130, 60) on an element at (100, 50) stores (30, 10); a pointer at (150, 60)
    // then puts it at (120, 50), so it does not jump to the pointer.
    offsetPos = eventData.position - tempPos;
}

void DragUI::OnDrag(engine::PointerEventData& eventData) {
    // This tests the position left by the previous move, so the event that puts the element back
    // does not also move it.
    if (CheckIsLimit()) return;
    const engine::Vector2 moved = eventData.position - offsetPos;
    transform().SetLocalPosition({moved.x, moved.y, 0});
    if (mLazyDragcall && !mIsLazying) {
        mIsLazying = true;
        StartCoroutine(LazyCall());
    }
}

void DragUI::OnPointerUp(engine::PointerEventData&) { CheckIsLimit(); }

bool DragUI::CheckIsLimit() {
    if (!isHasLimit) return false;
    const engine::Vector3 world = transform().position();
    engine::Camera* camera = CameraMgr::Ins()->m_uiCamera.get();
    const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    if (screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(engine::Screen::width()) &&
        screen.y <= static_cast<float>(engine::Screen::height()))
        return false;
    transform().SetLocalPosition({tempPos.x, tempPos.y, 0});
    return true;
}

engine::Routine DragUI::LazyCall() {
    co_await engine::WaitForSeconds{mLazyTime};
    // Tested again because the callback may have been cleared during the wait.
    if (mLazyDragcall) mLazyDragcall();
    mIsLazying = false;
}

const engine::FieldTable<DragUI>& DragUI::Fields() {
    static const auto table =
        engine::FieldTable<DragUI>().Value("isHasLimit", &DragUI::isHasLimit).Value("mLazyTime", &DragUI::mLazyTime);
    return table;
}

}  // namespace Qolibs
