#include "platform/atomicwrite.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <set>
#include <string>

#include "platform/binaryfile.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

TEST(AtomicWrite, WritesThroughSymbolicLinks)
{
    struct Case {
        const char* why;
        const char* link;    // what zirrak26.cfg links to, from the program folder
        const char* target;  // the file that must receive the contents
    } cases[] = {
        {"relative link", "../settings/real.cfg", "settings/real.cfg"},
        {"chain of links", "second.cfg", "settings/real.cfg"},
        {"link to a file not there yet", "../settings/new.cfg", "settings/new.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder dir;
        fs::create_directories(dir.path() / "program");
        dir.file("settings/real.cfg", "old");
        fs::create_symlink("../settings/real.cfg", dir.path() / "program" / "second.cfg");
        const fs::path cfg = dir.path() / "program" / "zirrak26.cfg";
        fs::create_symlink(c.link, cfg);

        writeFileAtomically(cfg, "new\r\n");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(cfg)));
        EXPECT_EQ(fs::read_symlink(cfg), c.link);
        EXPECT_EQ(dir.read(c.target), "new\r\n");
        EXPECT_EQ(readFile(cfg), "new\r\n");
    }

    // An absolute link, and a loop that names no file.
    TempFolder dir;
    const fs::path real = dir.file("real.cfg", "old");
    fs::create_symlink(real, dir.path() / "abs.cfg");
    writeFileAtomically(dir.path() / "abs.cfg", "new");
    EXPECT_EQ(dir.read("real.cfg"), "new");
    fs::create_symlink("loop2.cfg", dir.path() / "loop1.cfg");
    fs::create_symlink("loop1.cfg", dir.path() / "loop2.cfg");
    EXPECT_THROW(writeFileAtomically(dir.path() / "loop1.cfg", "x"), FileError);
}

TEST(AtomicWrite, AReadOnlyFileIsNotWritten)
{
    TempFolder dir;
    const fs::path f = dir.file("zirrak26.cfg", "kept");
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THROW(writeFileAtomically(f, "lost"), FileError);
    EXPECT_EQ(dir.read("zirrak26.cfg"), "kept");
    EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"zirrak26.cfg"});

    // Through a link as well.
    fs::create_symlink("zirrak26.cfg", dir.path() / "link.cfg");
    EXPECT_THROW(writeFileAtomically(dir.path() / "link.cfg", "lost"), FileError);
    EXPECT_EQ(dir.read("zirrak26.cfg"), "kept");
}

// Decided by the permission bits, so that the super-user gets the answer a user gets.
TEST(AtomicWrite, WritePermissionFollowsThePermissionBits)
{
    using P = fs::perms;
    struct Case {
        const char* name;
        bool folder;
        P mode;
        bool permitted;
    } cases[] = {
        {"file 644", false, P::owner_read | P::owner_write | P::group_read | P::others_read, true},
        {"file 444", false, P::owner_read | P::group_read | P::others_read, false},
        {"file 000", false, P::none, false},
        {"folder 755", true, P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec, true},
        {"folder 555", true, P::owner_read | P::owner_exec | P::group_read | P::group_exec | P::others_read | P::others_exec,
         false},
        {"folder 666", true, P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read |
                                 P::others_write, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path p = c.folder ? dir.path() / "folder" : dir.file("file", "x");
        if (c.folder)
            fs::create_directory(p);
        fs::permissions(p, c.mode);
        EXPECT_EQ(writePermitted(p), c.permitted);
        fs::create_symlink(p, dir.path() / "link");
        EXPECT_EQ(writePermitted(dir.path() / "link"), c.permitted);
        fs::permissions(p, P::owner_all);
    }
    TempFolder dir;
    EXPECT_FALSE(writePermitted(dir.path() / "missing"));
}

// A failed write says why, in the system's words: here a file size limit that the new
// contents pass.
TEST(AtomicWrite, AFailedWriteCarriesTheSystemsReasonAndLeavesTheFileWhole)
{
    TempFolder dir;
    const fs::path f = dir.file("zirrak26.cfg", "kept");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeFileAtomically(f, std::string(64, 'x'));
        } catch (const FileError& e) {
            ::_exit(e.reason() == std::errc::file_too_large ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure, 2: another reason";
    EXPECT_EQ(dir.read("zirrak26.cfg"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"zirrak26.cfg"});
}

TEST(AtomicWrite, TheNextSaveRemovesTheTemporaryFilesAnInterruptedSaveLeft)
{
    TempFolder dir;
    const fs::path f = dir.file("zirrak26.cfg", "old");
    // Left by interrupted saves of this file: removed.
    dir.file(".zirrak26.cfg.a1B2c3", "half");
    dir.file(".zirrak26.cfg.XXXXXX", "");
    // Not ours: another pattern, another name, a folder, a link.
    const std::set<std::string> files{".zirrak26.cfg.bak", ".zirrak26.cfg.a1B2c3d", ".zirrak26.cfg.a1B2c",
                                      ".other.cfg.a1B2c3", "zirrak26.cfg.a1B2c3"};
    for (const std::string& name : files)
        dir.file(name, "someone else's");
    fs::create_directory(dir.path() / ".zirrak26.cfg.dir123");
    fs::create_symlink("zirrak26.cfg", dir.path() / ".zirrak26.cfg.link12");
    // The temporary file of a save still running holds its lock: it stays.
    const fs::path held = dir.file(".zirrak26.cfg.held12", "running");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    writeFileAtomically(f, "new");
    ::close(fd);
    std::set<std::string> expected = files;
    expected.insert({"zirrak26.cfg", ".zirrak26.cfg.dir123", ".zirrak26.cfg.link12", ".zirrak26.cfg.held12"});
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(dir.read("zirrak26.cfg"), "new");
}

TEST(AtomicWrite, TemporaryNamesFollowOnePattern)
{
    EXPECT_TRUE(isTemporaryName(".zirrak26.cfg.Ab3xZ9", "zirrak26.cfg"));
    EXPECT_FALSE(isTemporaryName(".zirrak26.cfg.Ab3xZ", "zirrak26.cfg"));
    EXPECT_FALSE(isTemporaryName(".zirrak26.cfg.Ab3-Z9", "zirrak26.cfg"));
    EXPECT_FALSE(isTemporaryName(".zirrak26.cfgXAb3xZ9", "zirrak26.cfg"));
    EXPECT_FALSE(isTemporaryName(".fltsim98.cfg.Ab3xZ9", "zirrak26.cfg"));
}

}  // namespace
}  // namespace zr
