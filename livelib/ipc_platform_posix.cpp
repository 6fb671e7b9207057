// The IPC platform on POSIX systems, over the emulation described in posix_ipc_emulation.h.
// The block is never mapped into this process: the other side may cut it short at any time,
// and touching a mapped page past its new end ends the process with SIGBUS. It is written
// and read through its descriptor instead, where a short block is a short count.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "livelib/ipc_platform.h"
#include "livelib/ipc_records.h"
#include "livelib/posix_ipc_emulation.h"

namespace zr {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

class PosixIpcPlatform : public IpcPlatform {
public:
    WindowHandle findWindow(const std::string& className) override {
        std::string path = posixipc::socketPath(posixipc::runtimeFolder(false), className);
        if (!posixipc::socketAlive(path)) return 0;  // no stand-in, or a dead one
        auto found = std::find(windows_.begin(), windows_.end(), path);
        if (found == windows_.end()) found = windows_.insert(windows_.end(), path);
        return WindowHandle(found - windows_.begin()) + 1;
    }

    std::uint32_t registerMessage(const std::string& name) override {
        auto found = std::find(messages_.begin(), messages_.end(), name);
        if (found == messages_.end()) {
            if (messages_.size() >= 0x4000) return 0;
            found = messages_.insert(messages_.end(), name);
        }
        return 0xC000 + std::uint32_t(found - messages_.begin());
    }

    std::uint32_t processId() override { return std::uint32_t(::getpid()); }

    std::uint16_t addAtom(const std::string& name) override {
        std::uint16_t atom = posixipc::addAtom(posixipc::runtimeFolder(false), name);
        if (atom != 0) atoms_[atom] = name;
        return atom;
    }

    void deleteAtom(std::uint16_t atom) override {
        if (atoms_.erase(atom) != 0) posixipc::deleteAtom(posixipc::runtimeFolder(false), atom);
    }

    Mapping createMapping(const std::string& name, std::uint32_t size) override {
        std::string shmName = posixipc::sharedMemoryName(name);
        int fd = ::shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return {0, errno == EEXIST};
        if (::ftruncate(fd, off_t(size)) != 0) {
            ::close(fd);
            ::shm_unlink(shmName.c_str());
            return {};
        }
        MappingHandle handle = ++lastMapping_;
        mappings_[handle] = {fd, shmName, 0};
        return {handle, false};
    }

    // A view is the mapping's descriptor, bounded by the view's size.
    ViewHandle mapView(MappingHandle mapping, std::uint32_t size) override {
        auto found = mappings_.find(mapping);
        if (found == mappings_.end() || size == 0) return 0;
        found->second.viewSize = size;
        return ViewHandle(mapping);
    }

    void unmapView(ViewHandle view, std::uint32_t) override {
        auto found = mappings_.find(MappingHandle(view));
        if (found != mappings_.end()) found->second.viewSize = 0;
    }

    // A block already shorter than the range is not written: writing would only grow it again.
    bool writeView(ViewHandle view, std::uint32_t position, const void* bytes, std::uint32_t size) override {
        int fd = viewDescriptor(view, position, size);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size < off_t(position) + off_t(size)) return false;
        const auto* from = static_cast<const std::uint8_t*>(bytes);
        for (std::uint32_t done = 0; done < size;) {
            ssize_t n = ::pwrite(fd, from + done, size - done, off_t(position) + off_t(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += std::uint32_t(n);
        }
        return true;
    }

    bool readView(ViewHandle view, std::uint32_t position, void* bytes, std::uint32_t size) override {
        int fd = viewDescriptor(view, position, size);
        if (fd < 0) return false;
        auto* to = static_cast<std::uint8_t*>(bytes);
        for (std::uint32_t done = 0; done < size;) {
            ssize_t n = ::pread(fd, to + done, size - done, off_t(position) + off_t(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;  // 0: the block ends before the range does
            done += std::uint32_t(n);
        }
        return true;
    }

    void closeMapping(MappingHandle mapping) override {
        auto found = mappings_.find(mapping);
        if (found == mappings_.end()) return;
        ::close(found->second.fd);
        ::shm_unlink(found->second.name.c_str());  // the creator removes the name
        mappings_.erase(found);
    }

    bool sendMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam,
                     std::uint32_t timeoutMs, std::uint32_t& result) override {
        if (window == 0 || window > windows_.size()) return false;
        if (message < 0xC000 || message - 0xC000 >= messages_.size()) return false;
        posixipc::Request request;
        request.message = messages_[message - 0xC000];
        request.wParam = wParam;
        request.lParam = lParam;
        auto atom = atoms_.find(std::uint16_t(wParam));
        if (wParam <= 0xFFFF && atom != atoms_.end()) request.atomText = atom->second;

        // One connection per send: an answer that comes after the time-out goes nowhere.
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        bool answered = exchange(fd, windows_[window - 1], posixipc::encodeRequest(request),
                                 Clock::now() + std::chrono::milliseconds(timeoutMs), result);
        ::close(fd);
        return answered;
    }

    void sleepMs(std::uint64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    struct MappingEntry {
        int fd;
        std::string name;
        std::uint32_t viewSize = 0;  // 0: no view
    };

    // The descriptor behind a view when the range lies within the view; else -1.
    int viewDescriptor(ViewHandle view, std::uint32_t position, std::uint32_t size) const {
        auto found = mappings_.find(MappingHandle(view));
        if (found == mappings_.end() || std::uint64_t(position) + size > found->second.viewSize) return -1;
        return found->second.fd;
    }

    static bool exchange(int fd, const std::string& path, const std::string& request,
                         Clock::time_point deadline, std::uint32_t& result) {
        int left = std::max(remainingMs(deadline), 1);  // 0 would mean no time-out at all
        timeval wait{left / 1000, (left % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);  // bounds connect and send
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return false;

        std::uint8_t answer[4];
        std::size_t got = 0;
        while (got < sizeof answer) {
            pollfd ready{fd, POLLIN, 0};
            int waited = ::poll(&ready, 1, remainingMs(deadline));
            if (waited < 0 && errno == EINTR) continue;
            if (waited <= 0) return false;  // timed out
            ssize_t n = ::recv(fd, answer + got, sizeof answer - got, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += std::size_t(n);
        }
        result = ipc::loadU32(answer);
        return true;
    }

    std::vector<std::string> windows_;   // socket paths; a handle is the index + 1
    std::vector<std::string> messages_;  // registered names; an id is 0xC000 + the index
    std::map<std::uint16_t, std::string> atoms_;
    std::map<MappingHandle, MappingEntry> mappings_;
    MappingHandle lastMapping_ = 0;
};

}  // namespace

std::unique_ptr<IpcPlatform> makeSystemIpcPlatform() { return std::make_unique<PosixIpcPlatform>(); }

}  // namespace zr
