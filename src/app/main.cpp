#include <cstdio>
#include <cstdlib>

#include "app/ClientMain.h"

int main(int argc, char** argv) {
    const int status = qoclient::RunClient(argc, argv);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers report leaks and races from their exit handlers.
    return status;
#else
    // A run has stopped its services, joined their threads, saved the preferences and written the
    // last log lines before RunClient returns. What the exit handlers would still do is free the
    // heap and tear down the libraries, which the kernel does at once when the process ends; only
    // the buffered console output must go out first.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}
