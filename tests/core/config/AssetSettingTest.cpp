/*
 * Checks that the two asset keys are cut from the MD5 digests of the configured seeds and then
 * stay fixed. The keys are made at their first read, so each test resets the settings before
 * reading them; seeds from elsewhere would otherwise stick.
 */
#include "core/config/AssetSetting.h"

#include <gtest/gtest.h>

#include "../TempDir.h"
#include "core/crypto/MD5Util.h"
#include "core/config/Settings.h"

namespace {

using Qolibs::AssetSetting;
using Qolibs::MD5Util;
using Qolibs::Settings;

TEST(AssetSettingTest, KeysAreTheDigestTailsOfTheSeeds) {
    Settings::Instance().Reset();
    // An MD5 digest is 32 hexadecimal digits, so substr(24) leaves the last 8.
    EXPECT_EQ(AssetSetting::CommonKey(), MD5Util::GetMD5ByString(Settings::Instance().CommonKeySeed()).substr(24));
    EXPECT_EQ(AssetSetting::ProtocolKey(), MD5Util::GetMD5ByString(Settings::Instance().ProtocolKeySeed()).substr(24));
    // Pinned for the default seeds: enciphered content and the server depend on these exact keys.
    EXPECT_EQ(AssetSetting::CommonKey(), "b3e05c2b");
    EXPECT_EQ(AssetSetting::ProtocolKey(), "61ecef26");
}

TEST(AssetSettingTest, KeysAreKeptAfterTheFirstRead) {
    Settings::Instance().Reset();
    const std::string common = AssetSetting::CommonKey();
    const std::string protocol = AssetSetting::ProtocolKey();
    qotest::TempDir dir;
    // Both seeds are valid and differ from the defaults, so keys made anew would change.
    Settings::Instance().LoadFile(
        dir.Write("s.toml", "[keys]\ncommon_key_seed = \"otherone\"\nprotocol_key_seed = \"othertwo\"\n"));
    EXPECT_EQ(AssetSetting::CommonKey(), common);
    EXPECT_EQ(AssetSetting::ProtocolKey(), protocol);
    Settings::Instance().Reset();
}

}  // namespace
