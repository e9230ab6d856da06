/*
 * Writes, reads and interpolates the flat float record of one bone's key frames. Init sizes the
 * record and fills its two header values, the setters then write whole keys, and the readers find
 * a key through KeyStart, so the layout is decided in one place. Interpolation turns a normalised
 * time into a key and a fraction, then blends that key with the next: linearly for position and
 * scale, spherically for rotation.
 */
#include "gpu_instancing/BoneAnimation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextForm.h"
#include "gpu_instancing/Errors.h"

namespace GPUAnimation {

using engine::Quaternion;
using engine::Vector3;
using GPUInstance::Error;

namespace {
// Offsets within one key of ten floats: position fills 0 to 2, rotation 3 to 6, scale 7 to 9.
constexpr std::size_t kPosition = 0, kRotation = 3, kScale = 7;

std::string Text(float value) { return engine::TextForm::Of(static_cast<double>(value)); }
std::string Text(std::initializer_list<float> values) {
    std::string out("(");
    // The opening bracket already counts as one character, so only the first value goes without a
    // separator.
    for (float value : values) out.append(out.size() > 1 ? ", " : "").append(Text(value));
    return out.append(")");
}
std::string Text(const Vector3& v) { return Text({v.x, v.y, v.z}); }
std::string Text(const Quaternion& q) { return Text({q.x, q.y, q.z, q.w}); }

// Key frame k and the fraction towards k + 1 at normalised time t.
std::pair<int, float> Between(int count, float t) {
    // n keys span n - 1 intervals: with 5 keys, t = 0.6 gives f = 2.4, so key 2 and fraction 0.4.
    // At t = 1 the key would be 4 and the caller's k + 1 would lie past the last key.
    const float f = static_cast<float>(count - 1) * t;
    const int k = static_cast<int>(f);
    return {k, f - static_cast<float>(k)};
}
}  // namespace

void BoneAnimation::Init(int KeyFrameCount, float animation_time) {
    if (KeyFrameCount == 0) throw Error("Error, cannot have zero key frame count. Please add key frames to your animation.");
    // Five keys take 10 x 5 + 2 = 52 floats, all zero until the keys are set. The record must be
    // sized before the length is set, since that writes into it.
    data.assign(static_cast<std::size_t>(animation_stride * KeyFrameCount + arg_count), 0.0f);
    data[key_frame_count] = static_cast<float>(KeyFrameCount);
    SetAnimationLengthSeconds(animation_time);
}

// Changes only the stored count; the array keeps its size, and an empty record stays empty.
void BoneAnimation::SetKeyFrameCount(int count) {
    if (!data.empty()) data[key_frame_count] = static_cast<float>(count);
}

void BoneAnimation::SetAnimationLengthSeconds(float seconds) {
    if (seconds > kMaxLengthSeconds) throw Error("Error, animation cannot be longer than 1000 seconds.");
    // Whole hundredths are kept and the rest is cut off: 1.239 s is stored as 123 and reads back
    // as 12300 ticks. Anything under 0.01 s becomes 0.
    data[anim_length_seconds] = std::trunc(seconds * 100.0f);
}

void BoneAnimation::SetID(int value) {
    if (IsInitialize()) throw Error("Error, bone animation already initialized.");
    _id = value;
}

void BoneAnimation::Set(const engine::Transform& t, int index) { SetKey(index, t.localPosition(), t.localRotation(), t.localScale()); }

void BoneAnimation::SetRelative(const engine::Transform& t, const engine::Transform& relative_to_this, int index) {
    // Rebuilds t's world matrix from its world parts and carries it into the reference's local
    // space, so the key does not change when both move together.
    const engine::Matrix4x4 m = relative_to_this.worldToLocalMatrix() * engine::Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
    const engine::Vector4 translation = m.GetColumn(3);
    SetKey(index, {translation.x, translation.y, translation.z}, m.rotation(), m.lossyScale());
}

void BoneAnimation::SetKey(int index, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const std::size_t at = KeyStart(index);
    if (at + animation_stride > data.size()) throw std::out_of_range("BoneAnimation: no such key frame");
    // The order here must match the offsets kPosition, kRotation and kScale that the readers use.
    const float key[] = {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, scale.x, scale.y, scale.z};
    std::copy(std::begin(key), std::end(key), data.begin() + static_cast<std::ptrdiff_t>(at));
}

// Key 2 starts at 2 + 10 x 2 = 22, so its rotation is at 25 and its scale at 29.
std::size_t BoneAnimation::KeyStart(int keyFrame) const {
    return static_cast<std::size_t>(StartDataIndex() + animation_stride * keyFrame);
}

Vector3 BoneAnimation::VectorAt(std::size_t at) const { return {data[at], data[at + 1], data[at + 2]}; }

Vector3 BoneAnimation::BonePosition(int keyFrame) const { return VectorAt(KeyStart(keyFrame) + kPosition); }

Quaternion BoneAnimation::BoneRotation(int keyFrame) const {
    const std::size_t at = KeyStart(keyFrame) + kRotation;
    return {data[at], data[at + 1], data[at + 2], data[at + 3]};
}

Vector3 BoneAnimation::BoneScale(int keyFrame) const { return VectorAt(KeyStart(keyFrame) + kScale); }

Vector3 BoneAnimation::InterpVector(float t, std::size_t offset) const {
    const int count = KeyFrameCount();
    // A lone key has no successor to blend with, so it holds for the whole clip.
    if (count <= 1) return VectorAt(KeyStart(0) + offset);
    const auto [k, a] = Between(count, t);
    const Vector3 from = VectorAt(KeyStart(k) + offset), to = VectorAt(KeyStart(k + 1) + offset);
    return {from.x * (1 - a) + to.x * a, from.y * (1 - a) + to.y * a, from.z * (1 - a) + to.z * a};
}

Vector3 BoneAnimation::InterpPosition(float t) const { return InterpVector(t, kPosition); }
Vector3 BoneAnimation::InterpScale(float t) const { return InterpVector(t, kScale); }

Quaternion BoneAnimation::InterpRotation(float t) const {
    const int count = KeyFrameCount();
    if (count <= 1) return BoneRotation(0);
    const auto [k, a] = Between(count, t);
    return Slerp(BoneRotation(k), BoneRotation(k + 1), a);
}

Quaternion BoneAnimation::Slerp(const Quaternion& q1, const Quaternion& q2, float a) {
    // Rounding can push the dot product of unit quaternions just past 1 in size, where acos gives
    // NaN.
    const float d = std::clamp(q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w, -1.0f, 1.0f);
    if (d < 0.9995f) {
        // Antipodal keys are one rotation. Rounding leaves the dot product of a unit quaternion
        // with its negation an ulp away from -1, where the blend below divides by almost zero.
        const float rest = 1 - d * d;
        // Within this branch only a dot product near -1 gets here, as 0.9995 still leaves a rest
        // of about 0.001.
        if (rest <= std::numeric_limits<float>::epsilon()) return q1;
        // s is 1 / sin(theta). For d = 0 and a = 0.5, theta is a quarter turn, s is 1 and both
        // weights are about 0.707.
        const float theta = std::acos(d), s = 1 / std::sqrt(rest);
        const float w1 = std::sin((1 - a) * theta) * s, w2 = std::sin(a * theta) * s;
        return {q1.x * w1 + q2.x * w2, q1.y * w1 + q2.y * w2, q1.z * w1 + q2.z * w2, q1.w * w1 + q2.w * w2};
    }
    // For nearly equal rotations sin(theta) is too small to divide by accurately, so the blend is
    // linear and then scaled back to unit length.
    const Quaternion r{q1.x + (q2.x - q1.x) * a, q1.y + (q2.y - q1.y) * a, q1.z + (q2.z - q1.z) * a, q1.w + (q2.w - q1.w) * a};
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / length, r.y / length, r.z / length, r.w / length};
}

// Follows the stored count, so an empty record prints just its count line, with 0.
std::string BoneAnimation::ToString() const {
    const int count = KeyFrameCount();
    std::string out = std::string("KeyFrameCount: ").append(engine::TextForm::Of(static_cast<std::int64_t>(count))).append("\n");
    for (int k = 0; k < count; ++k) {
        out.append("KeyFrame[").append(engine::TextForm::Of(static_cast<std::int64_t>(k))).append("]\n");
        out.append("--Position: ").append(Text(BonePosition(k))).append("\n");
        out.append("--Rotation: ").append(Text(BoneRotation(k))).append("\n");
        out.append("--Scale: ").append(Text(BoneScale(k))).append("\n");
    }
    return out;
}

}  // namespace GPUAnimation
