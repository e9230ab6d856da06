#pragma once
// The preference store: int, float and string values by key. Open binds it to a JSON file (the
// type of each value is kept); Save replaces that file atomically. Without Open the values live
// in memory only. Safe to use from any thread.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Forgets the current values and loads the file when it exists. False when the file exists
    // but cannot be read as a preference file; the store then starts empty. An empty path keeps
    // the values in memory only.
    static bool Open(std::string filePath);

    // A key of another type reads as the default.
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key, std::string defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes a temporary file beside the target and renames it over the target; a failed write
    // leaves the old file, is logged and answers false. Without a file, true. A file that holds
    // the values already (nothing set to a new value or deleted since it was read or written) is
    // left untouched; a missing or unreadable one is written.
    static bool Save();
};

}  // namespace engine
