#pragma once
// Watches a pooled particle effect: returns it to the pool after a set time or once all its
// particle systems have stopped (telling the scripts through the stop call), or deactivates it
// when auto-return is off.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class ParticleSystem;
class Transform;
}

namespace Qolibs {

class ParticleHandle final : public engine::MonoBehaviour {
public:
    using StopCall = std::function<void(const std::string& templatePath)>;

    const std::string& GetTemplatePath() const { return mTemplatePath; }
    void SetTemplatePath(std::string path) { mTemplatePath = std::move(path); }
    void SetSpeed(float speed);
    void SetParent(engine::Transform* parent);
    void SetRemoveTime(float removeTime) { mRemoveTime = removeTime; }
    void SetStopCall(StopCall call) { mStopCall = std::move(call); }
    void SetAutoRecover(bool isAutoRecover) { mIsAutoRecover = isAutoRecover; }
    void Destroy();
    void Reset();

    float Speed() const { return mSpeed; }
    float RemoveTime() const { return mRemoveTime; }
    bool IsAutoRecover() const { return mIsAutoRecover; }
    std::size_t ParticleCount() const { return mParticleSystems.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Weak<engine::ParticleSystem>> mParticleSystems;
    StopCall mStopCall;
    bool mIsAutoRecover = false;
    float mSpeed = 1;
    float mRemoveTime = -1;
    std::string mTemplatePath;
    float mElapsedTime = 0;
};

}  // namespace Qolibs
