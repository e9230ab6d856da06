#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/Log.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Event.h"

namespace Qolibs {

// Copies every line of the engine's log, from any thread, into "qologs.txt" in the persistent
// root: captured cheaply on the logging thread, appended in batches by a writer thread every
// 100 ms (the last batch by the thread that closes), the message text scrambled so the file does
// not read as plain text.
class LogManager {
public:
    static std::int64_t maxLogCount;
    static std::int64_t waitMS;
    static bool hasStacktrace;
    static bool isOpenEncrypt;
    // Whether the launch component starts the capture as it wakes: the client's runs do; tests
    // that launch capture through their own listener.
    static bool captureAtLaunch;

    // Created on first use over the persistent root and the settings' scrambling byte.
    static LogManager* Instance();

    // Recreates the log file empty; the writer starts with Start.
    LogManager(std::string logFilePath, std::uint8_t xorKey);
    ~LogManager();

    void Start();
    void Close();
    void Shutdown();

    // The batch's clear records joined by line ends, gzip-compressed, as Base64 text.
    std::string LogToHttpContent(const std::vector<Log>& batch) const;

    const std::string& logFilePath() const { return mLogFilePath; }
    std::uint8_t xorKey() const { return mXorKey; }

    // Upload callback, called on the main thread with each written batch's upload text.
    std::function<void(const std::string&)> OnLogsFallback;

private:
    void Capture(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void WriterLoop();
    std::vector<Log> TakeQueue();
    // The queued lines written as one batch; the writer and the closing thread both call it.
    void WritePending();
    void WriteBatch(std::vector<Log> batch);

    std::string mLogFilePath;
    std::uint8_t mXorKey;
    bool initialized = false;
    std::atomic<bool> isRunning{true};
    std::atomic<std::int64_t> logCount{0};
    bool mPostToMainThread = false;

    std::mutex mWriteMutex;
    std::mutex mQueueMutex;
    std::vector<Log> logQueue;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    std::thread logWriterThread;

    // Upload calls posted to the main thread check it, so none outlives the service.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    engine::Debug::LogEvent::Token mCaptureToken = 0;
    engine::Event<>::Token mQuitToken = 0;
};

}  // namespace Qolibs
