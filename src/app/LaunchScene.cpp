#include "app/LaunchScene.h"

#include "core/Game.h"
#include "core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace qoclient {
namespace {
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}
}  // namespace

void BuildLaunchScene() {
    engine::GameObject* gameLaunch = engine::GameObject::Create("GameLaunch");
    engine::GameObject* uiRoot = Child(gameLaunch, "[UI_ROOT]");
    Child(uiRoot, "SPLASH");
    Child(uiRoot, "ALERT_TIP");

    engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
    Qolibs::Game* game = launch->AddComponent<Qolibs::Game>();
    const Qolibs::Settings& settings = Qolibs::Settings::Instance();
    game->TestReleaseModel = settings.TestReleaseModel();
    game->IsLoadAB = settings.IsLoadAB();
    game->UsePlatform = static_cast<Qolibs::Game::GamePlatform>(settings.UsePlatform());
    game->IsRunUpdate = settings.IsRunUpdate();
    game->DefaultLanguage = settings.DefaultLanguage();
    game->RealTimeUpdateCanvasSize = settings.RealTimeUpdateCanvasSize();
}

}  // namespace qoclient
