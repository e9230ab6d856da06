#include "core/config/Settings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <sstream>

#include <nlohmann/json.hpp>
// The parser asserts a condition that its next lines handle as a parse error (a table header
// such as "[(x]"): as assert() that stops the client, and with NDEBUG it becomes an assumption,
// which is undefined behaviour. Its checks are off here so that such a file is reported as
// malformed like any other.
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include "core/config/TomlAscii.h"
#include "core/errors/SettingsException.h"
#include "core/text/Hex.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {
namespace {

// Returns what is wrong with a value of the right type, or "" when it is usable.
using Check = std::string (*)(const Settings::Value&);

std::string EightLowerLetters(const Settings::Value& value) {
    const auto& text = std::get<std::string>(value);
    const bool ok = text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return ok ? "" : "must be 8 lower-case letters";
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string SixteenHexDigits(const Settings::Value& value) {
    const auto& text = std::get<std::string>(value);
    const bool ok = text.size() == 16 && std::all_of(text.begin(), text.end(), IsHexDigit);
    return ok ? "" : "must be 16 hexadecimal digits";
}

std::string AnyValue(const Settings::Value&) { return ""; }

std::string EightHexDigits(const Settings::Value& value) {
    const auto& text = std::get<std::string>(value);
    const bool ok = text.size() == 8 && std::all_of(text.begin(), text.end(), IsHexDigit);
    return ok ? "" : "must be 8 hexadecimal digits";
}

std::string NonNegativeInt32(const Settings::Value& value) {
    const auto number = std::get<std::int64_t>(value);
    return number >= 0 && number <= INT32_MAX ? "" : "must be 0 to 2147483647";
}

std::string PositiveInt32(const Settings::Value& value) {
    const auto number = std::get<std::int64_t>(value);
    return number >= 1 && number <= INT32_MAX ? "" : "must be 1 to 2147483647";
}

std::string GamePlatformValue(const Settings::Value& value) {
    const auto platform = std::get<std::int64_t>(value);
    return platform >= 0 && platform <= 2 ? "" : "must be 0 (PC), 1 (ANDROID) or 2 (IOS)";
}

std::string SixCharacters(const Settings::Value& value) {
    const auto& text = std::get<std::string>(value);
    const bool ok = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
    return ok ? "" : "must be 6 printable ASCII characters";
}

std::string ByteValue(const Settings::Value& value) {
    const auto byte = std::get<std::int64_t>(value);
    return byte >= 0 && byte <= 255 ? "" : "must be a byte, 0 to 255";
}

std::string TwelveCharacters(const Settings::Value& value) {
    return std::get<std::string>(value).size() == 12 ? "" : "must be 12 characters";
}

std::string ThirtyTwoLettersAndDigits(const Settings::Value& value) {
    const auto& text = std::get<std::string>(value);
    const bool ok = text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return ok ? "" : "must be 32 letters and digits";
}

// "8=Ground,9=AirWall": index=name entries, each index 0 to 31 and allowed by the caller.
std::optional<std::vector<std::pair<int, std::string>>> ParseIndexedNames(std::string_view text,
                                                                          bool (*allowed)(int index)) {
    std::vector<std::pair<int, std::string>> names;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;
        const std::size_t equals = entry.find('=');
        if (equals == 0 || equals == std::string_view::npos || equals > 2 || equals + 1 == entry.size()) return std::nullopt;
        int index = 0;
        for (const char digit : entry.substr(0, equals)) {
            if (digit < '0' || digit > '9') return std::nullopt;
            index = index * 10 + (digit - '0');
        }
        if (index > 31 || !allowed(index)) return std::nullopt;
        names.emplace_back(index, std::string(entry.substr(equals + 1)));
    }
    return names;
}

// Layers 3 and 6 to 31: the others are built in.
bool NamedLayer(int layer) { return layer >= 6 || layer == 3; }
bool AnyArea(int) { return true; }

std::optional<std::vector<std::pair<int, std::string>>> ParseLayerNames(std::string_view text) {
    return ParseIndexedNames(text, NamedLayer);
}

std::string LayerNameList(const Settings::Value& value) {
    return ParseLayerNames(std::get<std::string>(value)) ? ""
                                                         : "must be layer=name entries separated by commas, "
                                                           "with layers 3 or 6 to 31";
}

std::string AreaNameList(const Settings::Value& value) {
    return ParseIndexedNames(std::get<std::string>(value), AnyArea) ? ""
                                                                    : "must be area=name entries separated by commas, "
                                                                      "with areas 0 to 31";
}

// Comma-separated names, none empty and none twice.
std::optional<std::vector<std::string>> ParseNameList(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string name(text.substr(start, comma - start));
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return std::nullopt;
        names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

std::string NameList(const Settings::Value& value) {
    return ParseNameList(std::get<std::string>(value)) ? "" : "must be names separated by commas, none empty or twice";
}

std::string GpuDeviceName(const Settings::Value& value) {
    return engine::GpuDevice::Parse(std::get<std::string>(value)) ? "" : "must be \"auto\", \"gl\" or \"cpu\"";
}

struct Key {
    std::string_view name;
    Settings::Value fallback;
    Check check;
};

// Every setting, in one place: the dotted TOML key, its default, and its check. Built on first
// use, so that a setting read during another file's static start-up finds it.
std::span<const Key> Keys() {
    static const Key keys[] = {
        {"keys.common_key_seed", std::string("qolibsck"), EightLowerLetters},
        {"keys.protocol_key_seed", std::string("qolibspk"), EightLowerLetters},
        {"keys.des_iv", std::string("1234567890abcdef"), SixteenHexDigits},
        {"log.xor_byte", std::int64_t{0xA5}, ByteValue},
        {"socket.wpe_key_start_num", std::int64_t{0}, NonNegativeInt32},
        {"socket.wpe_key_end_num", std::int64_t{255}, NonNegativeInt32},
        {"socket.wpe_key_step", std::int64_t{1}, PositiveInt32},
        {"game.test_release_model", false, AnyValue},
        {"game.is_load_ab", false, AnyValue},
        {"game.use_platform", std::int64_t{0}, GamePlatformValue},
        {"game.is_run_update", true, AnyValue},
        {"game.default_language", std::string("zh"), AnyValue},
        {"game.real_time_update_canvas_size", false, AnyValue},
        {"bundle.chunk_key_word", std::string("qoAbCk"), SixCharacters},
        {"bundle.build_key", std::string(""), AnyValue},
        {"serial.library_name", std::string("Qolibs, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"), AnyValue},
        {"web.ca_file", std::string(""), AnyValue},
        {"report.inner_host", std::string("https://report-inner.qolibs.example"), AnyValue},
        {"report.outer_test_host", std::string("https://report-test.qolibs.example"), AnyValue},
        {"report.outer_release_host", std::string("https://report.qolibs.example"), AnyValue},
        {"report.inner_sign_key", std::string("qolibs-inner"), TwelveCharacters},
        {"report.outer_test_sign_key", std::string("Qo7test2Sign9Key4Report0Steps5Ab"), ThirtyTwoLettersAndDigits},
        {"report.outer_release_sign_key", std::string("Qo3rel8Sign1Key6Report2Steps7Cd9"), ThirtyTwoLettersAndDigits},
        {"report.game_id", std::int64_t{1001}, NonNegativeInt32},
        {"report.upload_key", std::string("Qo5upload0Key3Splash8Log1Report4"), ThirtyTwoLettersAndDigits},
        {"android.main_activity", std::string("com.qolibs.channel.ChannelSdkManager"), AnyValue},
        {"android.class_path", std::string(""), AnyValue},
        {"android.game_info", std::string(""), AnyValue},
        {"android.sdk_info", std::string(""), AnyValue},
        {"android.jvm_library", std::string(""), AnyValue},
        {"speech.app_id", std::string("5f0e3a7c"), EightHexDigits},
        {"speech.library_folder", std::string(""), AnyValue},
        {"microphone.wav_file", std::string(""), AnyValue},
        {"microphone.min_rate", std::int64_t{8000}, PositiveInt32},
        {"microphone.max_rate", std::int64_t{48000}, PositiveInt32},
        {"cloud.storage_root", std::string(""), AnyValue},
        {"cloud.fail_keys", std::string(""), AnyValue},
        {"physics.layer_names", std::string(""), LayerNameList},
        {"nav.area_names", std::string(""), AreaNameList},
        {"audio.snapshots", std::string("Snapshot"), NameList},
        {"gpu.device", std::string("auto"), GpuDeviceName},
    };
    return keys;
}

const Key* FindKey(std::string_view name) {
    for (const Key& key : Keys()) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

std::map<std::string, Settings::Value, std::less<>> Defaults() {
    std::map<std::string, Settings::Value, std::less<>> values;
    for (const Key& key : Keys()) values.emplace(key.name, key.fallback);
    return values;
}

const char* TypeName(const Settings::Value& value) {
    switch (value.index()) {
        case 0: return "a string";
        case 1: return "an integer";
        default: return "a boolean";
    }
}

// The node's value when its TOML type matches the default's type.
std::optional<Settings::Value> ValueLike(const toml::node& node, const Settings::Value& like) {
    switch (like.index()) {
        case 0: if (auto v = node.value_exact<std::string>()) return Settings::Value(*v); break;
        case 1: if (auto v = node.value_exact<std::int64_t>()) return Settings::Value(*v); break;
        default: if (auto v = node.value_exact<bool>()) return Settings::Value(*v); break;
    }
    return std::nullopt;
}

class FileReader {
public:
    explicit FileReader(const std::string& path) : mPath(path) {}

    std::map<std::string, Settings::Value, std::less<>> Read() {
        auto values = Defaults();
        Walk(Parse(), "", values);
        return values;
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw SettingsException("settings file '" + mPath + "': " + problem);
    }

    toml::table Parse() const {
        std::error_code error;
        if (!std::filesystem::exists(mPath, error)) Fail("not found");
        if (!std::filesystem::is_regular_file(mPath, error)) Fail("not a regular file");
        std::ifstream in(mPath, std::ios::binary);
        if (!in.is_open()) Fail("cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) Fail("cannot be read");
        const std::string content = text.str();
        return IsJson(content) ? ParseJson(content) : ParseToml(content);
    }

    // A file whose first character after any byte-order mark and blanks opens an object.
    static bool IsJson(std::string_view content) {
        if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
        const std::size_t first = content.find_first_not_of(" \t\r\n");
        return first != std::string_view::npos && content[first] == '{';
    }

    toml::table ParseToml(const std::string& content) const {
        const TomlAscii ascii = ToTomlAscii(content);
        if (const std::size_t at = ascii.refusedAt; at != std::string::npos) Fail("malformed TOML at " + Position(content, at));
        try {
            return toml::parse(ascii.text, mPath);
        } catch (const toml::parse_error& e) {
            // Position only: the parser's own text may quote part of a secret value.
            const auto& at = e.source().begin;
            Fail("malformed TOML at line " + std::to_string(at.line) + ", column " + std::to_string(at.column));
        }
    }

    toml::table ParseJson(const std::string& content) const {
        try {
            return TableOf(nlohmann::json::parse(content));
        } catch (const nlohmann::json::parse_error& e) {
            // Position only, as for TOML; the parser counts the byte it stopped at from 1.
            Fail("malformed JSON at " + Position(content, e.byte > 0 ? e.byte - 1 : 0));
        }
    }

    // The JSON tree as the TOML tree the keys are read from. Values keep their kind; those TOML
    // has no kind for (null, numbers beyond 64-bit integers) become an empty array, which no key
    // takes, so they are refused or warned about like any value of the wrong type. The nesting is
    // bounded as the TOML parser bounds its own, so no file can exhaust the stack.
    toml::table TableOf(const nlohmann::json& object, int depth = 1) const {
        if (depth > kMaxNesting) Fail("objects nested deeper than " + std::to_string(kMaxNesting));
        toml::table table;
        for (auto entry = object.begin(); entry != object.end(); ++entry) {
            const std::string& name = entry.key();
            const nlohmann::json& value = entry.value();
            if (value.is_object()) {
                table.insert(name, TableOf(value, depth + 1));
            } else if (value.is_string()) {
                table.insert(name, value.get<std::string>());
            } else if (value.is_boolean()) {
                table.insert(name, value.get<bool>());
            } else if (value.is_number_integer() &&
                       (!value.is_number_unsigned() ||
                        value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int64_t>::max()})) {
                table.insert(name, value.get<std::int64_t>());
            } else if (value.is_number_float()) {
                table.insert(name, value.get<double>());
            } else {
                table.insert(name, toml::array());
            }
        }
        return table;
    }

    // "line L, column C" of a byte of the file, both counted from 1.
    static std::string Position(const std::string& content, std::size_t at) {
        at = std::min(at, content.size());
        const std::size_t lineStart = at == 0 ? std::string::npos : content.rfind('\n', at - 1);
        const auto line = std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        const std::size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    static constexpr int kMaxNesting = 256;

    void Walk(const toml::table& table, const std::string& prefix,
              std::map<std::string, Settings::Value, std::less<>>& values) const {
        for (const auto& [name, node] : table) {
            const std::string path = prefix + std::string(name.str());
            if (const Key* key = FindKey(path)) {
                const auto value = ValueLike(node, key->fallback);
                if (!value) Fail("key '" + path + "' must be " + TypeName(key->fallback));
                if (const std::string problem = key->check(*value); !problem.empty()) Fail("key '" + path + "' " + problem);
                values[path] = *value;
            } else if (const toml::table* inner = node.as_table()) {
                Walk(*inner, path + ".", values);
            } else {
                engine::Debug::LogWarning("settings file '" + mPath + "': unknown key '" + path + "'");
            }
        }
    }

    std::string mPath;
};

}  // namespace

Settings& Settings::Instance() {
    static Settings instance;
    return instance;
}

Settings::Settings() : mValues(Defaults()) {}

void Settings::LoadFile(const std::string& path) {
    auto values = FileReader(path).Read();
    std::lock_guard lock(mMutex);
    mValues = std::move(values);
}

void Settings::Reset() {
    auto values = Defaults();
    std::lock_guard lock(mMutex);
    mValues = std::move(values);
}

Settings::Value Settings::Get(std::string_view key) const {
    std::lock_guard lock(mMutex);
    return mValues.find(key)->second;
}

std::string Settings::CommonKeySeed() const { return std::get<std::string>(Get("keys.common_key_seed")); }

std::string Settings::ProtocolKeySeed() const { return std::get<std::string>(Get("keys.protocol_key_seed")); }

std::uint8_t Settings::LogXorByte() const {
    return static_cast<std::uint8_t>(std::get<std::int64_t>(Get("log.xor_byte")));
}

int Settings::WpeKeyStartNum() const { return static_cast<int>(std::get<std::int64_t>(Get("socket.wpe_key_start_num"))); }
int Settings::WpeKeyEndNum() const { return static_cast<int>(std::get<std::int64_t>(Get("socket.wpe_key_end_num"))); }
int Settings::WpeKeyStep() const { return static_cast<int>(std::get<std::int64_t>(Get("socket.wpe_key_step"))); }

bool Settings::TestReleaseModel() const { return std::get<bool>(Get("game.test_release_model")); }
bool Settings::IsLoadAB() const { return std::get<bool>(Get("game.is_load_ab")); }
int Settings::UsePlatform() const { return static_cast<int>(std::get<std::int64_t>(Get("game.use_platform"))); }
bool Settings::IsRunUpdate() const { return std::get<bool>(Get("game.is_run_update")); }
std::string Settings::DefaultLanguage() const { return std::get<std::string>(Get("game.default_language")); }
bool Settings::RealTimeUpdateCanvasSize() const { return std::get<bool>(Get("game.real_time_update_canvas_size")); }

std::string Settings::SerialLibraryName() const { return std::get<std::string>(Get("serial.library_name")); }
std::string Settings::BundleChunkKeyWord() const { return std::get<std::string>(Get("bundle.chunk_key_word")); }
std::string Settings::BundleBuildKey() const { return std::get<std::string>(Get("bundle.build_key")); }

std::string Settings::WebCaFile() const { return std::get<std::string>(Get("web.ca_file")); }

std::string Settings::ReportHost(const std::string& netType) const {
    return std::get<std::string>(Get("report." + netType + "_host"));
}

std::string Settings::ReportSignKey(const std::string& netType) const {
    return std::get<std::string>(Get("report." + netType + "_sign_key"));
}

std::int64_t Settings::ReportGameId() const { return std::get<std::int64_t>(Get("report.game_id")); }
std::string Settings::ReportUploadKey() const { return std::get<std::string>(Get("report.upload_key")); }

std::string Settings::AndroidMainActivity() const { return std::get<std::string>(Get("android.main_activity")); }
std::string Settings::AndroidClassPath() const { return std::get<std::string>(Get("android.class_path")); }
std::string Settings::AndroidGameInfo() const { return std::get<std::string>(Get("android.game_info")); }
std::string Settings::AndroidSdkInfo() const { return std::get<std::string>(Get("android.sdk_info")); }
std::string Settings::AndroidJvmLibrary() const { return std::get<std::string>(Get("android.jvm_library")); }
std::string Settings::SpeechAppId() const { return std::get<std::string>(Get("speech.app_id")); }
std::string Settings::SpeechLibraryFolder() const { return std::get<std::string>(Get("speech.library_folder")); }
std::string Settings::MicrophoneWavFile() const { return std::get<std::string>(Get("microphone.wav_file")); }
int Settings::MicrophoneMinRate() const { return static_cast<int>(std::get<std::int64_t>(Get("microphone.min_rate"))); }
int Settings::MicrophoneMaxRate() const { return static_cast<int>(std::get<std::int64_t>(Get("microphone.max_rate"))); }
std::string Settings::CloudStorageRoot() const { return std::get<std::string>(Get("cloud.storage_root")); }
std::string Settings::CloudFailKeys() const { return std::get<std::string>(Get("cloud.fail_keys")); }

std::vector<std::pair<int, std::string>> Settings::LayerNames() const {
    return ParseLayerNames(std::get<std::string>(Get("physics.layer_names"))).value_or(std::vector<std::pair<int, std::string>>{});
}

std::vector<std::pair<int, std::string>> Settings::AreaNames() const {
    return ParseIndexedNames(std::get<std::string>(Get("nav.area_names")), AnyArea)
        .value_or(std::vector<std::pair<int, std::string>>{});
}

engine::GpuDeviceChoice Settings::GpuDevice() const {
    return engine::GpuDevice::Parse(std::get<std::string>(Get("gpu.device"))).value_or(engine::GpuDeviceChoice::Auto);
}

std::vector<std::string> Settings::AudioSnapshots() const {
    return ParseNameList(std::get<std::string>(Get("audio.snapshots"))).value_or(std::vector<std::string>{});
}

std::string Settings::DesIV() const {
    const std::string hex = std::get<std::string>(Get("keys.des_iv"));
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1]));
    }
    return bytes;
}

}  // namespace Qolibs
