#pragma once
// The one settings file (TOML, or JSON with the same tables as objects when its first non-blank
// character is "{"): values the engine's editor or the build would otherwise fix,
// such as key seeds and the DES IV. Every key has a default in code; a file overrides some of
// them. Values are never logged, since several of them are secrets.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/gpu/GpuDevice.h"

namespace Qolibs {

class Settings {
public:
    using Value = std::variant<std::string, std::int64_t, bool>;

    static Settings& Instance();

    // Defaults, then the file's values. Throws SettingsException naming the file and the problem
    // when it is missing, unreadable or malformed, or a value has the wrong type or form; the
    // settings are then left as they were. Unknown keys are logged as warnings (the key only).
    void LoadFile(const std::string& path);
    // Back to the defaults (tests).
    void Reset();

    // 8 lower-case letters each; the script and protocol keys are derived from them.
    std::string CommonKeySeed() const;
    std::string ProtocolKeySeed() const;
    // The DES initialisation vector as its 8 raw bytes.
    std::string DesIV() const;

    // The byte the log file's text is scrambled with.
    std::uint8_t LogXorByte() const;

    // The game-server frame sequence counter: first value, last value and step. The server
    // checks the sequence byte, so these must match its deployment.
    int WpeKeyStartNum() const;
    int WpeKeyEndNum() const;
    int WpeKeyStep() const;

    // The launch component's settings.
    bool TestReleaseModel() const;
    bool IsLoadAB() const;
    int UsePlatform() const;
    bool IsRunUpdate() const;
    std::string DefaultLanguage() const;
    bool RealTimeUpdateCanvasSize() const;
    // The fixed word in the middle of every chunk-layout bundle key, and the build-time key the
    // content tool protects bundles with (empty: the run-time value, so the offset prefix is as
    // long as the bundle's name).
    std::string BundleChunkKeyWord() const;
    std::string BundleBuildKey() const;
    // The library text object files record for the framework's own record types.
    std::string SerialLibraryName() const;

    // The certificate authorities HTTPS trusts instead of the system's (a PEM file); "" for the
    // system's.
    std::string WebCaFile() const;
    // The web report service per network type ("inner", "outer_test", "outer_release"; the
    // caller checks the name): its host and the key mixed into step-report signatures.
    std::string ReportHost(const std::string& netType) const;
    std::string ReportSignKey(const std::string& netType) const;
    std::int64_t ReportGameId() const;
    std::string ReportUploadKey() const;

    // The channel SDK's Java manager class, the class path of its Java layer, the answers of
    // the channel SDK stand-in used on a desktop JVM (game information, SDK information), and
    // the JVM's shared library ("" for the JDK's the build found).
    std::string AndroidMainActivity() const;
    std::string AndroidClassPath() const;
    std::string AndroidGameInfo() const;
    std::string AndroidSdkInfo() const;
    std::string AndroidJvmLibrary() const;

    // The speech service's application id (8 hexadecimal digits), and the folder searched for the
    // speech library before the loader's path ("" for the loader's path only).
    std::string SpeechAppId() const;
    std::string SpeechLibraryFolder() const;
    // The desktop's microphone: a WAV file it hears (its first channel; "" for no microphone) and
    // the range of rates it records at.
    std::string MicrophoneWavFile() const;
    int MicrophoneMinRate() const;
    int MicrophoneMaxRate() const;
    // The folder holding one folder per bucket of the local object storage ("" for
    // "CloudStorage" in the data folder), and the object keys whose transfers fail there
    // (comma-separated), for rehearsing failures.
    std::string CloudStorageRoot() const;
    std::string CloudFailKeys() const;
    // The collision layers the content names beside the engine's built-in ones, as (layer, name).
    std::vector<std::pair<int, std::string>> LayerNames() const;
    // The navigation areas the content names, as (area, name); the defaults 0 "Walkable",
    // 1 "Not Walkable" and 2 "Jump" stay unless an entry renames them.
    std::vector<std::pair<int, std::string>> AreaNames() const;
    // The snapshots of the launch scene's audio mixer, in the order the scripts index them.
    std::vector<std::string> AudioSnapshots() const;
    // The device GPU work runs on: the OpenGL device when an EGL context opens, else the CPU
    // executor ("auto"), or one of them forced ("gl", "cpu").
    engine::GpuDeviceChoice GpuDevice() const;

private:
    Settings();
    // Every key has a value: the defaults fill the map before any file.
    Value Get(std::string_view key) const;

    mutable std::mutex mMutex;
    std::map<std::string, Value, std::less<>> mValues;
};

}  // namespace Qolibs
