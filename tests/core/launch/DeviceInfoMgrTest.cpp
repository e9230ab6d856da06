#include "core/launch/DeviceInfoMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/net/NetworkInterfaces.h"
#include "engine/runtime/Clock.h"

namespace {

using Qolibs::DeviceInfoMgr;

TEST(DeviceInfoMgrTest, AnswersWhatADesktopCanTell) {
    EXPECT_EQ(DeviceInfoMgr::GetBatteryStatus(), "Unknown");
    EXPECT_THROW(DeviceInfoMgr::NetConnectionStatus(), std::runtime_error) << "no Windows connection library here";
    EXPECT_FALSE(DeviceInfoMgr::GetDeviceModel().empty());
}

TEST(DeviceInfoMgrTest, TheTimeIsLocalHoursAndMinutes) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 28;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_isdst = -1;
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    EXPECT_EQ(DeviceInfoMgr::GetDateTime(), "07:05");
    engine::WallClock::UseReal();
}

TEST(DeviceInfoMgrTest, AddressesComeFromTheInterfacesByFamily) {
    EXPECT_EQ(DeviceInfoMgr::GetIP("IPv4"), "") << "only ip4 and ip6 are families";
    std::string lastIpv4;
    for (const auto& entry : engine::NetworkInterfaces::List()) {
        for (const auto& address : entry.addresses) {
            if (!address.ipv6) lastIpv4 = address.text;
        }
    }
    ASSERT_FALSE(lastIpv4.empty()) << "the loopback interface at least has 127.0.0.1";
    EXPECT_EQ(DeviceInfoMgr::GetIP("ip4"), lastIpv4);
    const std::string mac = DeviceInfoMgr::GetMac("");
    EXPECT_NE(mac, "000000000000") << "the loopback interface's all-zero address is no id";
    for (char c : mac) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << mac;
}

}  // namespace
