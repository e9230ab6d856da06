#pragma once
// Tells the web report service how far start-up got, and uploads the log of a stalled start-up.
// Both are fire-and-forget: they return at once, send through WebUtil or the file upload, read
// no answer, and log every failure instead of passing it on. Nothing is sent while the platform
// gives no game or SDK information (the desktop has none). Hosts, signing keys, game id and
// upload key are settings; no key or signature is logged.
#include <string>

#include "core/launch/CLIENT_REPORT_STEP.h"

namespace Qolibs {

class WebReportUtil {
public:
    static void ReportStep(CLIENT_REPORT_STEP step);
    static void ReportSplashLog();

    // RFC 3986: letters, digits and "-._~" stay, every other UTF-8 byte becomes "%XX".
    static std::string URLEncode(const std::string& text);
    // The inverse; the text unchanged when it holds a malformed escape.
    static std::string URLDecode(const std::string& text);
};

}  // namespace Qolibs
