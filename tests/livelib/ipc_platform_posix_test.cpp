// The POSIX IPC platform's block, as the other side may leave it: cut short at any time.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "livelib/ipc_platform.h"
#include "livelib/posix_ipc_emulation.h"

namespace zr {
namespace {

constexpr std::uint32_t kBlock = 256;
constexpr std::uint8_t kSentinel = 0xA5;  // what the other side left in the block
constexpr std::uint8_t kWritten = 0x5A;   // what the client writes
constexpr std::uint32_t kPosition = 100;
constexpr std::uint32_t kSize = 64;  // the range 100..163

off_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

std::vector<std::uint8_t> contentsOf(int fd) {
    std::vector<std::uint8_t> bytes(std::size_t(std::max<off_t>(sizeOf(fd), 0)));
    if (!bytes.empty() && ::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) bytes.clear();
    return bytes;
}

// The other side cuts the block to `cut` bytes after a batch; the client's next write into
// the range (a record head, an end record) must neither write a byte of it nor grow the block
// back: a block that grows again under the other side's feet invites it to read a batch that
// was never written whole. A read of the range fails as well, and leaves the block as it is.
TEST(PosixIpcPlatform, ABlockCutShortIsNeverWrittenOrGrownAgain) {
    struct Case {
        const char* why;
        std::uint32_t cut;
        bool written;
    };
    const Case cases[] = {
        {"the block is whole: the write goes in", kBlock, true},
        {"cut right after the range: the write goes in", kPosition + kSize, true},
        {"cut one byte short of the range's end", kPosition + kSize - 1, false},
        {"cut inside the range", kPosition + kSize / 2, false},
        {"cut where the range starts", kPosition, false},
        {"cut to nothing", 0, false},
    };
    const std::vector<std::uint8_t> bytes(kSize, kWritten);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto platform = makeSystemIpcPlatform();
        const std::string name = "ZirrakTest:CutShort:" + std::to_string(::getpid()) + ":" + std::to_string(++n);
        IpcPlatform::Mapping mapping = platform->createMapping(name, kBlock);
        ASSERT_NE(mapping.handle, 0u);
        ViewHandle view = platform->mapView(mapping.handle, kBlock);
        ASSERT_NE(view, 0u);

        // The other side, through a descriptor of its own.
        int peer = ::shm_open(posixipc::sharedMemoryName(name).c_str(), O_RDWR | O_CLOEXEC, 0);
        ASSERT_GE(peer, 0);
        const std::vector<std::uint8_t> sentinel(kBlock, kSentinel);
        ASSERT_EQ(::pwrite(peer, sentinel.data(), kBlock, 0), ssize_t(kBlock));
        ASSERT_EQ(::ftruncate(peer, off_t(c.cut)), 0);

        EXPECT_EQ(platform->writeView(view, kPosition, bytes.data(), kSize), c.written);
        std::vector<std::uint8_t> read(kSize);
        EXPECT_EQ(platform->readView(view, kPosition, read.data(), kSize), c.written);
        EXPECT_EQ(platform->writeView(view, kPosition, bytes.data(), kSize), c.written);  // nor on a later try

        EXPECT_EQ(sizeOf(peer), off_t(c.cut));
        std::vector<std::uint8_t> expected(sentinel.begin(), sentinel.begin() + c.cut);
        if (c.written) {
            std::fill(expected.begin() + kPosition, expected.begin() + kPosition + kSize, kWritten);
            EXPECT_EQ(read, bytes);
        }
        EXPECT_EQ(contentsOf(peer), expected);

        ::close(peer);
        platform->unmapView(view, kBlock);
        platform->closeMapping(mapping.handle);
    }
}

}  // namespace
}  // namespace zr
#endif
