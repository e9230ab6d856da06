#include "net/platform/AndroidHelper.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "core/config/Settings.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/SendMessage.h"
#ifndef QO_NO_JVM
#include "net/platform/JavaVm.h"
#endif

namespace Qolibs {
namespace {
enum class Answer { Void, String, Boolean, Long, Bytes };

struct Result {
    std::string text;
    bool flag = false;
    std::int64_t number = 0;
    std::vector<std::uint8_t> bytes;
};

#ifdef QO_NO_JVM
[[noreturn]] void Unavailable() { throw std::runtime_error("this build has no Java VM"); }
jobject ObtainMainActivity() { Unavailable(); }
Result Invoke(bool, const std::string& method, const JavaArgs&, Answer) {
    try {
        Unavailable();
    } catch (const std::exception& error) {
        throw std::runtime_error(method + "失败：" + error.what());
    }
}
#else
jobject gMainActivity = nullptr;
jclass gManagerClass = nullptr;

const char* AnswerSignature(Answer answer) {
    switch (answer) {
        case Answer::Void: return "V";
        case Answer::String: return "Ljava/lang/String;";
        case Answer::Boolean: return "Z";
        case Answer::Long: return "J";
        case Answer::Bytes: return "[B";
    }
    return "V";
}

// Copies the texts and hands the delivery to the main thread: nothing of the client runs, and
// nothing can throw, inside the Java frame.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    try {
        engine::MainThread::Post([object = JavaVm::ToUtf8(env, object), method = JavaVm::ToUtf8(env, method),
                                  text = JavaVm::ToUtf8(env, text)] { engine::SendMessage(object, method, text); });
    } catch (...) {
        // No Lua runs here; a copy that fails drops the message rather than unwind into Java.
    }
}

std::string ClassPath() {
    std::string path = AndroidHelper::AndroidMainActivity();
    for (char& c : path) c = c == '.' ? '/' : c;
    return path;
}

jclass ManagerClass(JNIEnv* env) {
    if (gManagerClass != nullptr) return gManagerClass;
    jclass found = env->FindClass(ClassPath().c_str());
    JavaVm::ThrowIfPending(env);
    if (found == nullptr) throw std::runtime_error("class not found: " + AndroidHelper::AndroidMainActivity());
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessageFromJava)},
    };
    // A Java layer that reports through another route declares no such method; it still serves
    // every call, so the refusal is cleared rather than raised.
    if (env->RegisterNatives(found, natives, 1) != JNI_OK) env->ExceptionClear();
    gManagerClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return gManagerClass;
}

jobject ObtainMainActivity(JNIEnv* env) {
    if (gMainActivity != nullptr) return gMainActivity;
    jclass managerClass = ManagerClass(env);
    const std::string signature = "()L" + ClassPath() + ";";
    jmethodID getInstance = env->GetStaticMethodID(managerClass, "getInstance", signature.c_str());
    JavaVm::ThrowIfPending(env);
    jobject instance = env->CallStaticObjectMethod(managerClass, getInstance);
    JavaVm::ThrowIfPending(env);
    if (instance == nullptr) throw std::runtime_error("getInstance answered null");
    gMainActivity = env->NewGlobalRef(instance);
    env->DeleteLocalRef(instance);
    return gMainActivity;
}

// Local references made for one call's arguments, released with it.
struct CallArgs {
    JNIEnv* env;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    std::string signature = "(";

    CallArgs(JNIEnv* env, const JavaArgs& args) : env(env) {
        for (const JavaArg& arg : args) {
            jvalue value{};
            if (const auto* text = std::get_if<std::string>(&arg)) {
                value.l = JavaVm::ToJava(env, *text);
                locals.push_back(value.l);
                signature += "Ljava/lang/String;";
            } else if (const auto* small = std::get_if<std::int32_t>(&arg)) {
                value.i = *small;
                signature += "I";
            } else {
                value.j = std::get<std::int64_t>(arg);
                signature += "J";
            }
            values.push_back(value);
        }
        signature += ")";
    }
    ~CallArgs() {
        for (jobject local : locals) env->DeleteLocalRef(local);
    }
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;
};

Result Invoke(bool isStatic, const std::string& method, const JavaArgs& args, Answer answer) {
    try {
        JNIEnv* env = JavaVm::Env();
        jobject target = ObtainMainActivity(env);
        CallArgs call(env, args);
        const std::string signature = call.signature + AnswerSignature(answer);
        jmethodID id = isStatic ? env->GetStaticMethodID(gManagerClass, method.c_str(), signature.c_str())
                                : env->GetMethodID(gManagerClass, method.c_str(), signature.c_str());
        JavaVm::ThrowIfPending(env);
        const jvalue* values = call.values.data();
        Result result;
        switch (answer) {
            case Answer::Void:
                isStatic ? env->CallStaticVoidMethodA(gManagerClass, id, values) : env->CallVoidMethodA(target, id, values);
                break;
            case Answer::Boolean:
                result.flag = (isStatic ? env->CallStaticBooleanMethodA(gManagerClass, id, values)
                                        : env->CallBooleanMethodA(target, id, values)) == JNI_TRUE;
                break;
            case Answer::Long:
                result.number = isStatic ? env->CallStaticLongMethodA(gManagerClass, id, values)
                                         : env->CallLongMethodA(target, id, values);
                break;
            case Answer::String:
            case Answer::Bytes: {
                jobject object = isStatic ? env->CallStaticObjectMethodA(gManagerClass, id, values)
                                          : env->CallObjectMethodA(target, id, values);
                JavaVm::ThrowIfPending(env);
                if (object != nullptr && answer == Answer::String) {
                    result.text = JavaVm::ToUtf8(env, static_cast<jstring>(object));
                } else if (object != nullptr) {
                    auto array = static_cast<jbyteArray>(object);
                    result.bytes.resize(static_cast<std::size_t>(env->GetArrayLength(array)));
                    env->GetByteArrayRegion(array, 0, static_cast<jsize>(result.bytes.size()),
                                            reinterpret_cast<jbyte*>(result.bytes.data()));
                }
                if (object != nullptr) env->DeleteLocalRef(object);
                break;
            }
        }
        JavaVm::ThrowIfPending(env);
        return result;
    } catch (const std::exception& error) {
        throw std::runtime_error(method + "失败：" + error.what());
    }
}

jobject ObtainMainActivity() { return ObtainMainActivity(JavaVm::Env()); }
#endif
}  // namespace

std::string AndroidHelper::AndroidMainActivity() { return Settings::Instance().AndroidMainActivity(); }

jobject AndroidHelper::MainActivity() { return ObtainMainActivity(); }

void AndroidHelper::Call(const std::string& method, const JavaArgs& args) { Invoke(false, method, args, Answer::Void); }

std::string AndroidHelper::CallWithReturn(const std::string& method, const JavaArgs& args) {
    return Invoke(false, method, args, Answer::String).text;
}

bool AndroidHelper::CallWithReturnBool(const std::string& method, const JavaArgs& args) {
    return Invoke(false, method, args, Answer::Boolean).flag;
}

std::int64_t AndroidHelper::CallWithReturnLong(const std::string& method, const JavaArgs& args) {
    return Invoke(false, method, args, Answer::Long).number;
}

std::vector<std::uint8_t> AndroidHelper::CallWithReturnBytes(const std::string& method, const JavaArgs& args) {
    return Invoke(false, method, args, Answer::Bytes).bytes;
}

void AndroidHelper::CallStatic(const std::string& method, const JavaArgs& args) {
    Invoke(true, method, args, Answer::Void);
}

std::string AndroidHelper::CallStaticWithReturn(const std::string& method, const JavaArgs& args) {
    return Invoke(true, method, args, Answer::String).text;
}

}  // namespace Qolibs
