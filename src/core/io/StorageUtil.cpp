#include "core/io/StorageUtil.h"

#include "engine/io/PlayerPrefs.h"

namespace Qolibs {

using engine::PlayerPrefs;

bool StorageUtil::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void StorageUtil::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void StorageUtil::DeleteAll() { PlayerPrefs::DeleteAll(); }
int StorageUtil::GetInt(const std::string& key) { return PlayerPrefs::GetInt(key); }
float StorageUtil::GetFloat(const std::string& key) { return PlayerPrefs::GetFloat(key); }
std::string StorageUtil::GetString(const std::string& key) { return PlayerPrefs::GetString(key); }
bool StorageUtil::GetBool(const std::string& key) { return PlayerPrefs::GetInt(key) == 1; }
void StorageUtil::SaveInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
void StorageUtil::SaveFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
void StorageUtil::SaveString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }
void StorageUtil::SaveBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace Qolibs
