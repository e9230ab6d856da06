#pragma once
// Calls on the channel SDK's Java manager object by method name. The manager object comes from
// the static "getInstance" of the class the settings name, once; a failure leaves nothing
// cached, so the next call tries again. Every failure, of the call or of reaching the object,
// throws std::runtime_error with the method name, "失败：" and the cause. Main thread only.
// When the manager's class declares the native "sendMessage(object, method, text)", the Java
// layer sends its messages through it; they are handed to the main thread and delivered there.
#include <cstdint>
#include <string>
#include <vector>

#include "net/platform/JavaArgs.h"

// As the JNI header declares it for C++.
class _jobject;
typedef _jobject* jobject;

namespace Qolibs {

class AndroidHelper {
public:
    static std::string AndroidMainActivity();
    static jobject MainActivity();

    static void Call(const std::string& method, const JavaArgs& args);
    static std::string CallWithReturn(const std::string& method, const JavaArgs& args);
    static bool CallWithReturnBool(const std::string& method, const JavaArgs& args);
    static std::int64_t CallWithReturnLong(const std::string& method, const JavaArgs& args);
    static std::vector<std::uint8_t> CallWithReturnBytes(const std::string& method, const JavaArgs& args);

    static void CallStatic(const std::string& method, const JavaArgs& args);
    static std::string CallStaticWithReturn(const std::string& method, const JavaArgs& args);
};

}  // namespace Qolibs
