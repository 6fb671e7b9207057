// The POSIX stand-in for window lookup: a listening socket is a window, whatever its peer does.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "livelib/posix_ipc_emulation.h"

namespace zr {
namespace {

struct SocketFolder : ::testing::Test {
    std::string folder;
    std::vector<int> descriptors;

    void SetUp() override {
        char pattern[] = "/tmp/posixipc-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder = made;
    }
    void TearDown() override {
        for (int fd : descriptors) ::close(fd);
        std::filesystem::remove_all(folder);
    }

    int unixSocket(int flags = 0) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
        if (fd >= 0) descriptors.push_back(fd);
        return fd;
    }
    static sockaddr_un addressOf(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        return address;
    }
    // A socket bound at path; listening when asked, with a queue of one.
    std::string server(const std::string& name, bool listening) {
        std::string path = folder + "/" + name;
        int fd = unixSocket();
        sockaddr_un address = addressOf(path);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
        if (listening && ::listen(fd, 0) != 0) return {};
        return path;
    }
    // Connects without accepting until the server's queue takes no more.
    bool fillQueue(const std::string& path) {
        sockaddr_un address = addressOf(path);
        for (int i = 0; i < 64; ++i) {
            int fd = unixSocket(SOCK_NONBLOCK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return errno == EAGAIN;
        }
        return false;
    }
};

TEST_F(SocketFolder, WindowLookupTellsListeningServersFromEverythingElse) {
    struct Case {
        const char* why;
        std::string path;
        bool alive;
    };
    std::string listening = server("Listening", true);
    std::string bound = server("BoundOnly", false);
    ASSERT_FALSE(listening.empty());
    ASSERT_FALSE(bound.empty());
    const Case cases[] = {
        {"a server that listens is a window", listening, true},
        {"a socket nobody listens at is a window that is gone", bound, false},
        {"no socket at all", folder + "/Missing", false},
        {"an empty path", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(posixipc::socketAlive(c.path), c.alive) << c.why;
}

// A stand-in that stopped (SIGSTOP, a debugger, a hang) takes no more connections; once its
// queue is full a lookup must neither wait for it nor call it gone. The lookup runs in a
// child, so that a lookup that waits for good is ended and reported instead of hanging here.
TEST_F(SocketFolder, WindowLookupOfAServerThatTakesNoConnectionsReturnsAndFindsIt) {
    std::string path = server("Stopped", true);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(fillQueue(path));

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(posixipc::socketAlive(path) ? 1 : 2);

    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 300 && ended == 0; ++waited) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the lookup waited for a server that takes no connections";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "a listening server with a full queue is still there";
}

}  // namespace
}  // namespace zr
#endif
