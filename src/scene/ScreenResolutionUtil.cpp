/*
 * Turns a quality level or a height into a rendering size and keeps that size in one static value.
 * On phones a level passes through SetResolutionLv01 to SetResolutionLv02, which does the
 * arithmetic, while other platforms only store the size they already have. GetCurResolution reads
 * the stored value, and the small adapter class lets callers of IScreenResolution reach the same
 * path.
 */
#include "scene/ScreenResolutionUtil.h"

#include "core/launch/IScreenResolution.h"
#include "engine/runtime/Application.h"

namespace {
class Resolution final : public Qolibs::IScreenResolution {
public:
    void SetResolutionLv01(int ySize) override { ScreenResolutionUtil::SetResolutionLv01(ySize); }
};
}  // namespace

void ScreenResolutionUtil::SetResolutionLv(int level) {
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IOS) {
        SetResolutionLv01(level == 1 ? 560 : level == 2 ? 600 : 675);
        return;
    }
    m_screenResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void ScreenResolutionUtil::SetResolutionLv01(int ySize) {
    SetResolutionLv02(ySize, engine::FullScreenMode::FullScreenWindow);
}

void ScreenResolutionUtil::SetResolutionLv02(int ySize, engine::FullScreenMode fMode) {
    const float height = static_cast<float>(ySize);
    const int screenHeight = engine::Screen::height();
    // The float division comes first so the ratio isn't cut to zero. With ySize 600 on a 2400 by
    // 1080 screen the width is 1333.33, which is recorded whole, while the screen is asked for
    // 1333.
    const float width = screenHeight == 0 ? 0.0f
                                          : height / static_cast<float>(screenHeight) *
                                                static_cast<float>(engine::Screen::width());
    m_screenResolution = {width, height};
    engine::Screen::SetResolution(static_cast<int>(width), ySize, fMode);
}

engine::Vector2 ScreenResolutionUtil::GetCurResolution() {
    const std::vector<engine::Resolution> listed = engine::Screen::resolutions();
    // A zero vector stands for no choice yet.
    if (m_screenResolution == engine::Vector2{} && !listed.empty()) {
        m_screenResolution = {static_cast<float>(listed.front().width), static_cast<float>(listed.front().height)};
    }
    return m_screenResolution;
}

float ScreenResolutionUtil::GetResolutionWidth() { return static_cast<float>(engine::Screen::currentResolution().width); }
float ScreenResolutionUtil::GetResolutionHeight() { return static_cast<float>(engine::Screen::currentResolution().height); }

void ScreenResolutionUtil::InstallForCore() {
    static Resolution resolution;
    Qolibs::IScreenResolution::Install(&resolution);
}
