/*
 * Turns a camera's pose and lens into twelve vectors, a point and an inward normal for each of six
 * planes. It builds the eight frustum corners first and takes the side planes from three corners
 * each.
 */
#include "gpu_instancing/FrustumRecord.h"

#include <cmath>

namespace GPUInstance {
namespace {

using engine::Vector3;

// The order of the corners decides which way the normal points: swapping two of them flips it.
Vector3 PlaneNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return Vector3::Cross(b - a, c - a).normalized(); }

}  // namespace

FrustumRecord MakeFrustumRecord(const FrustumCamera& camera) {
    const Vector3& p = camera.position;
    const Vector3& f = camera.forward;
    const Vector3& u = camera.up;
    const Vector3& r = camera.right;
    // Half the vertical angle in radians: 60 degrees gives about 0.577, so a far distance of 1000
    // has a half height near 577.
    const float t = std::tan(camera.fieldOfView * 0.017453292f * 0.5f);
    const Vector3 nc = p + f * camera.nearClip;
    const Vector3 fc = p + f * camera.farClip;
    const float hF = t * camera.farClip;
    const float wF = hF * camera.aspect;
    const float hN = t * camera.nearClip;
    const float wN = hN * camera.aspect;
    const Vector3 FTR = fc + u * hF + r * wF, FTL = fc + u * hF - r * wF;
    const Vector3 FBR = fc - u * hF + r * wF, FBL = fc - u * hF - r * wF;
    const Vector3 NTR = nc + u * hN + r * wN, NTL = nc + u * hN - r * wN;
    const Vector3 NBR = nc - u * hN + r * wN, NBL = nc - u * hN - r * wN;
    // nearClip must be above 0: at 0 the near corners coincide and the cross products for right
    // and top vanish.
    return {nc,  f,   fc,  -f,  NBL, PlaneNormal(FTL, FBL, NBL), NTR, PlaneNormal(FTR, NTR, NBR),
            NTL, PlaneNormal(FTL, NTL, NTR), NBR, PlaneNormal(FBL, FBR, NBR)};
}

}  // namespace GPUInstance
