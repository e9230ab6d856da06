#pragma once
// The in-game log viewer: while enabled it collects every engine log line, from whatever thread
// it comes, and it can be asked to show itself. Lines arrive in an inbox under a lock and join
// the collected entries on the main thread in the viewer's Update, so a line logged now is
// collected from the next frame on.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/Debug.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class LogViewer : public MonoBehaviour {
public:
    struct Entry {
        LogType type = LogType::Log;
        std::string time;  // local "HH:mm:ss" when the line was logged
        std::string message;
        std::string stackTrace;
    };

    const std::vector<Entry>& entries() const { return mEntries; }

    // A request to show the viewer; ignored while background collection is forced.
    void Show();
    void Hide();
    bool IsShowing() const { return mShowing; }

    // Keeps the viewer collecting without ever appearing.
    bool IsForceBackgroundCollect = false;

    // Every collected entry, oldest first, as "type => time => message\nstack trace", joined
    // with "\n".
    std::string GetLogsContent() const;
    // Writes the same entries as the lines of a file (the persistent data folder's
    // "QoGameLog.txt" for an empty path) and returns their text. A file that cannot be
    // written raises std::filesystem::filesystem_error.
    std::string SaveLogsToDevice(std::string path = {}) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Inbox {
        std::mutex mutex;
        std::vector<Entry> lines;
    };

    std::vector<std::string> FormatEntries() const;

    std::shared_ptr<Inbox> mInbox = std::make_shared<Inbox>();
    std::vector<Entry> mEntries;
    Debug::LogEvent::Token mToken = 0;
    bool mSubscribed = false;
    bool mShowing = false;
};

}  // namespace engine
