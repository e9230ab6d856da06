/*
 * The constructor writes and loads the settings, unloads the speech library, names the script file
 * and only then starts the client; the destructor takes this down again. Script and call log are
 * files in one temporary folder, while events arrive through a callback. A test scripts, calls the
 * client, then reads calls and events.
 */
#pragma once
// Points the speech client at the speech library's stand-in, with a JSON script per test and
// the stand-in's call log, under the virtual monotonic clock (the 150 ms pauses take no time).
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TempDir.h"
#include "core/config/Settings.h"
#include "engine/runtime/Clock.h"
#include "net/speech/MSCDLL.h"
#include "net/speech/XunFeiSdk.h"

namespace qotest {

class SpeechStandIn {
public:
    explicit SpeechStandIn(const std::string& folder = QO_MSC_FOLDER) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir.File("settings.toml"))
            << "[speech]\napp_id = \"0a1b2c3d\"\nlibrary_folder = \"" << folder << "\"\n";
        Qolibs::Settings::Instance().LoadFile(dir.File("settings.toml"));
        MSCDLL::Unload();
        setenv("QO_MSC_SCRIPT", dir.File("script.json").c_str(), 1);
        engine::MonotonicClock::UseVirtual(true);
        XunFeiSdk::InitWithAppId("0a1b2c3d");
        XunFeiSdk::SetDefaultConfig();
        XunFeiSdk::SetEventCall([this](int code) {
            std::lock_guard lock(mutex);
            events.push_back(code);
        });
        Script(nlohmann::json::object());
    }
    ~SpeechStandIn() {
        // The callback holds this object's address, so it is cleared before the members go;
        // copying is deleted for the same reason.
        XunFeiSdk::SetEventCall({});
        engine::MonotonicClock::UseVirtual(false);
        unsetenv("QO_MSC_SCRIPT");
        MSCDLL::Unload();
        Qolibs::Settings::Instance().Reset();
    }
    SpeechStandIn(const SpeechStandIn&) = delete;
    SpeechStandIn& operator=(const SpeechStandIn&) = delete;

    void Script(nlohmann::json script) {
        script["log"] = dir.File("calls.txt");
        std::ofstream(dir.File("script.json")) << script.dump();
        // Dropping the old log makes Calls() cover only what follows the latest script. Events are
        // not cleared and add up over scripts.
        std::remove(dir.File("calls.txt").c_str());
    }
    std::vector<std::string> Calls() const {
        std::ifstream in(dir.File("calls.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<int> Events() {
        std::lock_guard lock(mutex);
        return events;
    }

    TempDir dir;
    std::mutex mutex;
    std::vector<int> events;
};

// One recognition piece in the service's format, carrying these words.
inline std::string Piece(const std::vector<std::string>& words, bool last = false) {
    // Piece({"a"}, true) gives {"ls":true,"ws":[{"cw":[{"w":"a"}]}]}.
    nlohmann::json ws = nlohmann::json::array();
    for (const auto& w : words) ws.push_back({{"cw", nlohmann::json::array({{{"w", w}}})}});
    return nlohmann::json({{"ws", ws}, {"ls", last}}).dump();
}

}  // namespace qotest
