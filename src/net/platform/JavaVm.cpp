/*
 * Loads the Java VM library, creates the VM and gives each calling thread its JNI environment. Env
 * drives the chain: it creates the VM on first use, which loads the library first, and then
 * attaches the thread if needed. Configure must come before the first successful load, because its
 * options are frozen from then on. The remaining functions convert texts and turn Java exceptions
 * into C++ ones.
 */
#include "net/platform/JavaVm.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

#include "core/text/Utf8.h"

namespace Qolibs {
namespace {
using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// Guards the three globals below. It is not recursive, so LoadLibrary and CreateVm rely on the
// caller's lock and must not take it themselves.
std::mutex gMutex;
JavaVm::Options gOptions;
// Also the mark that the library is loaded: once set, LoadLibrary returns at once and Configure is
// ignored. A failed load leaves it null, so other options can still be tried.
CreateJavaVm gCreate = nullptr;
JavaVM* gVm = nullptr;

// Under gMutex.
void LoadLibrary() {
    if (gCreate != nullptr) return;
    const std::string library = gOptions.library.empty() ? QO_JVM_LIBRARY : gOptions.library;
    // As the Java launchers load it: every symbol bound now, and visible to the VM's own libraries.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) throw std::runtime_error("cannot load the Java VM library " + library + ": " + dlerror());
    gCreate = reinterpret_cast<CreateJavaVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (gCreate == nullptr) throw std::runtime_error(library + " has no JNI_CreateJavaVM: it is not a Java VM library");
}

// Under gMutex. A throw leaves gVm null, so the next Env call tries again.
JavaVM* CreateVm() {
    LoadLibrary();
    std::vector<std::string> texts = {"-Xrs", "-Xmx64m", "-Xss2m", "-Djava.class.path=" + gOptions.classPath};
    for (const auto& [name, value] : gOptions.properties) texts.push_back("-D" + name + "=" + value);
    // Built only once texts is complete: the options point into its strings, and a later push_back
    // could move them. Both vectors must live until gCreate returns.
    std::vector<JavaVMOption> options(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // The env received here belongs to the creating thread and is dropped; Env asks for it again.
    if (const jint result = gCreate(&vm, reinterpret_cast<void**>(&env), &args); result != JNI_OK) {
        throw std::runtime_error("the Java VM could not be created (" + std::to_string(result) + ")");
    }
    return vm;
}

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = DecodeUtf8(utf8, at);
        // A malformed byte becomes the replacement character, as Java's own decoder does.
        const char32_t cp = decoded ? decoded->first : U'\uFFFD';
        // Stepping one byte past a malformed one keeps the loop moving and lets decoding resume at
        // the next valid character.
        at += decoded ? decoded->second : 1;
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits
            // 0x200 give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string FromUtf16(const std::u16string& utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The reverse: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // increment consumes the low half. A half without its partner becomes U+FFFD below.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = U'\uFFFD';
        }
        AppendUtf8(out, cp);
    }
    return out;
}
}  // namespace

void JavaVm::Configure(Options options) {
    std::lock_guard lock(gMutex);
    if (gCreate == nullptr) gOptions = std::move(options);
}

void JavaVm::Load() {
    std::lock_guard lock(gMutex);
    LoadLibrary();
}

JNIEnv* JavaVm::Env() {
    JavaVM* vm = nullptr;
    {
        std::lock_guard lock(gMutex);
        if (gVm == nullptr) gVm = CreateVm();
        // Copied so that attaching happens outside the lock.
        vm = gVm;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            throw std::runtime_error("cannot attach this thread to the Java VM");
        }
    }
    return env;
}

std::string JavaVm::ToUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return "";
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    // Copies into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return FromUtf16(utf16);
}

jstring JavaVm::ToJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string utf16 = ToUtf16(utf8);
    // The length is passed explicitly, so a zero character inside the text survives.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    ThrowIfPending(env);
    if (text == nullptr) throw std::runtime_error("Java has no memory for a text");
    return text;
}

void JavaVm::ThrowIfPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below: JNI forbids most calls while an exception is pending.
    env->ExceptionClear();
    std::string text = "Java exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass != nullptr ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
        // The method is looked up on Object, but the call is virtual, so the Throwable's own
        // toString runs. If that throws too, the general text stays.
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = ToUtf8(env, described);
            env->DeleteLocalRef(described);
        }
    }
    // A native thread that never returns to Java does not get its local references freed, so they
    // are deleted by hand.
    if (objectClass != nullptr) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    throw std::runtime_error(text);
}

}  // namespace Qolibs
