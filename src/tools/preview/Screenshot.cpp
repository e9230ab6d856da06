/*
 * Polls the key chord once a frame and, on a hit, makes sure the folder exists, builds a
 * time-stamped name and hands the full path to the engine's capture call.
 */
#include "tools/preview/Screenshot.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"

namespace {

const char* const kFolder = "截图";

std::string LocalTime(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 128> text{};
    // The result is 0 when the text does not fit the buffer, which then yields an empty string.
    const std::size_t length = std::strftime(text.data(), text.size(), format, &local);
    return std::string(text.data(), length);
}

}  // namespace

const engine::FieldTable<Screenshot>& Screenshot::Fields() {
    static const engine::FieldTable<Screenshot> table = engine::FieldTable<Screenshot>().Value("texName", &Screenshot::texName);
    return table;
}

void Screenshot::Update() {
    if (engine::Input::GetKey(engine::KeyCode::LeftShift) && engine::Input::GetKeyDown(engine::KeyCode::Q)) Capture();
}

void Screenshot::Capture() const {
    const std::filesystem::path folder = std::filesystem::current_path() / kFolder;
    std::error_code error;
    // A failed check also reads as "not there", so it too leads to the creation attempt, whose
    // error is the one logged.
    if (!std::filesystem::exists(folder, error)) {
        if (!std::filesystem::create_directories(folder, error)) {
            engine::Debug::LogError(std::string("Screenshot: cannot create ").append(folder.string()).append(": ").append(error.message()));
            return;
        }
        engine::Debug::Log("已经截图文件夹");
    }
    // A `texName` of "hero" gives a name starting "hero_" and then the year; without a prefix the
    // leading underscore is dropped as well.
    const std::string name = texName.empty() ? LocalTime("%Y年%m月%d日_%H_%M_%S") : texName + LocalTime("_%Y年%m月%d日_%H_%M_%S");
    engine::ScreenCapture::CaptureScreenshot(folder / (name + ".png"));
    engine::Debug::Log(name);
}
