#pragma once
// The device's gyroscope. A desktop has none, so the readings are whatever a test or a script
// sets; they stay until set again. Main thread only, as all input.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Gyroscope {
public:
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    // Seconds between sensor readings, as the game asks for them.
    float updateInterval() const { return mUpdateInterval; }
    void SetUpdateInterval(float seconds) { mUpdateInterval = seconds; }

    // The device's orientation.
    const Quaternion& attitude() const { return mAttitude; }
    void SetAttitude(const Quaternion& attitude) { mAttitude = attitude; }
    // Radians per second about each axis, without the sensor's bias.
    const Vector3& rotationRateUnbiased() const { return mRotationRateUnbiased; }
    void SetRotationRateUnbiased(const Vector3& rate) { mRotationRateUnbiased = rate; }

private:
    bool mEnabled = false;
    float mUpdateInterval = 1.0f / 60.0f;
    Quaternion mAttitude;
    Vector3 mRotationRateUnbiased;
};

}  // namespace engine
