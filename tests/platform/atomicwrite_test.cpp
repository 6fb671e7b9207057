#include "platform/atomicwrite.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <set>
#include <string>

#include "platform/binaryfile.h"
#include "platform/system_reason.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scoped_environment.h"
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

// The two ways a file is replaced: its whole new contents written beside it and renamed over
// it, or a new file the caller made beside it first put in its place (as the setup program
// does); the second leaves its new file ".new" in place when it fails.
struct Replace {
    const char* name;
    std::function<void(const fs::path&, const std::string&)> run;
    std::set<std::string> leftWhenFailed;
};
const Replace replaces[] = {
    {"writeFileAtomically", [](const fs::path& f, const std::string& c) { writeFileAtomically(f, c); }, {}},
    {"replaceFileWith",
     [](const fs::path& f, const std::string& c) {
         const fs::path made = f.parent_path() / ".new";
         writeFile(made, c);
         replaceFileWith(made, f);
     },
     {".new"}},
};

std::string owner(uid_t uid, gid_t gid, const char* mode)
{
    return std::to_string(uid) + ":" + std::to_string(gid) + " " + mode;
}

TEST(AtomicWrite, AReplacedFileKeepsItsOwnerGroupAndPermissions)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand a file to another user";
    struct Case {
        const char* name;
        uid_t uid;
        gid_t gid;
        mode_t mode;
        const char* shown;
    } cases[] = {
        {"another user's file", otherUser, otherGroup, 0640, "640"},
        {"our own file in another group", 0, otherGroup, 0664, "664"},
        {"a shared file with the set-group-ID bit", otherUser, 4321, 02775, "2775"},
    };
    for (const Replace& replace : replaces) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(replace.name) + ": " + c.name);
            TempFolder dir;
            const fs::path f = dir.file("zirrak26.cfg", "old");
            ASSERT_EQ(::lchown(f.c_str(), c.uid, c.gid), 0);
            ASSERT_EQ(::chmod(f.c_str(), c.mode), 0);
            replace.run(f, "new");
            EXPECT_EQ(readFile(f), "new");
            EXPECT_EQ(ownerAndMode(f), owner(c.uid, c.gid, c.shown));
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"zirrak26.cfg"});
        }
    }
}

// A rename would leave the other link with the old contents; the file is written in place.
TEST(AtomicWrite, AFileWithASecondHardLinkIsWrittenInPlaceSoThatBothLinksSeeTheNewContents)
{
    for (const Replace& replace : replaces) {
        for (const std::string contents : {"the new contents, longer than the old", "short"}) {
            SCOPED_TRACE(std::string(replace.name) + ": " + contents);
            TempFolder dir;
            const fs::path f = dir.file("regen1.pat", "the old contents");
            const fs::path other = dir.path() / "backup.pat";
            fs::create_hard_link(f, other);
            ::chmod(f.c_str(), 0640);
            struct stat before {};
            ASSERT_EQ(::stat(f.c_str(), &before), 0);
            replace.run(f, contents);
            struct stat after {};
            ASSERT_EQ(::stat(f.c_str(), &after), 0);
            EXPECT_EQ(readFile(f), contents);
            EXPECT_EQ(readFile(other), contents);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_nlink, 2u);
            EXPECT_EQ(after.st_mode & 07777, 0640u);
            EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"regen1.pat", "backup.pat"}));
        }
    }
}

TEST(AtomicWrite, RootMakesNewFilesAndFoldersInAnotherUsersFolderTheirs)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can hand a file to another user";
    TempFolder dir;
    const fs::path users = dir.path() / "user";
    fs::create_directory(users);
    ASSERT_EQ(::lchown(users.c_str(), otherUser, otherGroup), 0);
    writeFileAtomically(users / "hi.lfe", "help");
    makeFolder(users / "snow");
    EXPECT_EQ(ownerAndMode(users / "hi.lfe"), owner(otherUser, otherGroup, "644"));
    EXPECT_EQ(ownerAndMode(users / "snow").substr(0, 10), owner(otherUser, otherGroup, ""));
    // In a folder of root's own they stay root's.
    writeFileAtomically(dir.path() / "ours.txt", "ours");
    makeFolder(dir.path() / "ours");
    EXPECT_EQ(ownerAndMode(dir.path() / "ours.txt"), owner(0, 0, "644"));
    EXPECT_EQ(ownerAndMode(dir.path() / "ours").substr(0, 4), owner(0, 0, ""));
    EXPECT_THROW(makeFolder(dir.path() / "ours"), FileError);
}

// A user who may write another user's file by its permission bits could rename a new file
// over it, but the new file would be the writer's: the file is refused and left as it is. A
// file with a second link is written in place and stays its owner's.
TEST(AtomicWrite, AnotherUsersFileIsRefusedRatherThanTakenFromThem)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's files";
    TempFolder dir;
    ::chmod(dir.path().c_str(), 0777);
    const fs::path theirs = dir.file("zirrak26.cfg", "theirs");
    const fs::path linked = dir.file("linked.cfg", "theirs");
    fs::create_hard_link(linked, dir.path() / "link.cfg");
    for (const fs::path& f : {theirs, linked}) {
        ASSERT_EQ(::lchown(f.c_str(), 4321, 4321), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
    }
    const int result = runAsUser(otherUser, otherGroup, [&] {
        if (ownerKeepable(theirs) || !ownerKeepable(linked) || !ownerKeepable(dir.path() / "new.cfg"))
            return 1;
        try {
            writeFileAtomically(theirs, "ours");
            return 2;
        } catch (const OwnerNotKept& e) {
            if (e.reason() != std::errc::operation_not_permitted)
                return 3;
        }
        try {
            writeFileAtomically(linked, "ours");
        } catch (const FileError&) {
            return 4;
        }
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: ownerKeepable, 2: written, 3: another reason, 4: the linked file not written";
    EXPECT_EQ(readFile(theirs), "theirs");
    EXPECT_EQ(ownerAndMode(theirs), owner(4321, 4321, "666"));
    EXPECT_EQ(readFile(linked), "ours");
    EXPECT_EQ(ownerAndMode(linked), owner(4321, 4321, "666"));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"zirrak26.cfg", "linked.cfg", "link.cfg"}));
}

// The system refuses to set the owner (a file system that keeps its own) or the permissions:
// the replace fails, and the file stays as it was, with its owner and permissions.
TEST(AtomicWrite, AFailureToGiveTheOwnerOrThePermissionsFailsTheReplaceAndLeavesTheFile)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's file";
    struct Case {
        const char* name;
        std::vector<long> calls;
        const char* said;
    } cases[] = {
        {"the owner cannot be given", {SYS_fchown, SYS_fchownat}, "owner not kept: Operation not permitted"},
        {"the permissions cannot be set", {SYS_fchmod, SYS_fchmodat}, "failed: Operation not permitted"},
    };
    for (const Replace& replace : replaces) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(replace.name) + ": " + c.name);
            TempFolder dir;
            const fs::path f = dir.file("zirrak26.cfg", "old");
            ASSERT_EQ(::lchown(f.c_str(), otherUser, otherGroup), 0);
            ASSERT_EQ(::chmod(f.c_str(), 0640), 0);  // not what a new file gets
            const FailedCallRun run = runWithFailingCall(
                [&] {
                    try {
                        replace.run(f, "new");
                        return std::string("replaced");
                    } catch (const OwnerNotKept& e) {
                        return "owner not kept: " + systemReason(e.reason());
                    } catch (const FileError& e) {
                        return "failed: " + systemReason(e.reason());
                    }
                },
                c.calls, 1, EPERM);
            EXPECT_TRUE(run.failed);
            EXPECT_EQ(run.result, c.said);
            EXPECT_EQ(readFile(f), "old");
            EXPECT_EQ(ownerAndMode(f), owner(otherUser, otherGroup, "640"));
            std::set<std::string> names{"zirrak26.cfg"};
            names.insert(replace.leftWhenFailed.begin(), replace.leftWhenFailed.end());
            EXPECT_EQ(namesIn(dir.path()), names);
        }
    }
}

// The new file is flushed before it takes the target's place: a flush that fails leaves the
// target as it was, and nothing beside it.
TEST(AtomicWrite, AFailedFlushOfTheNewFileIsFoundBeforeTheRename)
{
    for (const Replace& replace : replaces) {
        SCOPED_TRACE(replace.name);
        TempFolder dir;
        const fs::path f = dir.file("zirrak26.cfg", "old");
        const FailedCallRun run = runWithFailingCall(
            [&] {
                try {
                    replace.run(f, "new");
                    return std::string("replaced");
                } catch (const FileError& e) {
                    return "failed: " + failureReason(e);
                }
            },
            {SYS_fsync, SYS_fdatasync}, 1, EIO);
        EXPECT_TRUE(run.failed);
        EXPECT_EQ(run.result, "failed: Input/output error");
        EXPECT_EQ(readFile(f), "old");
        std::set<std::string> names{"zirrak26.cfg"};
        names.insert(replace.leftWhenFailed.begin(), replace.leftWhenFailed.end());
        EXPECT_EQ(namesIn(dir.path()), names);
    }
}

// Written in place, a file with a second hard link whose write fails part way gets its old
// bytes back, seen through both names, and the failure says why; a disk without room for the
// new contents stops it before a byte changes.
TEST(AtomicWrite, AFailedInPlaceWritePutsTheOldBytesBackThroughBothNames)
{
    struct Case {
        const char* name;
        std::vector<long> calls;
        int error;
        std::string contents;
        const char* said;
    } cases[] = {
        {"the flush after the new bytes", {SYS_fsync, SYS_fdatasync}, EIO, "the new contents, longer than the old",
         "Input/output error"},
        {"the cut to a shorter length", {SYS_ftruncate}, EIO, "short", "Input/output error"},
        {"no room for the longer contents", {SYS_fallocate}, ENOSPC, "the new contents, longer", "the disk is full"},
    };
    for (const Replace& replace : replaces) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(replace.name) + ": " + c.name);
            TempFolder dir;
            const fs::path f = dir.file("regen1.pat", "the old contents");
            const fs::path other = dir.path() / "backup.pat";
            fs::create_hard_link(f, other);
            struct stat before {};
            ASSERT_EQ(::stat(f.c_str(), &before), 0);
            const FailedCallRun run = runWithFailingCall(
                [&] {
                    try {
                        replace.run(f, c.contents);
                        return std::string("replaced");
                    } catch (const FileError& e) {
                        return "failed: " + failureReason(e);
                    }
                },
                c.calls, 1, c.error);
            EXPECT_TRUE(run.failed);
            EXPECT_EQ(run.result, std::string("failed: ") + c.said);
            EXPECT_EQ(readFile(f), "the old contents");
            EXPECT_EQ(readFile(other), "the old contents");
            struct stat after {};
            ASSERT_EQ(::stat(f.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            std::set<std::string> names{"regen1.pat", "backup.pat"};
            names.insert(replace.leftWhenFailed.begin(), replace.leftWhenFailed.end());
            EXPECT_EQ(namesIn(dir.path()), names);
        }
    }
}

// A user's own file in a group the user is not in (as sudo and copies leave it): no new file
// of the user's may be given that group, so the file is written in place and keeps its owner,
// group and permissions.
TEST(AtomicWrite, AUsersOwnFileOfAGroupTheUserIsNotInIsWrittenInPlaceAndKeepsItsGroup)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to give a user's file a group the user is not in";
    for (const Replace& replace : replaces) {
        SCOPED_TRACE(replace.name);
        TempFolder dir;
        ASSERT_EQ(::lchown(dir.path().c_str(), otherUser, otherGroup), 0);
        const fs::path f = dir.file("zirrak26.cfg", "the user's old settings");
        ASSERT_EQ(::lchown(f.c_str(), otherUser, 0), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
        struct stat before {};
        ASSERT_EQ(::stat(f.c_str(), &before), 0);
        const int result = runAsUser(otherUser, otherGroup, [&] {
            if (!ownerKeepable(f))
                return 1;
            try {
                replace.run(f, "new");
            } catch (const FileError&) {
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(result, 0) << "1: ownerKeepable, 2: refused";
        EXPECT_EQ(readFile(f), "new");
        EXPECT_EQ(ownerAndMode(f), owner(otherUser, 0, "664"));
        struct stat after {};
        ASSERT_EQ(::stat(f.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"zirrak26.cfg"});
    }
}

// Each refusal says its own reason: another user's file for a user who is not root, an owner
// that the system would not give even to root, a full disk.
TEST(AtomicWrite, AFailureSaysItsTrueReason)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's file";
    auto attempt = [](const Replace& replace, const fs::path& f) {
        try {
            replace.run(f, "new");
            return std::string("replaced");
        } catch (const OwnerNotKept& e) {
            return std::string(e.cause() == OwnerNotKept::Cause::AnotherOwner ? "another owner: " : "not given: ") +
                   failureReason(e);
        } catch (const FileError& e) {
            return "failed: " + failureReason(e);
        }
    };
    for (const Replace& replace : replaces) {
        SCOPED_TRACE(replace.name);
        TempFolder dir;
        ::chmod(dir.path().c_str(), 0777);
        const fs::path f = dir.file("zirrak26.cfg", "old");
        ASSERT_EQ(::lchown(f.c_str(), 4321, 4321), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        const int refused = runAsUser(otherUser, otherGroup, [&] {
            return attempt(replace, f) == std::string("another owner: ") + ownerNotKeptReason ? 0 : 1;
        });
        EXPECT_EQ(refused, 0) << "not refused as another user's file";

        const FailedCallRun notGiven =
            runWithFailingCall([&] { return attempt(replace, f); }, {SYS_fchown, SYS_fchownat}, 1, EPERM);
        EXPECT_EQ(notGiven.result, "not given: the new file can't be given its owner and group: Operation not permitted");

        // A folder that has no room for another name.
        const FailedCallRun full = runWithFailingCall([&] { return attempt(replace, f); },
                                                      {SYS_rename, SYS_renameat, SYS_renameat2}, 1, ENOSPC);
        EXPECT_EQ(full.result, "failed: the disk is full");
        EXPECT_EQ(readFile(f), "old");
        EXPECT_EQ(ownerAndMode(f), "4321:4321 666");
    }
}

// Every hidden entry below a folder.
std::set<std::string> hiddenIn(const fs::path& folder)
{
    std::set<std::string> hidden;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
        if (it->path().filename().string()[0] == '.')
            hidden.insert(fs::relative(it->path(), folder).string());
    return hidden;
}

// Leftovers of interrupted saves go at the next save whoever made them: root's in a user's
// folder when the user saves, the user's when root saves; a leftover this process cannot even
// open stays.
TEST(AtomicWrite, TheNextSaveRemovesLeftoversWhoeverOwnsThem)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to make files of two users";
    TempFolder dir;
    const fs::path users = dir.path() / "user";
    fs::create_directory(users);
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(::lchown(users.c_str(), otherUser, otherGroup), 0);
    const fs::path cfg = users / "zirrak26.cfg";
    writeFile(cfg, "old");
    ASSERT_EQ(::lchown(cfg.c_str(), otherUser, otherGroup), 0);
    auto leftover = [&](const char* name, uid_t uid, gid_t gid, mode_t mode) {
        writeFile(users / name, "left behind");
        ::lchown((users / name).c_str(), uid, gid);
        ::chmod((users / name).c_str(), mode);
    };
    leftover(".zirrak26.cfg.Us3r01", otherUser, otherGroup, 0600);
    writeFileAtomically(cfg, "saved by root");
    EXPECT_EQ(hiddenIn(users), std::set<std::string>{}) << "root left the user's leftover";

    leftover(".zirrak26.cfg.R00t01", 0, 0, 0644);
    leftover(".zirrak26.cfg.R00t02", 0, 0, 0600);
    const int saved = runAsUser(otherUser, otherGroup, [&] {
        writeFileAtomically(cfg, "saved by the user");
        return 0;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(readFile(cfg), "saved by the user");
    EXPECT_EQ(hiddenIn(users), std::set<std::string>{".zirrak26.cfg.R00t02"})
        << "the user left root's readable leftover, or removed one that could not be opened";
}

// Root saving in a user's folder and killed at any file change leaves no name that is not the
// user's, and the next save, by the user or by root, leaves nothing hidden behind.
TEST(AtomicWrite, ASaveAsRootKilledAnywhereLeavesTheUserNothingOfRootsAndNothingBehind)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to save in a user's folder";
    ScopedEnvironment temporaries("TMPDIR", folderForRepeatedWork());
    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        bool ended = false;
        for (bool nextByUser : {true, false}) {
            TempFolder dir;
            ::chmod(dir.path().c_str(), 0755);
            const fs::path folder = dir.path() / "user";
            fs::create_directory(folder);
            writeFile(folder / "zirrak26.cfg", "old");
            writeFile(folder / "hi.lfe.old", "x");
            chownTree(folder, otherUser, otherGroup);
            const KilledRun run = runKilledAtFileChange(
                [&] {
                    writeFileAtomically(folder / "zirrak26.cfg", "saved by root");
                    writeFileAtomically(folder / "hi.lfe", "made by root");
                },
                killAt);
            for (const auto& [name, now] : ownersAndModes(folder))
                EXPECT_EQ(now.substr(0, users.size()), users) << name;
            if (!run.killed) {
                ended = true;
                break;
            }
            ++kills;
            auto next = [&] {
                writeFileAtomically(folder / "zirrak26.cfg", "saved again");
                writeFileAtomically(folder / "hi.lfe", "made again");
                return 0;
            };
            if (nextByUser)
                EXPECT_EQ(runAsUser(otherUser, otherGroup, next), 0);
            else
                next();
            EXPECT_EQ(readFile(folder / "zirrak26.cfg"), "saved again");
            EXPECT_EQ(hiddenIn(folder), std::set<std::string>{}) << (nextByUser ? "after the user" : "after root");
        }
        if (ended)
            break;
    }
    EXPECT_GE(kills, 8) << "two files, each written, given its owner and permissions, named and renamed";
}

// Root makes a folder in a user's folder: killed at any file change, it leaves the folder
// under its name only as the user's; the next run, the user's or root's, makes it (or finds
// it) and leaves no hidden folder behind.
TEST(AtomicWrite, AFolderMadeAsRootKilledAnywhereAppearsOnlyAsTheUsers)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to make a folder in a user's folder";
    const std::string users = std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " ";
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at the file change " + std::to_string(killAt));
        bool ended = false;
        for (bool nextByUser : {true, false}) {
            TempFolder dir;
            ::chmod(dir.path().c_str(), 0755);
            const fs::path texture = dir.path() / "texture";
            fs::create_directory(texture);
            chownTree(texture, otherUser, otherGroup);
            const fs::path made = texture / "ZIRTEMP";
            const KilledRun run = runKilledAtFileChange([&] { makeFolder(made); }, killAt);
            if (fs::exists(made)) {
                EXPECT_EQ(ownerAndMode(made).substr(0, users.size()), users);
            }
            if (!run.killed) {
                ended = true;
                break;
            }
            ++kills;
            auto next = [&] {
                if (!fs::is_directory(made))
                    makeFolder(made);
                writeFileAtomically(made / "CLOUDS.R8", "saved");
                return 0;
            };
            if (nextByUser)
                EXPECT_EQ(runAsUser(otherUser, otherGroup, next), 0);
            else
                next();
            EXPECT_EQ(ownerAndMode(made).substr(0, users.size()), users);
            EXPECT_EQ(ownerAndMode(made / "CLOUDS.R8"), users + "644");
            EXPECT_EQ(hiddenIn(texture), std::set<std::string>{}) << (nextByUser ? "after the user" : "after root");
        }
        if (ended)
            break;
    }
    EXPECT_GE(kills, 6) << "made under a hidden name, given its owner, renamed; each followed by two next runs";
}

// Also where root makes it for another user, under a hidden name first.
TEST(AtomicWrite, AFolderThatIsThereIsNotReplaced)
{
    TempFolder dir;
    if (runningAsRoot()) {
        ASSERT_EQ(::lchown(dir.path().c_str(), otherUser, otherGroup), 0);
    }
    fs::create_directory(dir.path() / "empty");
    dir.file("full/kept", "x");
    dir.file("file", "x");
    for (const char* name : {"empty", "full", "file"}) {
        SCOPED_TRACE(name);
        try {
            makeFolder(dir.path() / name);
            ADD_FAILURE() << "made over what was there";
        } catch (const FileError& e) {
            EXPECT_EQ(e.reason(), std::errc::file_exists);
        }
    }
    EXPECT_EQ(dir.read("full/kept"), "x");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"empty", "full", "file"}));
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
