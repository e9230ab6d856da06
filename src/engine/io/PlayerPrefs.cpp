#include "engine/io/PlayerPrefs.h"

#include <system_error>

#include "engine/io/ReplaceFile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    std::optional<std::filesystem::path> file;
    std::map<std::string, Value, std::less<>> values;
    // The values differ from what the file holds, so the next save must write.
    bool unsaved = false;
};
Store& store() {
    static Store s;
    return s;
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    std::lock_guard lock(store().mutex);
    const auto found = store().values.find(key);
    if (found == store().values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, Value value) {
    std::lock_guard lock(store().mutex);
    auto& values = store().values;
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(key, std::move(value));
    } else if (found->second == value) {
        return;
    } else {
        found->second = std::move(value);
    }
    store().unsaved = true;
}

bool Load(const std::filesystem::path& file, std::map<std::string, Value, std::less<>>& values) {
    std::ifstream in(file, std::ios::binary);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return false;
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            values.emplace(key, value.get<int>());
        } else if (value.is_number_float()) {
            values.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        }
    }
    return true;
}

nlohmann::json ToJson(const std::map<std::string, Value, std::less<>>& values) {
    auto json = nlohmann::json::object();
    for (const auto& entry : values) {
        std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    return json;
}

bool Fail(const std::filesystem::path& target, const std::string& reason) {
    Debug::LogError("Saving the preference file " + target.string() + " failed: " + reason);
    return false;
}
}  // namespace

bool PlayerPrefs::Open(std::string filePath) {
    std::lock_guard lock(store().mutex);
    store().values.clear();
    store().unsaved = false;
    if (filePath.empty()) {
        store().file.reset();
        return true;
    }
    store().file = std::filesystem::path(std::move(filePath));
    std::error_code error;
    if (!std::filesystem::exists(*store().file, error)) return true;
    if (Load(*store().file, store().values)) return true;
    store().values.clear();
    // The next save replaces the unreadable file with the values the store holds.
    store().unsaved = true;
    Debug::LogError("The preference file " + store().file->string() + " is unreadable; starting empty");
    return false;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
std::string PlayerPrefs::GetString(const std::string& key, std::string defaultValue) {
    return Get(key, std::move(defaultValue));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(store().mutex);
    return store().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(store().mutex);
    const auto found = store().values.find(key);
    if (found == store().values.end()) return;
    store().values.erase(found);
    store().unsaved = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(store().mutex);
    if (store().values.empty()) return;
    store().values.clear();
    store().unsaved = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(store().mutex);
    if (!store().file) return true;
    const auto& target = *store().file;
    // A file that already holds every value is left as it is; a missing one is still made.
    std::error_code unknown;
    if (!store().unsaved && std::filesystem::exists(target, unknown)) return true;
    // Text that is not valid UTF-8 is stored with replacement characters rather than lost.
    const auto text = ToJson(store().values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    try {
        ReplaceFile out(target);
        out.Write(text.data(), text.size());
        out.Commit();
        store().unsaved = false;
        return true;
    } catch (const std::system_error& error) {
        return Fail(target, error.what());
    }
}

}  // namespace engine
