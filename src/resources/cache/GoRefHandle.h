#pragma once
// Tags an object made from a template: destroying the object marks the template for delayed
// release. Its id also keys the hide-and-restore state of the scene utilities, which listen for
// the handle's destruction.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class GoRefHandle final : public engine::MonoBehaviour {
public:
    GoRefHandle();

    int GetGOID() const { return mGoId; }
    void SetupRefKey(std::string key) { mRefKey = std::move(key); }
    const std::optional<std::string>& RefKey() const { return mRefKey; }

    // Told the handle's id when its object is destroyed (the scene utilities forget saved state).
    static void SetDestroyListener(std::function<void(int goId)> listener);

protected:
    void OnDestroy() override;

private:
    int mGoId;
    std::optional<std::string> mRefKey;
};

}  // namespace Qolibs
