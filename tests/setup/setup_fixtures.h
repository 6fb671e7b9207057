// What the setup program's tests share: a program folder holding the distribution of the
// build plus stand-ins for the files from outside, a fake simulator folder, a snapshot of a
// whole folder, and a disk whose operations can be made to fail.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/programfolder.h"
#include "platform/winpath.h"
#include "setup/file_check.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"
#include "tests/fixtures/temp_folder.h"

namespace zr::setupfixtures {

namespace fs = std::filesystem;

// The files of this project's distribution folder (the build's program folder) that setup installs.
inline const std::vector<std::string>& distributionFiles()
{
    static const std::vector<std::string> files = {"hie.lfe", "hig.lfe", "last98.stn", "last95.stn",
                                                   std::string(libraryFileName), "zlicense.txt"};
    return files;
}

// Stand-in contents of the files from outside, distinct per file so a mix-up shows.
inline std::string outsideContents(const std::string& name) { return "stand-in of " + name + " \x01\xFF\r\n"; }

inline std::vector<std::string> outsideFiles()
{
    std::vector<std::string> names = {"fs6ipc.dll", "regenl.pat", "regenm.pat", "regenh.pat", "regen1.pat"};
    for (int i = 1; i <= 12; ++i)
        names.push_back("schnee" + std::to_string(i) + ".bgl");
    return names;
}

// The build's program folder, where the test programs run from.
inline fs::path buildProgramFolder() { return programFolder(); }

// Copies the build's distribution files into folder, and (withOutside) the stand-ins.
inline void fillProgramFolder(const fs::path& folder, bool withOutside = true)
{
    fs::create_directories(folder);
    for (const std::string& name : distributionFiles()) {
        fs::path from = buildProgramFolder() / name;
        if (!fs::is_regular_file(from))
            throw std::runtime_error(name + " is not in the build's program folder " + buildProgramFolder().string());
        fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing);
    }
    if (withOutside)
        for (const std::string& name : outsideFiles())
            writeFile(folder / name, outsideContents(name));
}

inline std::string simulatorConfigText(bool fs98)
{
    return std::string("[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=LAST\r\n; ") + (fs98 ? "98" : "95") +
           "\r\n";
}

// A simulator folder as the simulator leaves it, folder names in capitals as on a CD install:
// FLTSIM98.EXE, fltsim98.cfg, TEXTURE with the simulator's own rain texture, MODULES, PILOTS,
// SCENERY. An FS95 folder gets the FS95 names.
inline fs::path makeSimulator(const fs::path& folder, bool fs98 = true)
{
    const std::string n = fs98 ? "98" : "95";
    fs::create_directories(folder / "TEXTURE");
    fs::create_directories(folder / "MODULES");
    fs::create_directories(folder / "PILOTS");
    fs::create_directories(folder / "SCENERY");
    writeFile(folder / ("FLTSIM" + n + ".EXE"), "simulator program");
    writeFile(folder / ("fltsim" + n + ".cfg"), simulatorConfigText(fs98));
    writeFile(folder / "TEXTURE" / "regen1.pat", "simulator's own rain texture");
    writeFile(folder / "TEXTURE" / "clouds.r8", "cloud texture");
    writeFile(folder / "PILOTS" / "default.stn", "a situation of the user");
    return folder;
}

// Every entry below folder: files with their contents and modes, folders marked as such.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot snapshot(const fs::path& folder)
{
    Snapshot s;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        std::string rel = fs::relative(it->path(), folder).string();
        auto mode = std::to_string(static_cast<int>(it->symlink_status().permissions()));
        if (it->is_directory())
            s[rel] = "<folder " + mode + ">";
        else
            s[rel] = readFile(it->path()) + "<mode " + mode + ">";
    }
    return s;
}

// The entries that differ between two snapshots (added, removed or changed).
inline std::set<std::string> differences(const Snapshot& before, const Snapshot& after)
{
    std::set<std::string> d;
    for (const auto& [k, v] : before)
        if (!after.count(k) || after.at(k) != v)
            d.insert(k);
    for (const auto& [k, v] : after)
        if (!before.count(k))
            d.insert(k);
    return d;
}

// The real disk, with failures on request.
class FaultyDisk : public RealInstallDisk {
public:
    std::set<fs::path> readOnly;     // canWrite answers false
    std::set<fs::path> undeletable;  // remove fails
    int failWriteAt = -1;            // this write (counted from 0) fails
    std::errc failWriteWith = std::errc::no_space_on_device;  // with this reason
    int failRenameAt = -1;           // this rename (counted from 0) fails
    int writes = 0, renames = 0;

    bool canWrite(const fs::path& p) override
    {
        return !readOnly.count(p.lexically_normal()) && RealInstallDisk::canWrite(p);
    }
    void write(const fs::path& file, std::string_view contents) override
    {
        if (writes++ == failWriteAt)
            throw FileError("write failed", std::make_error_code(failWriteWith));
        RealInstallDisk::write(file, contents);
    }
    void rename(const fs::path& from, const fs::path& to) override
    {
        if (renames++ == failRenameAt)
            throw FileError("rename failed");
        RealInstallDisk::rename(from, to);
    }
    bool remove(const fs::path& p) override
    {
        return !undeletable.count(p.lexically_normal()) && RealInstallDisk::remove(p);
    }
};

// A program folder with the distribution and a simulator folder beside it, and the state the
// wizard leaves when it has found the simulator (FSClouds not used).
struct Installation {
    TempFolder temp;
    fs::path program = temp.path() / "zirrak";
    fs::path sim = temp.path() / "FS98";
    SetupState state;

    explicit Installation(bool fs98 = true, bool withOutside = true)
    {
        if (!fs98)
            sim = temp.path() / "FS95";
        fillProgramFolder(program, withOutside);
        makeSimulator(sim, fs98);
        state.programfolder = program;
        state.setupsimulator = fs98 ? 0 : 1;
        state.settings.fsdirectory = "C:" + toWinPath(sim);  // as the folder window gives it without a Wine prefix
        state.settings.changefscfg = "yes";
        state.searchstate = 1;
    }
};

}  // namespace zr::setupfixtures
