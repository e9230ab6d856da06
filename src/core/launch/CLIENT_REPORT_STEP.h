#pragma once
#include <cstdint>

namespace Qolibs {

// The numbered start-up steps as the web report service knows them; 13 to 29 are not used.
enum class CLIENT_REPORT_STEP : std::int32_t {
    INIT_SPLASH = 0,
    INIT_SCREEN = 1,
    INIT_MANAGER = 2,
    INIT_STARUP_MATCH_SIGN = 3,
    CHECK_APP_UPDATE_SIGN = 4,
    CHECK_CLEAN_RES_SIGN = 5,
    CHECK_STARTUP_MATCH_SIGN = 6,
    CHECK_STARTUP_ZIP_MATCH_SIGN_INTERRUPT = 7,
    CHECK_STARTUP_ZIP_MATCH_SIGN_SUC = 8,
    CHECK_STARTUP_RES_MATCH_SIGN_INTERRUPT = 9,
    CHECK_STARTUP_RES_MATCH_SIGN_SUC = 10,
    CHECK_STARTUP_MATCH_SIGN_SUC = 11,
    INIT_LUA_FIRST = 12,
    INIT_ASSET_LOADER = 30,
    INIT_FILTER_WORD = 31,
    INIT_ASSET_UTIL = 32,
};

}  // namespace Qolibs
