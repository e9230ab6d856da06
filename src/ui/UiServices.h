#pragma once
#include "core/launch/IUiServices.h"

namespace Qolibs {

// The click proxies and tween operations behind IUiServices.
class UiServices : public IUiServices {
public:
    void AddClickListener(engine::GameObject* obj, std::function<void()> callback) override;
    void RemoveAllListeners() override;
    std::shared_ptr<engine::Tween> LocalRotateTween(engine::Transform* target, float x, float y, float z,
                                                    float duration) override;

    // Installs the one instance behind IUiServices, and the toast behind IToast; the listeners go
    // at quit.
    static void InstallForCore();
};

}  // namespace Qolibs
