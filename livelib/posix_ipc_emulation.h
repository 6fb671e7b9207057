// How the Windows facilities of the IPC protocol are stood in for on POSIX systems, shared
// by the library and the stand-in simulator:
// - a window class is a Unix socket named after the class in a private (0700) folder;
//   a window exists while something listens there, even when it takes no connections;
// - a global atom is a file in that folder's "atoms" subfolder, named by its number and
//   holding its text;
// - a named block is POSIX shared memory "/<name>", created exclusively (0600) by the
//   client, which also unlinks it;
// - a send is one connection: the request names the registered message, the atom's number
//   and text; the answer is the 32-bit result, little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr::posixipc {

// $XDG_RUNTIME_DIR/zirrak-ipc, or /tmp/zirrak-ipc-<uid> without it. Empty when the folder
// is missing (and create is false) or is not a folder of this user closed to others.
std::string runtimeFolder(bool create);

// Empty when the class name is not a plain name or the path would not fit a socket address.
std::string socketPath(const std::string& folder, const std::string& className);
// True when a server listens at path, also one whose queue of connections is full. Never
// waits for the server.
bool socketAlive(const std::string& path);

std::uint16_t addAtom(const std::string& folder, const std::string& text);
void deleteAtom(const std::string& folder, std::uint16_t atom);
std::optional<std::string> atomText(const std::string& folder, std::uint16_t atom);

std::string sharedMemoryName(const std::string& blockName);

struct Request {
    std::string message;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
    std::string atomText;
};
inline constexpr std::size_t kMaxRequestSize = 512;
std::string encodeRequest(const Request& request);
std::optional<Request> decodeRequest(std::string_view bytes);

}  // namespace zr::posixipc
