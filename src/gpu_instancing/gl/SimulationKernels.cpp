// The draw pass's simulation in GLSL: property clocks, flip-books, instances on paths and posed
// bones, through the same path and clip time rules as the CPU evaluation (Pathing.h,
// AnimationTime.h), written out here in the same operation order.
#include "gpu_instancing/gl/DrawKernelSources.h"

#include "gpu_instancing/gl/DrawPassGlsl.h"

namespace GPUInstance::gl {
namespace {

// The bone animation records and the map from a GPU animation's entries to them.
constexpr const char* kClips = R"glsl(
layout(std430) buffer animationsBuffer { float clips[]; };
layout(std430) buffer animToBoneAnimMapBuffer { int clipMap[]; };

float ClipFloat(int at) { return at >= 0 && at < clips.length() ? clips[at] : 0.0; }
// The bone animation that map entry `entry` names: its record's index, 0 for none.
int FirstBoneAnimation(int entry) {
    if (entry <= 0 || entry >= clipMap.length()) return 0;
    int record = clipMap[entry];
    return record > 0 && record + kClipLengthArg < clips.length() ? record : 0;
}
// A record's length in ticks (whole hundredths x 100).
uint ClipTickLength(int record) {
    float hundredths = ClipFloat(record + kClipLengthArg);
    return hundredths > 0.0 ? TruncateLow32(hundredths) * 100u : 0u;
}
)glsl";

// Each thread takes one property id from the live list and works on a local copy of that record.
// The clip or flip-book clock advances first, the path clock second, and the record goes back in
// one piece at the end, so both steps must edit the same copy r. The constructor's field order and
// the three uvec4 writes in main have to mirror each other: a field moved in one alone would come
// back as another field's bits. An id listed twice would let two threads advance and write the
// same record with no order between them.
constexpr const char* kPropertySimulation = R"glsl(
layout(std430) buffer transformBuffer { instance_data transforms[]; };
layout(std430) buffer textureAnimationsBuffer { float flipBooks[]; };
// Each thread reads its record as texels and writes it back whole, as three texels' words.
uniform usamplerBuffer propertyBufferTexels;
layout(std430) writeonly buffer propertyBuffer { uvec4 recordWords[]; };
uniform isamplerBuffer indirectPropertyIDBufferTexels;
layout(std430) buffer pathsBuffer { float paths[]; };
uniform int DELTA_TICKS;
uniform int PATH_COUNT;
uniform int PROPERTY_COUNT;
uniform vec4 globalCameraForward;
uniform vec4 globalCameraUp;

const uint kFlipBookTicks = kTicksPerSecond;
const int kMaxPathPoints = 64;

// The length of the clock the record's animation runs on; 0 when it has none.
uint ClockLength(instance_properties r) {
    if (Bit(r.extra, kTextureAnimationBit)) return r.animationID > 0 && r.animationID < flipBooks.length() ? kFlipBookTicks : 0u;
    int record = FirstBoneAnimation(r.animationID);
    return record > 0 ? ClipTickLength(record) : 0u;
}

// Frame trunc(fract(t) x n) of the flip-book at clock t seconds sets offset and tiling.
void ShowFlipBookFrame(inout instance_properties r) {
    int frames = TruncateCapped(flipBooks[r.animationID]);
    if (frames <= 0 || frames > flipBooks.length()) return;
    float seconds = float(r.instanceTicks) * kSecondsPerTick;
    float fraction = seconds - floor(seconds);
    int frame = min(TruncateCapped(fraction * float(frames)), frames - 1);
    int at = r.animationID + 1 + frame * kFlipBookFrameFloats;
    if (at + 3 >= flipBooks.length()) return;
    r.offset_x = flipBooks[at];
    r.offset_y = flipBooks[at + 1];
    r.tiling_x = flipBooks[at + 2];
    r.tiling_y = flipBooks[at + 3];
}

// One path record of the table: its arguments, and its points read where they stand (points
// from PATH_COUNT on read as zero, as an unpacked record holds them).
struct PathHead {
    int at;  // the record's first float
    int flags;
    float completionTime, avgWeight;
    int points;
};
bool Flag(PathHead p, int bit) { return Bit(p.flags, bit); }
int PointFloat(PathHead p, int k, int f) {
    return p.at + kPathArgs + k * kPathPointStride + f;
}
vec3 PathPoint(PathHead p, int k) {
    if (k >= PATH_COUNT) return vec3(0.0);
    int at = PointFloat(p, k, 0);
    return vec3(paths[at], paths[at + 1], paths[at + 2]);
}
float PathTime(PathHead p, int k) { return k < PATH_COUNT ? paths[PointFloat(p, k, 3)] : 0.0; }
float PackedUp(PathHead p, int k) { return k < PATH_COUNT ? paths[PointFloat(p, k, 4)] : 0.0; }

bool ReadPath(int pathCount, int id, out PathHead p) {
    int stride = pathCount * kPathPointStride + kPathArgs;
    p.at = (id - 1) * stride;
    if (id < 1 || pathCount < 2 || pathCount > kMaxPathPoints || p.at + stride - 1 >= paths.length()) return false;
    p.flags = int(TruncateLow32(paths[p.at + kPathFlags]));
    p.completionTime = paths[p.at + kPathCompletionTime];
    p.avgWeight = paths[p.at + kPathAvgWeight];
    p.points = int(TruncateLow32(paths[p.at + kPathLength]));
    return p.points >= 2 && p.points <= pathCount;
}

// Whole hundredths x 100; 0 under a hundredth of a second.
uint CompletionTicks(PathHead p) { return p.completionTime > 0.0 ? TruncateLow32(p.completionTime) * 100u : 0u; }
uvec2 ReducePathTicks(PathHead p, uvec2 ticks) {
    uint c = CompletionTicks(p);
    if (c == 0u) return uvec2(0u);
    return Flag(p, kLoopBit) || Below(ticks, Wide(c)) ? Wide(Remainder(ticks, c)) : Wide(c - 1u);
}
float PathTimeOfTicks(PathHead p, uvec2 elapsed, uint pathInstanceTicks) {
    uint c = CompletionTicks(p);
    if (c == 0u) return 0.0;
    uvec2 ticks = ReducePathTicks(p, Add(elapsed, Quotient(Product(pathInstanceTicks, c), kTicksPerSecond)));
    return float(AsDouble(ticks) / double(c));
}

vec3 UnpackDirection(float word) {
    uint bits = floatBitsToUint(word);
    vec3 v;
    for (int c = 0; c < 3; ++c) {
        float magnitude = float((bits >> uint(16 - 8 * c)) & 0xFFu) * kOneOver255;
        v[c] = ((bits >> uint(24 + c)) & 1u) != 0u ? -magnitude : magnitude;
    }
    return v;
}

float ClampPathTime(float t) {
    if (t <= 0.0) return 0.0000001;
    if (t >= 1.0) return 0.9999999;
    return t;
}
// The segment holding normalised time t (the last point whose time is strictly below it) and
// the local time within it.
void IndexAndTime(PathHead p, float t, out int index, out float local) {
    index = 0;
    for (int k = 0; k < p.points; ++k)
        if (PathTime(p, k) < t) index = k;
    float t0 = PathTime(p, index);
    float t1 = index + 1 < p.points ? PathTime(p, index + 1) : 1.0;
    local = t1 != t0 ? (t - t0) / (t1 - t0) : 0.0;
}
int NextPoint(int from, int count, bool loop) {
    int next = from + 1;
    return next < count ? next : (loop ? 0 : from);
}
vec3 Averaged(vec3 previous, vec3 point, vec3 next, float weight) {
    float e = (1.0 - weight) * 0.5;
    return (previous + next) * e + point * weight;
}
vec3 AveragedPoint(PathHead p, int before, int k, int after) {
    return Averaged(PathPoint(p, before), PathPoint(p, k), PathPoint(p, after), p.avgWeight);
}
void InterpolatePoints(PathHead p, int i, float t, out vec3 position, out vec3 direction) {
    int count = p.points;
    bool loop = Flag(p, kLoopBit), average = Flag(p, kAvgPathBit);
    int i0 = i - 1 >= 0 ? i - 1 : (loop ? count - 1 : i);
    int im = i0 > 0 ? i0 - 1 : (loop ? count - 1 : i0);
    int i2 = NextPoint(i, count, loop), i3 = NextPoint(i2, count, loop), i4 = NextPoint(i3, count, loop);
    vec3 c0 = average ? AveragedPoint(p, im, i0, i) : PathPoint(p, i0);
    vec3 c1 = average && (loop || i > 0) ? AveragedPoint(p, i0, i, i2) : PathPoint(p, i);
    vec3 c2 = average && (loop || i2 < count - 1) ? AveragedPoint(p, i, i2, i3) : PathPoint(p, i2);
    vec3 c3 = average ? AveragedPoint(p, i2, i3, i4) : PathPoint(p, i3);
    if (!Flag(p, kSmoothingBit)) {
        precise vec3 blend = c2 * t + c1 * (1.0 - t);
        position = blend;
        direction = Normalised(c2 - c1);
        return;
    }
    vec3 b = c2 - c0, c = c0 * 2.0 - c1 * 5.0 + c2 * 4.0 - c3, d = c1 * 3.0 - c2 * 3.0 + c3 - c0;
    position = (c1 * 2.0 + b * t + c * (t * t) + d * (t * t * t)) * 0.5;
    direction = Normalised((b + c * (2.0 * t) + d * (3.0 * t * t)) * 0.5);
}
vec3 InterpolatePackedUp(PathHead p, int index, float t) {
    int j = index + 1 < p.points ? index + 1 : (Flag(p, kLoopBit) ? 0 : p.points - 1);
    precise vec3 blend = UnpackDirection(PackedUp(p, index)) * (1.0 - t) + UnpackDirection(PackedUp(p, j)) * t;
    return Normalised(blend);
}
void OrientOnPath(PathHead p, inout vec3 direction, inout vec3 up) {
    if (Flag(p, kYawOnlyBit)) {
        direction = Normalised(vec3(direction.x, 0.0, direction.z));
        up = vec3(0.0, 1.0, 0.0);
    }
    vec3 right = Normalised(Cross3(up, direction));
    up = Normalised(Cross3(direction, right));
}

vec4 MultiplyRotations(vec4 a, vec4 b) {
    return vec4(a.x * b.w + a.y * b.z + a.w * b.x - a.z * b.y, a.y * b.w + a.z * b.x + a.w * b.y - a.x * b.z,
                a.z * b.w + a.x * b.y + a.w * b.z - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
// The rotation of the half-angle products of v's sines and cosines (radians).
vec4 RotationFromEuler(vec3 v) {
    vec3 halfAngles = v * 0.5;
    vec2 x = SineCosine(halfAngles.x), y = SineCosine(halfAngles.y), z = SineCosine(halfAngles.z);
    vec3 s = vec3(x.x, y.x, z.x), c = vec3(x.y, y.y, z.y);
    return vec4(s.x * c.y * c.z + c.x * s.y * s.z, c.x * s.y * c.z - c.y * s.x * s.z, c.y * c.x * s.z - s.x * s.y * c.z,
                c.x * c.y * c.z + s.x * s.y * s.z);
}
// Constant motion dt seconds after the start: point 0 the angular velocity, 1 the velocity, 2
// with time entry 2 the start rotation, 3 the start position.
void ConstantPathPose(PathHead p, float dt, out vec3 position, out vec3 direction, out vec3 up) {
    vec4 rotation = vec4(PathPoint(p, 2), PathTime(p, 2));
    if (!(abs(dt) < 0.00001)) rotation = MultiplyRotations(rotation, RotationFromEuler(PathPoint(p, 0) * dt));
    position = PathPoint(p, 3) + PathPoint(p, 1) * dt;
    direction = Rotate(rotation, vec3(0.0, 0.0, 1.0));
    up = Rotate(rotation, vec3(0.0, 1.0, 0.0));
}

// Advances the path clock in pad2 and gives where the record's instance stands on its path.
void FollowPath(uint deltaTicks, inout instance_properties r, PathHead p, out vec3 position, out vec3 direction, out vec3 up) {
    uint clock = uint(r.pad2);
    if (Flag(p, kUseConstantsBit)) {
        // Constant motion counts real time from its start, whatever the speed.
        clock += deltaTicks;
        r.pad2 = int(clock);
        ConstantPathPose(p, float(clock) * kSecondsPerTick, position, direction, up);
        return;
    }
    clock = ReducePathTicks(p, Add(Wide(clock), Step(deltaTicks, PathSpeedRaw(r.extra)))).x;
    r.pad2 = int(clock);
    int index;
    float local;
    IndexAndTime(p, ClampPathTime(PathTimeOfTicks(p, Wide(clock), r.pathInstanceTicks)), index, local);
    InterpolatePoints(p, index, local, position, direction);
    up = InterpolatePackedUp(p, index, local);
    if (Flag(p, kLookAtCameraBit)) {
        direction = -globalCameraForward.xyz;
        up = globalCameraUp.xyz;
    }
    OrientOnPath(p, direction, up);
}

void main() {
    uint deltaTicks = uint(Count(DELTA_TICKS));
    int pathCount = Count(PATH_COUNT);
    int i = ThreadIndex();
    if (i >= Count(PROPERTY_COUNT)) return;
    int id = IntAt(indirectPropertyIDBufferTexels, i);
    if (id <= 0 || id >= textureSize(propertyBufferTexels) / 3) return;
    uvec4 a = texelFetch(propertyBufferTexels, 3 * id), b = texelFetch(propertyBufferTexels, 3 * id + 1),
          c = texelFetch(propertyBufferTexels, 3 * id + 2);
    vec4 offsetAndTiling = uintBitsToFloat(a);
    instance_properties r = instance_properties(offsetAndTiling.x, offsetAndTiling.y, offsetAndTiling.z, offsetAndTiling.w,
                                                int(b.x), int(b.y), b.z, int(b.w), int(c.x), int(c.y), c.z, int(c.w));
    uint clockLength = ClockLength(r);
    // A record without a clock or a path stays as it is: nothing to write back.
    bool moves = clockLength > 0u;
    if (clockLength > 0u) {
        uvec2 ticks = Add(Wide(r.instanceTicks), Step(deltaTicks, AnimationSpeedRaw(r.extra)));
        r.instanceTicks = ReduceClipTicks(ticks, clockLength, Bit(r.extra, kPlayOnceBit));
        if (Bit(r.extra, kTextureAnimationBit)) ShowFlipBookFrame(r);
    }
    PathHead p;
    if (r.pathID > 0 && ReadPath(pathCount, r.pathID, p)) {
        vec3 position, direction, up;
        moves = true;
        FollowPath(deltaTicks, r, p, position, direction, up);
        if (r.instance_id > 0 && r.instance_id < transforms.length()) {
            instance_data owner = transforms[r.instance_id];
            Place(owner, position, LookRotation(direction, up), ScaleOf(owner));
            transforms[r.instance_id] = owner;
        }
    }
    if (!moves) return;
    recordWords[3 * id] = uvec4(floatBitsToUint(r.offset_x), floatBitsToUint(r.offset_y), floatBitsToUint(r.tiling_x),
                                floatBitsToUint(r.tiling_y));
    recordWords[3 * id + 1] = uvec4(uint(r.instance_id), uint(r.color), r.instanceTicks, uint(r.animationID));
    recordWords[3 * id + 2] = uvec4(uint(r.pathID), uint(r.extra), r.pathInstanceTicks, uint(r.pad2));
}
)glsl";

// Poses one bone per thread from the clip its owning mesh plays. The owner's animationID plus the
// bone's index selects the map entry: animation 12 and bone 5 read entry 17, and an entry of 0
// leaves the bone's transform as it was. Many bones share one property record, so this kernel
// reads the clock and never advances it; PropertySimulation does that. Comparing keys with the
// buffer's length bounds the count before KeyFloat multiplies it, and KeyFloat(record, keys, 0) -
// 1 is the last float of the last key, which must lie inside the buffer.
constexpr const char* kMotionUpdate = R"glsl(
layout(std430) buffer transformBuffer { instance_data transforms[]; };
layout(std430) buffer indirectInstanceIDBuffer { int live[]; };
layout(std430) buffer propertyBuffer { instance_properties records[]; };
uniform int instanceCount;

// acos in double precision through the arcsine series: the driver's own acos is far coarser than
// the C++ library's.
const double kHalfPi = 1.5707963267948966LF;
double Arcsine(double x) {  // |x| <= 0.5
    double x2 = x * x, power = x, sum = x;
    for (int n = 1; n < 26; ++n) {
        power *= x2 * double(2 * n - 1) / double(2 * n);
        sum += power / double(2 * n + 1);
    }
    return sum;
}
float Arccosine(float d) {
    double x = double(d);
    if (abs(x) <= 0.5LF) return float(kHalfPi - Arcsine(x));
    double a = 2.0LF * Arcsine(sqrt((1.0LF - abs(x)) * 0.5LF));
    return float(x > 0.0LF ? a : 2.0LF * kHalfPi - a);
}

// Unit quaternions, without correcting the sign of the dot product; antipodal keys give q1.
vec4 Slerp(vec4 q1, vec4 q2, float a) {
    precise float dot = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
    float d = clamp(dot, -1.0, 1.0);
    if (d < 0.9995) {
        float rest = 1.0 - d * d;
        if (rest <= kFloatEpsilon) return q1;
        float theta = Arccosine(d), s = 1.0 / sqrt(rest);
        float w1 = Sine((1.0 - a) * theta) * s, w2 = Sine(a * theta) * s;
        precise vec4 blend = vec4(q1.x * w1 + q2.x * w2, q1.y * w1 + q2.y * w2, q1.z * w1 + q2.z * w2, q1.w * w1 + q2.w * w2);
        return blend;
    }
    precise vec4 r = vec4(q1.x + (q2.x - q1.x) * a, q1.y + (q2.y - q1.y) * a, q1.z + (q2.z - q1.z) * a, q1.w + (q2.w - q1.w) * a);
    precise float squares = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    float size = sqrt(squares);
    return vec4(r.x / size, r.y / size, r.z / size, r.w / size);
}

// Key k of a record: position at 0, rotation at 3, scale at 7.
int KeyFloat(int record, int key, int f) { return record + kKeyArgs + kKeyStride * key + f; }
vec3 KeyVector(int record, int key, int f) {
    int at = KeyFloat(record, key, f);
    return vec3(clips[at], clips[at + 1], clips[at + 2]);
}
vec4 KeyRotation(int record, int key) {
    int at = KeyFloat(record, key, 3);
    return vec4(clips[at], clips[at + 1], clips[at + 2], clips[at + 3]);
}
vec3 InterpolateVector(int record, int keys, int k, float a, int f) {
    if (keys <= 1) return KeyVector(record, 0, f);
    vec3 from = KeyVector(record, k, f), to = KeyVector(record, k + 1, f);
    precise vec3 blend = vec3(from.x * (1.0 - a) + to.x * a, from.y * (1.0 - a) + to.y * a, from.z * (1.0 - a) + to.z * a);
    return blend;
}

void main() {
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = i < live.length() ? live[i] : 0;
    if (id <= 0 || id >= transforms.length()) return;
    instance_data r = transforms[id];
    if (!Bit(r.data1, kIsBoneBit) || Bit(r.data1, kDisabledBoneAnimationBit) || r.propertyID <= 0 || r.propertyID >= records.length()) return;
    // The owning mesh's property record carries the clip, its clock and how it plays.
    instance_properties owner = records[r.propertyID];
    if (Bit(owner.extra, kTextureAnimationBit) || owner.animationID <= 0) return;
    int record = FirstBoneAnimation(owner.animationID + BoneIndex(r.data2));
    if (record == 0) return;
    int keys = TruncateCapped(clips[record]);
    if (keys < 1 || keys > clips.length()) return;
    if (KeyFloat(record, keys, 0) - 1 >= clips.length()) return;
    uint clipLength = ClipTickLength(record);
    uint elapsed = clipLength == 0u ? owner.instanceTicks : ReduceClipTicks(Wide(owner.instanceTicks), clipLength, Bit(owner.extra, kPlayOnceBit));
    float t = NormalisedClipTime(elapsed, clipLength);
    // Key k and the fraction towards k + 1.
    float f = float(keys - 1) * t;
    int k = int(f);
    float a = f - float(k);
    vec4 rotation = keys <= 1 ? KeyRotation(record, 0) : Slerp(KeyRotation(record, k), KeyRotation(record, k + 1), a);
    Place(r, InterpolateVector(record, keys, k, a, 0), rotation, InterpolateVector(record, keys, k, a, 7));
    transforms[id] = r;
}
)glsl";

}  // namespace

// The two kernels are tied by the property records: PropertySimulation advances instanceTicks and
// MotionUpdate samples bones at that value, so bones show the current step only when
// PropertySimulation has run first. Both also write whole records into transformBuffer, one for
// the instances on paths and the other for bones, and CalcObjectToWorld has to come after both to
// see the new poses.
KernelSources SimulationKernels() {
    // Each source is joined in the order GLSL needs, declarations before use: the draw pass's
    // shared functions, the clip reading of kClips, then the kernel's own buffers and main. kClips
    // already declares animationsBuffer and animToBoneAnimMapBuffer, so a kernel text that
    // declared them again would not compile. DrawPassGlsl() has to stay the leftmost operand,
    // since two const char pointers cannot be added.
    return {
        {"PropertySimulation", DrawPassGlsl() + kClips + kPropertySimulation},
        {"MotionUpdate", DrawPassGlsl() + kClips + kMotionUpdate},
    };
}

}  // namespace GPUInstance::gl
