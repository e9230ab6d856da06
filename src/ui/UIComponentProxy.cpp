#include "ui/UIComponentProxy.h"

#include "core/log/Debuger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Qolibs {

UIComponentProxy* UIComponentProxy::Get(engine::GameObject* obj) {
    UIComponentProxy* proxy = obj->GetComponent<UIComponentProxy>();
    return proxy != nullptr ? proxy : obj->AddComponent<UIComponentProxy>();
}

void UIComponentProxy::AddListener(engine::GameObject* obj, std::function<void()> callback) {
    if (obj == nullptr || obj->IsDestroyed()) {
        Debuger::Warning("obj is nil");
        return;
    }
    UIComponentProxy* proxy = Get(obj);
    if (proxy != nullptr) proxy->m_clickCall = std::move(callback);
}

void UIComponentProxy::AddListener(engine::Button* button, std::function<void()> callback) {
    AddListener(button != nullptr && !button->IsDestroyed() ? button->gameObject() : nullptr, std::move(callback));
}

void UIComponentProxy::RemoveListener(engine::GameObject* obj) {
    if (obj == nullptr || obj->IsDestroyed()) return;
    Get(obj)->m_clickCall = nullptr;
}

void UIComponentProxy::RemoveListener(engine::Button* button) {
    if (button == nullptr || button->IsDestroyed()) return;
    RemoveListener(button->gameObject());
    button->onClick().RemoveAllListeners();
}

void UIComponentProxy::OnPointerClick(engine::PointerEventData&) {
    if (!m_clickCall) return;
    // The action may replace itself while it runs.
    const std::function<void()> action = m_clickCall;
    action();
}

}  // namespace Qolibs
