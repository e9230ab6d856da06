/*
 * Log lines pass through two stages: the subscribed handler stamps them and appends them to the
 * inbox on the logging thread, then Update moves them into mEntries. The formatting and export
 * methods read mEntries without a lock, so they must not run alongside Update. Showing and hiding
 * only flip a flag and do not affect collection.
 */
#include "engine/logviewer/LogViewer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"

namespace engine {
namespace {

std::string LocalClockTime() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(WallClock::Now());
    // localtime_r fills a local struct, whereas localtime shares one static buffer between the
    // threads that may log at once.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += parts[i];
    }
    return joined;
}

}  // namespace

void LogViewer::Show() {
    if (!IsForceBackgroundCollect) mShowing = true;
}

void LogViewer::Hide() { mShowing = false; }

void LogViewer::OnEnable() {
    // The handler holds the inbox, not the viewer: a line logged on another thread while the
    // viewer goes away still has somewhere safe to land.
    mToken = Debug::logMessageReceivedThreaded().Subscribe(
        [inbox = mInbox](const std::string& message, const std::string& stackTrace, LogType type) {
            // Built before locking, so formatting the time and copying the strings do not hold up
            // other logging threads.
            Entry entry{type, LocalClockTime(), message, stackTrace};
            std::lock_guard lock(inbox->mutex);
            inbox->lines.push_back(std::move(entry));
        });
    mSubscribed = true;
}

void LogViewer::OnDisable() {
    if (mSubscribed) Debug::logMessageReceivedThreaded().Unsubscribe(mToken);
    mSubscribed = false;
}

void LogViewer::Update() {
    std::vector<Entry> arrived;
    {
        std::lock_guard lock(mInbox->mutex);
        // The swap leaves the inbox empty and keeps the lock short; the entries are moved after it
        // is released.
        arrived.swap(mInbox->lines);
    }
    for (Entry& entry : arrived) mEntries.push_back(std::move(entry));
}

std::vector<std::string> LogViewer::FormatEntries() const {
    std::vector<std::string> lines;
    lines.reserve(mEntries.size());
    for (const Entry& entry : mEntries) {
        lines.push_back(std::string(LogTypeName(entry.type)) + " => " + entry.time + " => " + entry.message + "\n" +
                        entry.stackTrace);
    }
    return lines;
}

std::string LogViewer::GetLogsContent() const {
    // The handler adds to the inbox only, so neither message logged here can appear in the
    // returned content.
    Debug::Log("Start Get logs");
    std::string content = Join(FormatEntries());
    Debug::Log("Get logs Success!");
    return content;
}

std::string LogViewer::SaveLogsToDevice(std::string path) const {
    if (path.empty()) path = Application::persistentDataPath() + "/QoGameLog.txt";
    std::filesystem::remove(path);
    Debug::Log("Start Saving logs to " + path);
    // Formatted once for both outputs. Lines "a" and "b" become "a\nb\n" in the file but "a\nb" in
    // the returned text.
    const std::vector<std::string> lines = FormatEntries();
    // Written aside and renamed over the target, so that no half-written export is ever left.
    const std::string partial = path + ".tmp";
    // Cleared so that an older error is not reported below; streams need not set errno, hence the
    // EIO fallback.
    errno = 0;
    std::ofstream file(partial, std::ios::binary);
    for (const std::string& line : lines) file << line << '\n';
    // Closing flushes the buffered bytes, so the check must follow it; the stream's failure state
    // also keeps earlier open and write errors.
    file.close();
    if (!file) {
        const int error = errno != 0 ? errno : EIO;
        std::filesystem::remove(partial);
        throw std::filesystem::filesystem_error("cannot write the log file", path,
                                                std::error_code(error, std::generic_category()));
    }
    std::filesystem::rename(partial, path);
    Debug::Log("Saving logs to " + path + " Success!");
    return Join(lines);
}

}  // namespace engine
