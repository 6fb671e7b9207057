/*
 * Stands in for windows, global atoms and messages with files and Unix sockets under one private
 * runtime folder. runtimeFolder yields that folder, and every other call takes it and refuses to
 * work when it is empty. A window class becomes a socket path that is probed without blocking, and
 * an atom becomes a small file claimed by exclusive creation, numbered from 0xC000 up. A request
 * travels as four newline-ended lines: message, wParam, lParam and atom text.
 */
#include "livelib/posix_ipc_emulation.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zr::posixipc {

namespace {

// lstat rather than stat, so a symbolic link placed at the path fails the folder test; the group
// and other permission bits must all be clear.
bool privateFolder(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Only ASCII letters, digits and underscore are allowed, so a class name can never add a slash or
// a dot-dot to the socket path.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string atomPath(const std::string& folder, std::uint16_t atom) {
    char name[8];
    std::snprintf(name, sizeof name, "%04X", unsigned(atom));
    return folder + "/atoms/" + name;
}

constexpr std::uint16_t kFirstAtom = 0xC000;
// 0xC000 plus the last index, 0x3FFF, is 0xFFFF, so every atom number fits in 16 bits.
constexpr unsigned kAtomCount = 0x4000;

// The whole text must be decimal digits within range: "12x", "-1" and values above 4294967295 are
// all refused.
bool parseNumber(std::string_view text, std::uint32_t& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string runtimeFolder(bool create) {
    std::string path;
    // An unset or relative XDG_RUNTIME_DIR falls back to a per-user folder in /tmp.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        path = std::string(runtime) + "/zirrak-ipc";
    else
        path = "/tmp/zirrak-ipc-" + std::to_string(::geteuid());
    // mkdir errors, such as a folder that already exists, are ignored; the privacy check below
    // decides either way.
    if (create) {
        ::mkdir(path.c_str(), 0700);
        ::mkdir((path + "/atoms").c_str(), 0700);
    }
    return privateFolder(path) ? path : std::string();
}

std::string socketPath(const std::string& folder, const std::string& className) {
    if (folder.empty() || !plainName(className)) return {};
    std::string path = folder + "/" + className;
    // The path and its terminating NUL must both fit in sun_path, which is why a path of equal
    // length is also refused.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return {};
    return path;
}

bool socketAlive(const std::string& path) {
    if (path.empty()) return false;
    // Without blocking: a stand-in that has stopped taking connections fills its queue, and
    // a blocking connect would then wait for it for good. A full queue still means a stand-in
    // is there (as a window of a hung program is still found); its sends then time out.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // On a non-blocking Unix socket a full backlog gives EAGAIN; a refused or missing socket gives
    // another error and counts as dead.
    bool alive = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                 errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return alive;
}

std::uint16_t addAtom(const std::string& folder, const std::string& text) {
    if (folder.empty() || text.empty() || text.size() > 255) return 0;
    ::mkdir((folder + "/atoms").c_str(), 0700);
    // Start at a number drawn from the text so that clients rarely meet.
    unsigned start = 0;
    // A string hash with unsigned wraparound; for example, text "A" gives 65, so the search begins
    // at 0xC041.
    for (unsigned char c : text) start = start * 31 + c;
    for (unsigned i = 0; i < kAtomCount; ++i) {
        auto atom = std::uint16_t(kFirstAtom + (start + i) % kAtomCount);
        std::string path = atomPath(folder, atom);
        // O_EXCL makes the claim atomic, so two clients probing the same number cannot both own
        // it.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return 0;
        }
        // A short write removes the file, so no atom is left holding partial text.
        bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        if (!written) {
            ::unlink(path.c_str());
            return 0;
        }
        return atom;
    }
    // All 16384 numbers are taken; 0 doubles as the failure value, since it is below kFirstAtom.
    return 0;
}

void deleteAtom(const std::string& folder, std::uint16_t atom) {
    if (folder.empty() || atom < kFirstAtom) return;
    ::unlink(atomPath(folder, atom).c_str());
}

std::optional<std::string> atomText(const std::string& folder, std::uint16_t atom) {
    if (folder.empty() || atom < kFirstAtom) return std::nullopt;
    int fd = ::open(atomPath(folder, atom).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    // Accepts only the 1 to 255 bytes that addAtom allows, in a regular file owned by this user;
    // anything else reads as no atom.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_size > 0 && info.st_size <= 255) {
        std::string bytes(std::size_t(info.st_size), '\0');
        if (::read(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())) text = bytes;
    }
    ::close(fd);
    return text;
}

std::string sharedMemoryName(const std::string& blockName) { return "/" + blockName; }

// For example, message M, wParam 3, lParam 0 and atom text A encode as "M\n3\n0\nA\n".
std::string encodeRequest(const Request& request) {
    return request.message + "\n" + std::to_string(request.wParam) + "\n" + std::to_string(request.lParam) +
           "\n" + request.atomText + "\n";
}

// Every line must end in a newline, so trailing bytes without one, or any line count other than
// four, fail; empty lines are accepted.
std::optional<Request> decodeRequest(std::string_view bytes) {
    if (bytes.size() > kMaxRequestSize) return std::nullopt;
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    if (lines.size() != 4) return std::nullopt;
    Request request;
    request.message = std::string(lines[0]);
    request.atomText = std::string(lines[3]);
    if (!parseNumber(lines[1], request.wParam) || !parseNumber(lines[2], request.lParam)) return std::nullopt;
    return request;
}

}  // namespace zr::posixipc
