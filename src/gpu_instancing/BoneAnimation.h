#pragma once
// The baked key frames of one bone in one clip, as the float record the GPU reads unchanged:
// [key frame count, clip length in hundredths of a second, then per key position xyz, rotation
// xyzw, scale xyz]. Keys are evenly spaced over the clip. The id is the record's place in the
// engine's animation table, -1 until the engine installs it, and is set once.
//
// Key access needs a record with data and a key below the count, and interpolation a normalised
// time in [0, 1): both are the callers' preconditions. Thread: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace GPUAnimation {

class BoneAnimation {
public:
    static constexpr int animation_stride = 10;
    static constexpr int arg_count = 2;
    enum args { key_frame_count = 0, anim_length_seconds = 1 };
    static constexpr float kMaxLengthSeconds = 1000;

    BoneAnimation() = default;
    explicit BoneAnimation(std::vector<float> record) : data(std::move(record)) {}

    void Init(int KeyFrameCount, float animation_time);

    int KeyFrameCount() const { return data.empty() ? 0 : static_cast<int>(data[key_frame_count]); }
    void SetKeyFrameCount(int count);
    float AnimationLengthSeconds() const { return data[anim_length_seconds] * 0.01f; }
    void SetAnimationLengthSeconds(float seconds);
    // In engine ticks of 1/10,000 s.
    std::uint32_t AnimationTickLength() const { return static_cast<std::uint32_t>(data[anim_length_seconds]) * 100u; }
    static constexpr int StartDataIndex() { return arg_count; }

    int id() const { return _id; }
    bool IsInitialize() const { return _id != -1; }
    void SetID(int value);

    // Key `index` from t's local placement.
    void Set(const engine::Transform& t, int index);
    // Key `index` from t's world placement seen from `relative_to_this`.
    void SetRelative(const engine::Transform& t, const engine::Transform& relative_to_this, int index);
    void SetKey(int index, const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& scale);

    engine::Vector3 BonePosition(int keyFrame) const;
    engine::Quaternion BoneRotation(int keyFrame) const;
    engine::Vector3 BoneScale(int keyFrame) const;

    engine::Vector3 InterpPosition(float t) const;
    engine::Quaternion InterpRotation(float t) const;
    engine::Vector3 InterpScale(float t) const;
    // Unit quaternions, without correcting the sign of the dot product. Antipodal keys (the same
    // rotation) give q1.
    static engine::Quaternion Slerp(const engine::Quaternion& q1, const engine::Quaternion& q2, float a);

    std::string ToString() const;

    std::vector<float> data;

private:
    std::size_t KeyStart(int keyFrame) const;
    engine::Vector3 VectorAt(std::size_t at) const;
    engine::Vector3 InterpVector(float t, std::size_t offset) const;

    int _id = -1;
};

}  // namespace GPUAnimation
