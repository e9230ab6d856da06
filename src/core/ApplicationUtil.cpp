/*
 * Decides whether the client counts as an editor run, and sets the rendering resolution while
 * remembering it in mScreenResolution for GetCurResolution.
 */
#include "core/ApplicationUtil.h"

#include "core/Game.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

namespace Qolibs {

std::pair<float, float> ApplicationUtil::mScreenResolution{0.0f, 0.0f};

bool ApplicationUtil::IsEditorRun() {
    if (const Game* game = Game::Instance(); game != nullptr && game->TestReleaseModel) return false;
    return engine::Application::isEditor();
}

void ApplicationUtil::ApplyHeight(float height) {
    // Keeps the screen's proportions: on 1920 x 1080 a height of 675 gives a width of 1200. A
    // height of 560 gives about 995.56, which is remembered as it is but set as 995.
    const float width = height / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    mScreenResolution = {width, height};
    engine::Screen::SetResolution(static_cast<int>(width), static_cast<int>(height),
                                  engine::FullScreenMode::FullScreenWindow);
}

void ApplicationUtil::SetResolutionLv(int level) {
    if (!engine::Application::isMobilePlatform()) {
        mScreenResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
        return;
    }
    // Levels other than 1 and 2 all get 675.
    ApplyHeight(level == 1 ? 560.0f : level == 2 ? 600.0f : 675.0f);
}

void ApplicationUtil::SetResolutionLv01(int ySize) { ApplyHeight(static_cast<float>(ySize)); }

std::pair<float, float> ApplicationUtil::GetCurResolution() {
    // Zero by zero means nothing is remembered yet. If the screen lists no resolutions it stays
    // so, and the next call asks again.
    if (mScreenResolution == std::pair<float, float>{0.0f, 0.0f}) {
        const auto resolutions = engine::Screen::resolutions();
        if (!resolutions.empty()) {
            mScreenResolution = {static_cast<float>(resolutions.front().width),
                                 static_cast<float>(resolutions.front().height)};
        }
    }
    return mScreenResolution;
}

}  // namespace Qolibs
