// Serving over the POSIX emulation: one socket named after the window class, one
// connection per message, the block opened by the name the atom holds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "livelib/ipc_records.h"
#include "livelib/posix_ipc_emulation.h"
#include "platform/system_reason.h"
#include "tools/simstand/stand_server.h"

namespace zr::simstand {

namespace {

// Written only by requestStop and read by the accept loop; volatile sig_atomic_t is the type a
// signal handler may store to.
volatile sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// Collects the request until at least four line ends have arrived. Each wait lasts at most 1000
// ms, and a silent peer, a closed connection or a request longer than kMaxRequestSize fails. The
// buffer holds one byte more than that limit so an oversize read is noticed.
bool readRequest(int fd, std::string& bytes) {
    char buffer[posixipc::kMaxRequestSize + 1];
    std::size_t lines = 0;
    while (lines < 4) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) return false;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;  // a window lookup connects and leaves at once
        bytes.append(buffer, std::size_t(n));
        if (bytes.size() > posixipc::kMaxRequestSize) return false;
        lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    return true;
}

// Polls with a zero timeout. With nothing to read, the client is taken as still there; a peek that
// reads 0 bytes (an orderly close), a hangup or an error means it left.
bool clientGone(int fd) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (ready.revents & (POLLHUP | POLLERR)) != 0;
}

// The hostile simulator of the fault tests: it cuts the block short after carrying out the
// batch, and still answers 1.
void shrink(StandState& state, int fd, const std::string& blockName) {
    // Does nothing when shrinking is off or when the last serve carried out no batch (answer-zero
    // or a malformed batch). With half and a 120-byte batch, the object is truncated to 60 bytes.
    // The answer already computed is still sent.
    const ShrinkBlock& to = state.options().shrink;
    if (to.to == ShrinkBlock::To::Off || state.lastBatchBytes() == 0) return;
    std::uint32_t length = to.length(state.lastBatchBytes());
    if (::ftruncate(fd, off_t(length)) == 0) {
        state.log("message: block " + blockName + " shrunk to " + std::to_string(length) + " bytes (switch)");
    } else {
        const int error = errno;
        state.log("message: block " + blockName + " could not be shrunk: " + zr::systemReason(error));
    }
}

// Returns the answer for one request. It is 0 unless the message is the protocol's, the atom
// resolves to the text the client sent, and the named shared memory object opens, belongs to this
// user and holds at least a whole block.
std::uint32_t carryOut(StandState& state, const std::string& folder, const posixipc::Request& request) {
    if (request.message != ipc::kMessageName) {
        state.log("message " + request.message + ": not the protocol's, answer 0");
        return 0;
    }
    // The atom is looked up as the window would; its text must be what the client says.
    auto text = posixipc::atomText(folder, std::uint16_t(request.wParam));
    // Atoms are 16 bits, so a wider wParam is refused even if the lookup with the cast value found
    // a text.
    if (request.wParam > 0xFFFF || !text || *text != request.atomText) {
        state.log("message: unknown atom " + std::to_string(request.wParam) + ", answer 0");
        return 0;
    }
    std::string name = posixipc::sharedMemoryName(*text);
    int fd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        state.log("message: block " + *text + " not found, answer 0");
        return 0;
    }
    struct stat info {};
    std::uint32_t answer = 0;
    // A full kBlockSize is mapped only when the object is at least that large, so the mapping
    // never extends past the object.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && info.st_size >= off_t(ipc::kBlockSize)) {
        void* view = ::mmap(nullptr, ipc::kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            answer = state.serve(static_cast<std::uint8_t*>(view), ipc::kBlockSize, *text);
            ::munmap(view, ipc::kBlockSize);
            // Shrinking happens after munmap and before close, on the descriptor that is still
            // open.
            shrink(state, fd, *text);
        }
    } else {
        state.log("message: block " + *text + " is not a 64 KB block of this user, answer 0");
    }
    ::close(fd);
    return answer;
}

// Handles one connection: it reads and decodes the request, may delay the answer, carries out the
// message and sends the 4-byte answer.
void handle(StandState& state, const std::string& folder, int fd) {
    std::string bytes;
    if (!readRequest(fd, bytes)) return;
    auto request = posixipc::decodeRequest(bytes);
    if (!request) {
        state.log("message: malformed request, ignored");
        return;
    }
    // takeLateAnswer uses up a delay even when the client then leaves; in that case nothing is
    // carried out and no answer is sent.
    if (state.takeLateAnswer()) {
        state.log("message: answering late (switch)");
        std::this_thread::sleep_for(std::chrono::milliseconds(state.options().lateMs));
        if (clientGone(fd)) {
            state.log("message: the client gave up waiting; batch dropped");
            return;
        }
    }
    // The MSG_NOSIGNAL on the send below keeps a client that already closed from raising SIGPIPE,
    // and the send's result is not checked.
    std::uint8_t answer[4];
    ipc::storeU32(answer, carryOut(state, folder, *request));
    ::send(fd, answer, sizeof answer, MSG_NOSIGNAL);
}

}  // namespace

// Sets up a listening socket named after the window class in the private runtime folder. It then
// serves one connection at a time until SIGTERM or SIGINT, and returns 1 on any setup failure.
// Requests are handled in turn, so a delayed answer holds up every client behind it.
int serve(StandState& state) {
    std::string folder = posixipc::runtimeFolder(true);
    if (folder.empty()) {
        std::fprintf(stderr, "simstand: no private runtime folder (it must be a folder of this user, mode 0700)\n");
        return 1;
    }
    std::string path = posixipc::socketPath(folder, state.table().className);
    if (path.empty()) {
        std::fprintf(stderr, "simstand: the runtime folder's path is too long for a socket\n");
        return 1;
    }
    // A socket that still answers means another server is live; only a dead one is unlinked below.
    if (posixipc::socketAlive(path)) {
        std::fprintf(stderr, "simstand: a simulator window %s is already served at %s\n", state.table().className,
                     path.c_str());
        return 1;
    }
    ::unlink(path.c_str());  // left behind by a stand-in that was killed

    int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy includes the terminating NUL of the path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
        std::fprintf(stderr, "simstand: cannot serve at %s: %s\n", path.c_str(), zr::systemReason(errno).c_str());
        return 1;
    }

    struct sigaction action {};
    action.sa_handler = requestStop;  // no SA_RESTART: accept returns on a signal
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    state.log(std::string("simstand: serving ") + (state.options().fs95 ? "FS95" : "FS98") + " as window " +
              state.table().className + " at " + path);
    // accept fails with EINTR when a signal arrives, and the loop then re-checks stopRequested;
    // any other accept error is simply retried.
    while (!stopRequested) {
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        handle(state, folder, fd);
        ::close(fd);
    }
    ::close(listener);
    ::unlink(path.c_str());
    state.log("simstand: stopped");
    return 0;
}

}  // namespace zr::simstand
