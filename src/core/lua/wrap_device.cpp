// DeviceInfoMgr for the scripts.
#include "core/launch/DeviceInfoMgr.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterDeviceLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance()
        .Class<DeviceInfoMgr>("Qolibs.DeviceInfoMgr")
        .StaticProperty("INTERNET_CONNECTION_MODEM", [] { return DeviceInfoMgr::INTERNET_CONNECTION_MODEM; })
        .StaticProperty("INTERNET_CONNECTION_LAN", [] { return DeviceInfoMgr::INTERNET_CONNECTION_LAN; })
        .StaticProperty("INTERNET_CONNECTION_PROXY", [] { return DeviceInfoMgr::INTERNET_CONNECTION_PROXY; })
        .StaticProperty("INTERNET_CONNECTION_OFFLINE", [] { return DeviceInfoMgr::INTERNET_CONNECTION_OFFLINE; })
        .StaticProperty("INTERNET_CONNECTION_CONFIGURED", [] { return DeviceInfoMgr::INTERNET_CONNECTION_CONFIGURED; })
        .StaticFunction("NetConnectionStatus", &DeviceInfoMgr::NetConnectionStatus)
        .StaticFunction("GetBatteryStatus", &DeviceInfoMgr::GetBatteryStatus)
        .StaticFunction("GetBatteryLevel", &DeviceInfoMgr::GetBatteryLevel)
        .StaticFunction("GetDateTime", &DeviceInfoMgr::GetDateTime)
        .StaticFunction("GetIsWifi", &DeviceInfoMgr::GetIsWifi)
        .StaticFunction("GetIP", &DeviceInfoMgr::GetIP)
        .StaticFunction("GetMac", &DeviceInfoMgr::GetMac)
        .StaticFunction("GetDeviceModel", &DeviceInfoMgr::GetDeviceModel)
        .StaticFunction("GetNotchHeigt", &DeviceInfoMgr::GetNotchHeigt)
        .StaticFunction("GetRealWidthPixels", &DeviceInfoMgr::GetRealWidthPixels);
}

}  // namespace Qolibs
