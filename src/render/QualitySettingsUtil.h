#pragma once
// The engine's quality settings as the scripts read and change them, every value an integer:
// vertical sync, shadow resolution (0 to 3, anything else ignored), anti-aliasing, shadow distance,
// cascades, near-plane offset and two-cascade split (fractions truncated toward zero), quality
// level. Main thread only.

namespace Qolibs {

class QualitySettingsUtil {
public:
    static void SetVSyncCount(int vSyncCount);
    static int GetVSyncCount();
    static void SetShadowResolution(int shadowResolution);
    static int GetShadowResolution();
    static void SetAntiAliasing(int antiAliasing);
    static int GetAntiAliasing();
    static void SetShadowDistance(int distance);
    static int GetShadowDistance();
    static int GetShadowCascades();
    static int GetShadowNearPlaneOffset();
    static int GetShadowCascade2Split();
    static int GetQualityLevel();
};

}  // namespace Qolibs
