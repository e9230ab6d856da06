#pragma once
// A Python server run as a child process for the length of one test: started with its arguments,
// its first line of standard output read (where such servers announce their port), stopped with
// SIGTERM when it goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace qotest {

class PythonServer {
public:
    // With quiet, its standard error (a request log, for some) goes nowhere.
    explicit PythonServer(std::vector<std::string> args, bool quiet = false) {
        args.insert(args.begin(), "python3");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned) mFirstLine = ReadLine(out[0]);
        close(out[0]);
    }
    ~PythonServer() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    // Empty when it did not start or said nothing within ten seconds.
    const std::string& FirstLine() const { return mFirstLine; }

private:
    static std::string ReadLine(int fd) {
        std::string line;
        pollfd wait{fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[128];
            const ssize_t read = ::read(fd, buffer, sizeof buffer);
            if (read <= 0) break;
            line.append(buffer, static_cast<std::size_t>(read));
        }
        return line;
    }

    pid_t mPid = 0;
    std::string mFirstLine;
};

}  // namespace qotest
