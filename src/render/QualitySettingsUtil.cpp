/*
 * Passes integer values from callers through to the engine's global quality settings and back,
 * keeping no state of its own, so a change made elsewhere in the engine shows in the next read.
 */
#include "render/QualitySettingsUtil.h"

#include "engine/runtime/Switches.h"

namespace Qolibs {

using engine::QualitySettings;

void QualitySettingsUtil::SetVSyncCount(int vSyncCount) { QualitySettings::SetVSyncCount(vSyncCount); }
int QualitySettingsUtil::GetVSyncCount() { return QualitySettings::vSyncCount(); }

void QualitySettingsUtil::SetShadowResolution(int shadowResolution) {
    // The range is checked before the cast, since a cast alone would turn 4 or -1 into an enum
    // value with no name. Such input leaves the current resolution as it was.
    if (shadowResolution < static_cast<int>(engine::ShadowResolution::Low) ||
        shadowResolution > static_cast<int>(engine::ShadowResolution::VeryHigh)) {
        return;
    }
    QualitySettings::SetShadowResolution(static_cast<engine::ShadowResolution>(shadowResolution));
}
int QualitySettingsUtil::GetShadowResolution() { return static_cast<int>(QualitySettings::shadowResolution()); }

void QualitySettingsUtil::SetAntiAliasing(int antiAliasing) { QualitySettings::SetAntiAliasing(antiAliasing); }
int QualitySettingsUtil::GetAntiAliasing() { return QualitySettings::antiAliasing(); }

void QualitySettingsUtil::SetShadowDistance(int distance) {
    QualitySettings::SetShadowDistance(static_cast<float>(distance));
}
// A distance of 40.5 reads as 40, so writing the result back drops the half.
int QualitySettingsUtil::GetShadowDistance() { return static_cast<int>(QualitySettings::shadowDistance()); }
int QualitySettingsUtil::GetShadowCascades() { return QualitySettings::shadowCascades(); }
int QualitySettingsUtil::GetShadowNearPlaneOffset() {
    return static_cast<int>(QualitySettings::shadowNearPlaneOffset());
}
int QualitySettingsUtil::GetShadowCascade2Split() { return static_cast<int>(QualitySettings::shadowCascade2Split()); }
int QualitySettingsUtil::GetQualityLevel() { return QualitySettings::GetQualityLevel(); }

}  // namespace Qolibs
