#include "core/config/AssetSetting.h"

#include "core/crypto/MD5Util.h"
#include "core/config/Settings.h"

namespace Qolibs {
namespace {

std::string KeyFromSeed(const std::string& seed) { return MD5Util::GetMD5ByString(seed).substr(24); }

}  // namespace

const std::string& AssetSetting::CommonKey() {
    static const std::string key = KeyFromSeed(Settings::Instance().CommonKeySeed());
    return key;
}

const std::string& AssetSetting::ProtocolKey() {
    static const std::string key = KeyFromSeed(Settings::Instance().ProtocolKeySeed());
    return key;
}

}  // namespace Qolibs
