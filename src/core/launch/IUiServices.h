#pragma once
// The interface services the launch screen and the alert box use, provided by the user-interface
// library, which sits above this one and installs its implementation at start-up. Until then
// there are none, and the callers skip what needs them.
#include <functional>
#include <memory>

#include "core/launch/LaunchProvider.h"

namespace engine {
class GameObject;
class Transform;
class Tween;
}  // namespace engine

namespace Qolibs {

class IUiServices : public LaunchProvider<IUiServices> {
public:
    static constexpr std::string_view kProvider = "interface services";

    virtual ~IUiServices() = default;
    // Gives the object one click action, replacing an earlier one.
    virtual void AddClickListener(engine::GameObject* obj, std::function<void()> callback) = 0;
    virtual void RemoveAllListeners() = 0;
    // A playing tween of the target's local rotation to the Euler angles (x, y, z), the
    // shortest way round.
    virtual std::shared_ptr<engine::Tween> LocalRotateTween(engine::Transform* target, float x, float y, float z,
                                                            float duration) = 0;
};

}  // namespace Qolibs
