/*
 * Builds the one GLSL text that the draw pass's kernels share: constants taken from the C++
 * tables, then a fixed library of helper functions. The first call of DrawPassGlsl() has
 * ContractConstants() fill a Constants builder, puts the result before kLibrary and keeps the
 * whole string, which later calls hand back unchanged. The text does not compile alone: it uses
 * the struct instance_data and the function Thread(), both written by the instance mesh prelude,
 * so that prelude must come first. A kernel's own code comes after it, since GLSL needs a name
 * declared before its use.
 */
#include "gpu_instancing/gl/DrawPassGlsl.h"

#include <cfloat>
#include <cstdio>
#include <string>

#include "gpu_instancing/BoneAnimation.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/GroupTables.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/InstanceProperties.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"

namespace GPUInstance::gl {
namespace {

using Record = InstanceData<InstanceProperties>;
using Paths = InstanceMeshPropertyPaths;
using GPUAnimation::BoneAnimation;

// Collects GLSL constant declarations through chained calls, one line a call, in call order.
// Nothing is checked here: the name goes into the text as given, so it must be a valid GLSL
// identifier that neither the preludes nor kLibrary already declares at global scope, or the
// shader fails to compile. Such a mistake shows up only when the GL device compiles a kernel, not
// in the C++ build.
class Constants {
public:
    // Takes a long long so that enum values, sizes and bit numbers of differing C++ types all pass
    // through one overload without narrowing. The GLSL side is a 32-bit int, though, so the value
    // must fit one. A negative value needs no special case: -3 is written as "= -3", which GLSL
    // reads as a constant expression.
    Constants& Int(const char* name, long long value) {
        mText.append("const int ").append(name).append(" = ").append(std::to_string(value)).append(";\n");
        return *this;
    }
    // Nine significant digits give back the very float.
    Constants& Float(const char* name, float value) {
        // The longest text a finite float gives with this format is 16 characters, as in
        // "-1.234567890e-38", or 17 where the exponent has three digits, so 32 bytes leave room
        // for the closing zero. The value must be finite: infinity and NaN would print as words,
        // which are no GLSL literals.
        char digits[32];
        // The exponent form writes a point and an exponent for every finite value, so GLSL reads a
        // float literal even for whole numbers: 1.0f becomes 1.000000000e+00, where a shortest
        // form would give "1", an int. Small values keep their digits too: 1.0f / 255.0f becomes
        // 3.921568859e-03, while a fixed count of decimals would cut FLT_EPSILON, 1.192092896e-07,
        // down to a digit or two or to zero.
        std::snprintf(digits, sizeof digits, "%.9e", static_cast<double>(value));
        mText.append("const float ").append(name).append(" = ").append(digits).append(";\n");
        return *this;
    }
    // Returns a copy on purpose. ContractConstants() calls this on a temporary builder that is
    // destroyed at the end of the same statement, so a reference to mText would dangle there.
    std::string Text() const { return mText; }

private:
    // Whole declarations only, each ended by a semicolon and a newline, so whatever is appended
    // afterwards starts on a line of its own. Empty until the first Int or Float call.
    std::string mText;
};

// Writes the numbers that the GLSL kernels have in common with the C++ code, each read from the
// type or header that owns it. When an owner changes a stride, an argument index or a bit, the
// text follows at the next build with no edit here. Only the spelling in quotes is free-standing:
// GLSL code refers to a constant by exactly that name, so a rename here has to be made in the
// kernel sources as well.
std::string ContractConstants() {
    // Some entries are derived. kLodRatioScale is the encoded form of ratio 1, got by calling the
    // encoder itself, so a changed encoding reaches the GLSL; the cast to float is exact up to
    // 16777216. kChosenGroupFloat, an index into 16 floats, is split into a row and a column of
    // four: float 14, say, would give row 3 and column 2. The library's Bit() takes a bit's
    // position from 0 to 31, not a mask, as it shifts by that number. kOneOver255 is divided out
    // in C++, so the kernels multiply by the very same float.
    return Constants()
        .Int("kGroupLODStride", groupLODStride)
        .Float("kLodRatioScale", static_cast<float>(LODRatio2Uint(1.0f)))
        .Int("kFrustumPlanes", frustum_count / 2)
        .Int("kChosenGroupRow", kChosenGroupFloat / 4)
        .Int("kChosenGroupColumn", kChosenGroupFloat % 4)
        .Int("kInvisibleBit", Record::kInvisibleBit)
        .Int("kIsBoneBit", Record::kIsBoneBit)
        .Int("kDisabledBoneAnimationBit", Record::kDisabledBoneAnimationBit)
        .Int("kPlayOnceBit", Record::kPlayOnceBit)
        .Int("kTextureAnimationBit", Record::kTextureAnimationBit)
        .Int("kLoopBit", Path::kLoop)
        .Int("kUseConstantsBit", Path::kUseConstants)
        .Int("kAvgPathBit", Path::kAvgPath)
        .Int("kSmoothingBit", Path::kSmoothing)
        .Int("kYawOnlyBit", Path::kYawOnly)
        .Int("kLookAtCameraBit", Path::kLookAtCamera)
        .Int("kPathFlags", Paths::Flags)
        .Int("kPathCompletionTime", Paths::CompletionTime)
        .Int("kPathAvgWeight", Paths::AvgWeight)
        .Int("kPathLength", Paths::Length)
        .Int("kPathArgs", Paths::NumPathArgs)
        .Int("kPathPointStride", Paths::kPathPointFloatStride)
        .Int("kKeyStride", BoneAnimation::animation_stride)
        .Int("kKeyArgs", BoneAnimation::arg_count)
        .Int("kClipLengthArg", BoneAnimation::anim_length_seconds)
        .Int("kFlipBookFrameFloats", TextureUVAnimation::kFloatsPerFrame)
        .Float("kFloatEpsilon", FLT_EPSILON)
        .Float("kOneOver255", 1.0f / 255.0f)
        .Text();
}

// The words and arithmetic every kernel of the draw pass may use. Reading outside a buffer is the
// kernels' business: each checks every index against its buffer's length before using it.
constexpr const char* kLibrary = R"glsl(
// Ticks are 1/10,000 s; a flip-book's clock runs over one second; path start fractions are
// parts of 10,000.
const uint kTicksPerSecond = 10000u;
const float kSecondsPerTick = 0.0001;
const float kNormaliseFloor = 1e-5;

vec3 PositionOf(instance_data r) { return vec3(r.position_x, r.position_y, r.position_z); }
vec4 RotationOf(instance_data r) { return vec4(r.rotation_x, r.rotation_y, r.rotation_z, r.rotation_w); }
vec3 ScaleOf(instance_data r) { return vec3(r.scale_x, r.scale_y, r.scale_z); }
void Place(inout instance_data r, vec3 position, vec4 rotation, vec3 scale) {
    r.position_x = position.x; r.position_y = position.y; r.position_z = position.z;
    r.rotation_x = rotation.x; r.rotation_y = rotation.y; r.rotation_z = rotation.z; r.rotation_w = rotation.w;
    r.scale_x = scale.x; r.scale_y = scale.y; r.scale_z = scale.z;
}

// The tables a kernel only reads come as texels of four words (GlDevice): a 64-byte record, or a
// row-major matrix, is four texels, and an unused texel of a record is never fetched.
int RecordCount(usamplerBuffer table) { return textureSize(table) / 4; }
vec4 FloatTexel(usamplerBuffer table, int at) { return uintBitsToFloat(texelFetch(table, at)); }
instance_data InstanceAt(usamplerBuffer table, int id) {
    vec4 a = FloatTexel(table, 4 * id), b = FloatTexel(table, 4 * id + 1);
    uvec4 c = texelFetch(table, 4 * id + 2), d = texelFetch(table, 4 * id + 3);
    return instance_data(a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, uintBitsToFloat(c.x), uintBitsToFloat(c.y),
                         int(c.z), int(c.w), int(d.x), int(d.y), int(d.z), int(d.w));
}
// Matrix m of a row-major table; the zero matrix past its end.
mat4 MatrixAt(usamplerBuffer table, int m) {
    if (m < 0 || m >= RecordCount(table)) return mat4(0.0);
    int at = 4 * m;
    return transpose(mat4(FloatTexel(table, at), FloatTexel(table, at + 1), FloatTexel(table, at + 2), FloatTexel(table, at + 3)));
}
// An int of a table read one int to a texel; 0 past its end.
int IntAt(isamplerBuffer table, int at) { return at >= 0 && at < textureSize(table) ? texelFetch(table, at).x : 0; }

bool Bit(int word, int bit) { return ((uint(word) >> uint(bit)) & 1u) != 0u; }
uint Field(int word, int shift, int width) { return (uint(word) >> uint(shift)) & ((1u << uint(width)) - 1u); }
int GroupOf(int groupID) { return groupID & 0xFFFF; }
float Radius(int data1) { return float(Field(data1, 0, 16)) * 0.05; }
int BoneIndex(int data2) { return int(Field(data2, 0, 8)); }
int BoneType(int data2) { return int(Field(data2, 8, 16)); }
uint PathSpeedRaw(int extra) { return Field(extra, 8, 16); }
uint AnimationSpeedRaw(int extra) { return Field(extra, 24, 8); }

int ThreadIndex() { return int(Thread()); }
// A count parameter: negative ones count as 0.
int Count(int value) { return max(0, value); }

// The low 32 bits of v truncated toward zero through a 64-bit integer; 0 for NaN, infinities
// and magnitudes from 2^63 on.
uint TruncateLow32(float v) {
    float a = abs(v);
    if (!(a < 9223372036854775808.0)) return 0u;
    uint bits = 0u;
    if (a < 4294967296.0) {
        bits = uint(a);
    } else {
        // From 2^32 on a float is its 24-bit significand shifted left by at least 9.
        int exponent;
        float significand = frexp(a, exponent);
        int shift = exponent - 24;
        bits = shift >= 32 ? 0u : uint(significand * 16777216.0) << uint(shift);
    }
    return v < 0.0 ? 0u - bits : bits;
}
// v truncated toward zero as a count or index when it fits an int, else 0: every caller refuses
// 0 as it refuses the counts and indices past the int range, as the executor's 64-bit truncation
// decides (NaN included).
int TruncateCapped(float v) { return abs(v) < 2147483648.0 ? int(v) : 0; }

// Unsigned 64-bit integers as (low, high) words.
uvec2 Wide(uint v) { return uvec2(v, 0u); }
uvec2 Add(uvec2 a, uvec2 b) {
    uint carry;
    uint low = uaddCarry(a.x, b.x, carry);
    return uvec2(low, a.y + b.y + carry);
}
uvec2 Product(uint a, uint b) {
    uint high, low;
    umulExtended(a, b, high, low);
    return uvec2(low, high);
}
bool Below(uvec2 a, uvec2 b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }
// a / d, its remainder in `remainder`; d above 0.
uvec2 Divide(uvec2 a, uint d, out uint remainder) {
    if (a.y == 0u) {
        remainder = a.x % d;
        return uvec2(a.x / d, 0u);
    }
    uvec2 quotient = uvec2(0u);
    uint r = 0u;
    for (int bit = 63; bit >= 0; --bit) {
        uint word = bit >= 32 ? a.y : a.x;
        uint shift = uint(bit & 31);
        uint carry = r >> 31;
        r = (r << 1) | ((word >> shift) & 1u);
        if (carry != 0u || r >= d) {
            r -= d;
            if (bit >= 32) quotient.y |= 1u << shift; else quotient.x |= 1u << shift;
        }
    }
    remainder = r;
    return quotient;
}
uint Remainder(uvec2 a, uint d) {
    uint r;
    Divide(a, d, r);
    return r;
}
uvec2 Quotient(uvec2 a, uint d) {
    uint r;
    return Divide(a, d, r);
}
double AsDouble(uvec2 a) { return double(a.y) * 4294967296.0LF + double(a.x); }

// Elapsed ticks at raw speed (speed x 10).
uvec2 Step(uint deltaTicks, uint rawSpeed) { return Quotient(Product(deltaTicks, rawSpeed), 10u); }
// Elapsed clip ticks reduced to a clip of `ticks` ticks (above 0).
uint ReduceClipTicks(uvec2 elapsed, uint ticks, bool playOnce) {
    if (playOnce && !Below(elapsed, Wide(ticks))) return ticks - 1u;
    return Remainder(elapsed, ticks);
}
// e / L in single precision; 0 for L = 0.
float NormalisedClipTime(uint elapsed, uint ticks) { return ticks == 0u ? 0.0 : float(elapsed) / float(ticks); }

// Sine and cosine in double precision, rounded once to float: the driver's own are an ulp or so
// off the C++ library's, which the rotations built from them would carry on. The argument is
// reduced by pi / 2 in two parts, the first short enough that n times it is exact.
const double kHalfPiHigh = 1.57079632673412561417LF, kHalfPiLow = 6.07710050650619224932e-11LF;
vec2 SineCosine(float x) {
    double d = double(x);
    double n = floor(d / (kHalfPiHigh + kHalfPiLow) + 0.5LF);
    double r = (d - n * kHalfPiHigh) - n * kHalfPiLow;
    double r2 = r * r;
    double s = r, c = 1.0LF, term = r, cosineTerm = 1.0LF;
    for (int k = 1; k < 10; ++k) {
        term *= -r2 / double((2 * k) * (2 * k + 1));
        cosineTerm *= -r2 / double((2 * k - 1) * (2 * k));
        s += term;
        c += cosineTerm;
    }
    int quadrant = int(n - 4.0LF * floor(n * 0.25LF));
    if (quadrant == 1) return vec2(float(c), float(-s));
    if (quadrant == 2) return vec2(float(-s), float(-c));
    if (quadrant == 3) return vec2(float(-c), float(s));
    return vec2(float(s), float(c));
}
float Sine(float x) { return SineCosine(x).x; }
float Cosine(float x) { return SineCosine(x).y; }

float Dot3(vec3 a, vec3 b) {
    precise float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return dot;
}
float Length3(vec3 v) { return sqrt(Dot3(v, v)); }
vec3 Cross3(vec3 x, vec3 y) { return vec3(x.y * y.z - y.y * x.z, x.z * y.x - y.z * x.x, x.x * y.y - y.x * x.y); }
// The zero vector stays zero.
vec3 Normalised(vec3 v) {
    float size = Length3(v);
    return size > kNormaliseFloor ? v / size : vec3(0.0);
}

// Quaternions as (x, y, z, w).
const vec4 kIdentityRotation = vec4(0.0, 0.0, 0.0, 1.0);
vec3 Rotate(vec4 q, vec3 v) {
    vec3 uv = Cross3(q.xyz, v);
    vec3 uuv = Cross3(q.xyz, uv);
    return v + ((uv * q.w) + uuv) * 2.0;
}
vec4 NormalisedRotation(vec4 q) {
    precise float squares = (q.w * q.w + q.x * q.x) + (q.y * q.y + q.z * q.z);
    float size = sqrt(squares);
    if (size <= 0.0) return kIdentityRotation;
    float oneOverLength = 1.0 / size;
    return vec4(q.x * oneOverLength, q.y * oneOverLength, q.z * oneOverLength, q.w * oneOverLength);
}
// The rotation of an orthonormal basis given as columns.
vec4 RotationOfBasis(mat3 m) {
    float fourX = m[0][0] - m[1][1] - m[2][2];
    float fourY = m[1][1] - m[0][0] - m[2][2];
    float fourZ = m[2][2] - m[0][0] - m[1][1];
    float fourW = m[0][0] + m[1][1] + m[2][2];
    int biggest = 0;
    float fourBiggest = fourW;
    if (fourX > fourBiggest) { fourBiggest = fourX; biggest = 1; }
    if (fourY > fourBiggest) { fourBiggest = fourY; biggest = 2; }
    if (fourZ > fourBiggest) { fourBiggest = fourZ; biggest = 3; }
    float value = sqrt(fourBiggest + 1.0) * 0.5;
    float mult = 0.25 / value;
    if (biggest == 0) return vec4((m[1][2] - m[2][1]) * mult, (m[2][0] - m[0][2]) * mult, (m[0][1] - m[1][0]) * mult, value);
    if (biggest == 1) return vec4(value, (m[0][1] + m[1][0]) * mult, (m[2][0] + m[0][2]) * mult, (m[1][2] - m[2][1]) * mult);
    if (biggest == 2) return vec4((m[0][1] + m[1][0]) * mult, value, (m[1][2] + m[2][1]) * mult, (m[2][0] - m[0][2]) * mult);
    return vec4((m[2][0] + m[0][2]) * mult, (m[1][2] + m[2][1]) * mult, value, (m[0][1] - m[1][0]) * mult);
}
// Turns +z onto `forward` with +y toward `up`; the identity when no basis is left.
vec4 LookRotation(vec3 forward, vec3 up) {
    vec3 f = Normalised(forward);
    if (f == vec3(0.0) || Normalised(Cross3(up, f)) == vec3(0.0)) return kIdentityRotation;
    vec3 right = Cross3(up, f);
    right = right * (1.0 / sqrt(max(0.00001, Dot3(right, right))));
    return NormalisedRotation(RotationOfBasis(mat3(right, Cross3(f, right), f)));
}

// Translation x rotation x scale.
mat4 TRS(vec3 p, vec4 q, vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xz = q.x * q.z, xy = q.x * q.y, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    vec3 c0 = vec3(1.0 - 2.0 * (yy + zz), 2.0 * (xy + wz), 2.0 * (xz - wy));
    vec3 c1 = vec3(2.0 * (xy - wz), 1.0 - 2.0 * (xx + zz), 2.0 * (yz + wx));
    vec3 c2 = vec3(2.0 * (xz + wy), 2.0 * (yz - wx), 1.0 - 2.0 * (xx + yy));
    return mat4(vec4(c0 * s.x, 0.0), vec4(c1 * s.y, 0.0), vec4(c2 * s.z, 0.0), vec4(p, 1.0));
}
mat4 Multiply(mat4 a, mat4 b) {
    mat4 r;
    for (int c = 0; c < 4; ++c) r[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2] + a[3] * b[c][3];
    return r;
}
// The inverse by cofactors over the determinant.
mat4 Inverse(mat4 m) {
    float c00 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    float c02 = m[1][2] * m[3][3] - m[3][2] * m[1][3];
    float c03 = m[1][2] * m[2][3] - m[2][2] * m[1][3];
    float c04 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    float c06 = m[1][1] * m[3][3] - m[3][1] * m[1][3];
    float c07 = m[1][1] * m[2][3] - m[2][1] * m[1][3];
    float c08 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    float c10 = m[1][1] * m[3][2] - m[3][1] * m[1][2];
    float c11 = m[1][1] * m[2][2] - m[2][1] * m[1][2];
    float c12 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    float c14 = m[1][0] * m[3][3] - m[3][0] * m[1][3];
    float c15 = m[1][0] * m[2][3] - m[2][0] * m[1][3];
    float c16 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    float c18 = m[1][0] * m[3][2] - m[3][0] * m[1][2];
    float c19 = m[1][0] * m[2][2] - m[2][0] * m[1][2];
    float c20 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    float c22 = m[1][0] * m[3][1] - m[3][0] * m[1][1];
    float c23 = m[1][0] * m[2][1] - m[2][0] * m[1][1];
    vec4 f0 = vec4(c00, c00, c02, c03), f1 = vec4(c04, c04, c06, c07), f2 = vec4(c08, c08, c10, c11);
    vec4 f3 = vec4(c12, c12, c14, c15), f4 = vec4(c16, c16, c18, c19), f5 = vec4(c20, c20, c22, c23);
    vec4 v0 = vec4(m[1][0], m[0][0], m[0][0], m[0][0]);
    vec4 v1 = vec4(m[1][1], m[0][1], m[0][1], m[0][1]);
    vec4 v2 = vec4(m[1][2], m[0][2], m[0][2], m[0][2]);
    vec4 v3 = vec4(m[1][3], m[0][3], m[0][3], m[0][3]);
    vec4 i0 = v1 * f0 - v2 * f1 + v3 * f2;
    vec4 i1 = v0 * f0 - v2 * f3 + v3 * f4;
    vec4 i2 = v0 * f1 - v1 * f3 + v3 * f5;
    vec4 i3 = v0 * f2 - v1 * f4 + v2 * f5;
    vec4 signA = vec4(1.0, -1.0, 1.0, -1.0), signB = vec4(-1.0, 1.0, -1.0, 1.0);
    mat4 adjugate = mat4(i0 * signA, i1 * signB, i2 * signA, i3 * signB);
    // Precise: the driver would otherwise take this for a dot product and sum in its own order.
    precise vec4 d = m[0] * vec4(adjugate[0][0], adjugate[1][0], adjugate[2][0], adjugate[3][0]);
    precise float determinant = (d.x + d.y) + (d.z + d.w);
    float oneOverDeterminant = 1.0 / determinant;
    for (int c = 0; c < 4; ++c) adjugate[c] = adjugate[c] * oneOverDeterminant;
    return adjugate;
}
)glsl";

}  // namespace

// Callers of the library must know which helpers check their input. MatrixAt and IntAt give zeros
// outside their table, but InstanceAt checks nothing, so compare the id with RecordCount first.
// Step multiplies in 64 bits because at raw speed 65535 a 32-bit product would wrap from 65538
// ticks, some 6.6 s; 166 ticks at raw speed 15 give 2490 / 10 = 249. ReduceClipTicks holds a
// play-once clip on its last tick: 25000 elapsed ticks of a 10000-tick clip give 9999, and 5000
// when it loops.
const std::string& DrawPassGlsl() {
    // Built on the first call and then kept. C++ runs the initialiser of a local static once even
    // when several threads arrive together, the others waiting for it, so no lock is needed. The
    // constants stand before the library, so its functions may use them as well as the kernels.
    // One library result worth keeping when editing: TruncateLow32(5e9) has exponent 33, so it
    // shifts the significand 9765625 left by 9 and keeps the low 32 bits, 705032704.
    static const std::string library = ContractConstants() + kLibrary;
    // The string lives until static objects are destroyed at program exit, so callers may hold the
    // reference instead of copying. It is const and shared by every caller: a kernel's source is
    // made by joining further text into a new string, not by changing this one.
    return library;
}

}  // namespace GPUInstance::gl
