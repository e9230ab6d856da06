#pragma once
// The process's one Java VM, as the channel SDK's Java layer needs it. On the desktop it is
// embedded: its library is loaded with dlopen only when a run needs it (the client does not link
// it, so a desktop run never loads it), the VM created on first use, on the main thread, with
// -Xrs (it must not take the client's signals) and a small heap, and never destroyed (a second
// creation fails in every process). Texts cross as UTF-16, which keeps characters outside the
// basic plane intact.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <jni.h>

#include "net/platform/JavaArgs.h"

namespace Qolibs {

class JavaVm {
public:
    struct Options {
        std::string classPath;
        // Passed as -Dname=value.
        std::vector<std::pair<std::string, std::string>> properties;
        // The VM's shared library; empty for the JDK's that the build found.
        std::string library;
    };
    // Read when the library is loaded and the VM created; later calls change nothing.
    static void Configure(Options options);

    // Loads the VM's library, once; throws std::runtime_error saying which library and why
    // when it cannot. Env loads it too.
    static void Load();

    // The calling thread's environment; creates the VM on first use. Throws std::runtime_error
    // when it cannot be created.
    static JNIEnv* Env();

    static std::string ToUtf8(JNIEnv* env, jstring text);
    // A local reference; throws std::runtime_error when Java has no memory for it.
    static jstring ToJava(JNIEnv* env, const std::string& utf8);
    // A pending Java exception is cleared and thrown as std::runtime_error carrying the
    // Throwable's text.
    static void ThrowIfPending(JNIEnv* env);
};

}  // namespace Qolibs
