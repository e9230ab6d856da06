/*
 * Passes listener and tween calls from the core straight on to UIComponentProxy and TweenArtKit,
 * keeping no state of its own.
 */
#include "ui/UiServices.h"

#include "core/launch/QuitTeardown.h"
#include "ui/TweenArtKit.h"
#include "ui/UIComponentProxy.h"
#include "ui/toast/MessageToast.h"

namespace Qolibs {

void UiServices::AddClickListener(engine::GameObject* obj, std::function<void()> callback) {
    UIComponentProxy::AddListener(obj, std::move(callback));
}

void UiServices::RemoveAllListeners() { UIComponentProxy::RemoveAllListeners(); }

std::shared_ptr<engine::Tween> UiServices::LocalRotateTween(engine::Transform* target, float x, float y, float z,
                                                            float duration) {
    return TweenArtKit::DOLocalRotateXYZ(target, x, y, z, duration);
}

void UiServices::InstallForCore() {
    // A function-local static lives until the process exits, so the pointer given to Install stays
    // valid. The quit lambda can name it without a capture for the same reason.
    static UiServices services;
    IUiServices::Install(&services);
    MessageToast::InstallForCore();
    QuitTeardown::Instance().Register("click listeners", [] { services.RemoveAllListeners(); });
}

}  // namespace Qolibs
