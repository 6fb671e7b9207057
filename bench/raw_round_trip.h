// A bare round trip over a Unix socket and a 64 KB shared block with no protocol work: a
// server thread that takes a request of the protocol's size, maps the block, touches it and
// answers 4 bytes. The live-weather benchmarks measure against it.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "livelib/posix_ipc_emulation.h"

namespace zr::bench {

class RawRoundTrip {
public:
    // folder: a private folder for the socket.
    explicit RawRoundTrip(const std::string& folder) {
        shmName_ = "/zirrak-bench-raw-" + std::to_string(::getpid());
        int shm = ::shm_open(shmName_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (shm >= 0) {
            if (::ftruncate(shm, 65536) != 0) {}
            ::close(shm);
        }
        request_ = posixipc::encodeRequest({"FsasmLib:IPC", 0xC001, 0, "FsasmLib:IPC:1A2C:0"});
        address_.sun_family = AF_UNIX;
        std::string path = folder + "/echo";
        std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        ::listen(listener_, 16);
        server_ = std::thread([this] { serve(); });
    }
    ~RawRoundTrip() {
        stop_ = true;
        once();  // wakes the server so that it sees the stop
        server_.join();
        ::shm_unlink(shmName_.c_str());
    }
    RawRoundTrip(const RawRoundTrip&) = delete;
    RawRoundTrip& operator=(const RawRoundTrip&) = delete;

    // One round trip: connect, send the request, wait for the 4-byte answer.
    std::uint32_t once() {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
        std::uint32_t answer = 0;
        std::size_t got = 0;
        while (got < sizeof answer) {
            ssize_t n = ::recv(fd, reinterpret_cast<char*>(&answer) + got, sizeof answer - got, 0);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(fd);
        return answer;
    }

private:
    void serve() {
        while (!stop_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            char buffer[512];
            ::recv(fd, buffer, sizeof buffer, 0);
            int shm = ::shm_open(shmName_.c_str(), O_RDWR, 0);
            void* view = ::mmap(nullptr, 65536, PROT_READ | PROT_WRITE, MAP_SHARED, shm, 0);
            if (view != MAP_FAILED) {
                static_cast<volatile std::uint8_t*>(view)[0] = 0;
                ::munmap(view, 65536);
            }
            ::close(shm);
            std::uint32_t answer = 1;
            ::send(fd, &answer, sizeof answer, MSG_NOSIGNAL);
            ::close(fd);
        }
        ::close(listener_);
    }

    std::string shmName_;
    std::string request_;
    sockaddr_un address_{};
    int listener_ = -1;
    std::thread server_;
    std::atomic<bool> stop_{false};
};

}  // namespace zr::bench
