#include "core/launch/ApplicationUtil.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/launch/Game.h"
#include "core/launch/IResourceSigns.h"
#include "core/io/PathUtil.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

extern char** environ;

namespace Qolibs {

std::pair<float, float> ApplicationUtil::mScreenResolution{0.0f, 0.0f};

bool ApplicationUtil::IsEditorRun() {
    if (const Game* game = Game::Instance(); game != nullptr && game->TestReleaseModel) return false;
    return engine::Application::isEditor();
}

void ApplicationUtil::ApplyHeight(float height) {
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
    ApplyHeight(level == 1 ? 560.0f : level == 2 ? 600.0f : 675.0f);
}

void ApplicationUtil::SetResolutionLv01(int ySize) { ApplyHeight(static_cast<float>(ySize)); }

std::pair<float, float> ApplicationUtil::GetCurResolution() {
    if (mScreenResolution == std::pair<float, float>{0.0f, 0.0f}) {
        const auto resolutions = engine::Screen::resolutions();
        if (!resolutions.empty()) {
            mScreenResolution = {static_cast<float>(resolutions.front().width),
                                 static_cast<float>(resolutions.front().height)};
        }
    }
    return mScreenResolution;
}

void ApplicationUtil::QualitySettings(int level) {
    const int quality = level == 3 ? 2 : level == 2 ? 1 : 0;
    engine::Graphics::SetActiveTier(quality);
    engine::QualitySettings::SetQualityLevel(quality);
    engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
}

void ApplicationUtil::BlendWeights(engine::SkinWeights weights) { engine::QualitySettings::SetSkinWeights(weights); }

bool ApplicationUtil::IsPC() {
    return engine::Application::isEditor() || engine::Application::platform() == engine::RuntimePlatform::Desktop;
}

engine::ThreadPriority ApplicationUtil::GetLoadingPriority() { return engine::BackgroundLoading::priority(); }

void ApplicationUtil::SetLoadingPriority(engine::ThreadPriority priority) {
    engine::BackgroundLoading::SetPriority(priority);
}

namespace {

engine::GameObject* LogViewerObject() {
    engine::GameObject* launch = engine::GameObject::Find("[LAUNCH]");
    if (launch == nullptr) throw std::runtime_error("scene object \"[LAUNCH]\" not found");
    engine::Transform* child = launch->transform().Find(ApplicationUtil::kLogViewerName);
    if (child == nullptr) {
        const std::string path = std::string("[LAUNCH]/") + ApplicationUtil::kLogViewerName;
        throw std::runtime_error("scene object \"" + path + "\" not found");
    }
    return child->gameObject();
}

engine::LogViewer& Viewer() {
    engine::LogViewer* viewer = LogViewerObject()->GetComponent<engine::LogViewer>();
    if (viewer == nullptr) throw std::runtime_error("the log viewer is missing on its scene object");
    return *viewer;
}

}  // namespace

void ApplicationUtil::SetDebugVisible(bool visible) { LogViewerObject()->SetActive(visible); }

void ApplicationUtil::SetDebugBackgroundCollect(bool on) {
    LogViewerObject()->SetActive(on);
    Viewer().IsForceBackgroundCollect = on;
}

std::string ApplicationUtil::GetDebugBackgroundCollect(const std::string& savePath) {
    engine::LogViewer& viewer = Viewer();
    return savePath.empty() ? viewer.GetLogsContent() : viewer.SaveLogsToDevice(savePath);
}

void ApplicationUtil::ShowDebugView() {
    engine::LogViewer& viewer = Viewer();
    if (!viewer.IsShowing()) viewer.Show();
}

void ApplicationUtil::ControlPathSVn(const std::string& path, const std::string& operation) {
    std::array<int, 2> output{};
    if (pipe2(output.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = "svn";
    std::string op = operation;
    std::string target = path;
    char* argv[] = {program.data(), op.data(), target.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "svn", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::system_error(spawned, std::generic_category(), "svn could not be started");
    }
    // Read to the end, so that a talkative client never blocks on a full pipe.
    std::array<char, 4096> discard{};
    while (true) {
        const ssize_t got = read(output[0], discard.data(), discard.size());
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

namespace {
// Emptied in one step: the folder is renamed aside and made anew before the old tree is deleted,
// so a process killed meanwhile leaves the whole folder or an empty one, never a part of it whose
// file list names files that are gone. A tree set aside by such a kill goes with the next emptying.
void EmptyFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // In editor runs the persistent root is the project folder itself: never wipe it.
    if (ApplicationUtil::IsEditorRun()) {
        engine::Debug::LogWarning("清理 skipped in an editor run: " + folder);
        return;
    }
    fs::path path(folder);
    if (path.filename().empty()) path = path.parent_path();
    if (!fs::exists(path)) return;
    engine::Debug::Log("清理" + folder);
    const fs::path aside = path.string() + ".emptying";
    fs::remove_all(aside);
    fs::rename(path, aside);
    fs::create_directories(path);
    fs::remove_all(aside);
}
}  // namespace

engine::RectTransform* ApplicationUtil::GetUIRootRectTransform() {
    engine::GameObject* root = engine::GameObject::Find("GameLaunch/[UI_ROOT]");
    engine::RectTransform* rect = root != nullptr ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) throw std::runtime_error("GameLaunch/[UI_ROOT] has no rectangle transform");
    return rect;
}

void ApplicationUtil::CleanGameRes(bool cleanGameRes, bool cleanZipGameRes) {
    if (cleanGameRes) EmptyFolder(PathUtil::GetPersistentAssetsWPath(""));
    if (cleanZipGameRes) EmptyFolder(PathUtil::GetZipPersistentAssetsWPath(""));
    IResourceSigns* signs = IResourceSigns::Installed();
    if (signs == nullptr) return;
    if (cleanGameRes) signs->DeleteGameResSigns();
    if (cleanZipGameRes) signs->DeleteZipGameResSigns();
}

}  // namespace Qolibs
