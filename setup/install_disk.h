// The file operations of the setup program, behind one interface so that tests can make any
// of them fail (a read-only target, a full disk) without changing the file system's modes.
// Failures throw FileError with the system's reason where there is one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

class InstallDisk {
public:
    virtual ~InstallDisk() = default;

    virtual bool isFile(const std::filesystem::path& p) = 0;
    virtual bool isFolder(const std::filesystem::path& p) = 0;
    // Something of that name exists (file, folder or anything else).
    virtual bool exists(const std::filesystem::path& p) = 0;
    // A file can be read; a folder can have files created and renamed in it; a file can be
    // replaced. Writing is decided by the permission bits, so that what the user made
    // read-only is refused to the super-user too.
    virtual bool canRead(const std::filesystem::path& p) = 0;
    virtual bool canWrite(const std::filesystem::path& p) = 0;
    // A replacement of the file keeps its owner and group (true when it does not exist): false
    // for another user's file when setup does not run as root.
    virtual bool keepsOwner(const std::filesystem::path& p) = 0;
    // The names of the entries of a folder (none when it cannot be read).
    virtual std::vector<std::string> names(const std::filesystem::path& folder) = 0;

    // The whole file; throws FileError.
    virtual std::string read(const std::filesystem::path& file) = 0;
    // Replaces or creates the file through a temporary file and a rename; throws FileError
    // and leaves an old file whole.
    virtual void write(const std::filesystem::path& file, std::string_view contents) = 0;
    // Renames within one folder, replacing the target and giving the new file the permissions,
    // owner and group the target had (a target with other hard links takes the new contents in
    // place); throws FileError.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes one folder whose parent exists (made by root in another user's folder, it belongs to
    // that user); throws FileError.
    virtual void makeFolder(const std::filesystem::path& folder) = 0;
    // Removes a file or an empty folder; false when it could not.
    virtual bool remove(const std::filesystem::path& p) = 0;
};

class RealInstallDisk : public InstallDisk {
public:
    bool isFile(const std::filesystem::path& p) override;
    bool isFolder(const std::filesystem::path& p) override;
    bool exists(const std::filesystem::path& p) override;
    bool canRead(const std::filesystem::path& p) override;
    bool canWrite(const std::filesystem::path& p) override;
    bool keepsOwner(const std::filesystem::path& p) override;
    std::vector<std::string> names(const std::filesystem::path& folder) override;
    std::string read(const std::filesystem::path& file) override;
    void write(const std::filesystem::path& file, std::string_view contents) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void makeFolder(const std::filesystem::path& folder) override;
    bool remove(const std::filesystem::path& p) override;
};

}  // namespace zr
