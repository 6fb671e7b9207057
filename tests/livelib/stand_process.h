// Starts and stops simstand for the end-to-end tests (POSIX), each in its own private
// runtime folder so that tests never meet.
#pragma once

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zr::livelibtest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh XDG_RUNTIME_DIR for this process; the library and simstand both follow it.
inline std::string useFreshRuntimeFolder() {
    char pattern[] = "/tmp/livelib-e2e-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) return {};
    std::string folder = made;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    return folder;
}

class StandProcess {
public:
    StandProcess(const std::string& folder, std::vector<std::string> arguments, const std::string& name = "stand")
        : logPath_(folder + "/" + name + ".log") {
        std::vector<std::string> all = {SIMSTAND_PATH, "--log", logPath_};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, SIMSTAND_PATH, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~StandProcess() { stop(SIGTERM); }

    // Waits until the stand-in serves; false when it ended or did not start within 10 s.
    bool ready() {
        for (int i = 0; i < 1000 && pid_ > 0; ++i) {
            if (log().find("simstand: serving") != std::string::npos) return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::string log() const { return readFile(logPath_); }
    int exitStatus() const { return exitStatus_; }

private:
    std::string logPath_;
    pid_t pid_ = -1;
    int exitStatus_ = -2;
};

}  // namespace zr::livelibtest
