#pragma once
#include <string>

namespace Qolibs {

// The scripts' access to the preference store. Nothing here writes the store to disk: it is saved
// at quit (and at once for the framework's own signs).
class StorageUtil {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    static bool GetBool(const std::string& key);
    static void SaveInt(const std::string& key, int value);
    static void SaveFloat(const std::string& key, float value);
    static void SaveString(const std::string& key, const std::string& value);
    static void SaveBool(const std::string& key, bool value);
};

}  // namespace Qolibs
