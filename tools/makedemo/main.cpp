// makedemo [--wineprefix <prefix>] [--replace] <program folder>: writes a synthetic FS98 folder
// "demo-fs98" and, unless the program folder holds one already (or --replace asks for a new
// one), a zirrak26.cfg there that points at it, so a first start shows a working program; it
// also puts the English help text in place as hi.lfe when there is none. The folder lies beside
// the program, or with --wineprefix on drive C: of that Wine prefix (C:\demo-fs98), as a
// simulator installed under Wine does. A configuration that --replace puts aside is kept beside
// it as zirrak26.cfg.bak1 (or the next free number), unless it equals the new one. It says
// what it wrote, what it kept and what it left alone.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "shell/help_text.h"
#include "tools/makedemo/demo_folder.h"

namespace fs = std::filesystem;

namespace {

// The first name beside the configuration that no earlier copy holds.
fs::path freeBackupName(const fs::path& config)
{
    for (unsigned n = 1;; ++n) {
        fs::path backup = config;
        backup += ".bak" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(backup)))
            return backup;
    }
}

// Keeps the configuration about to be replaced, when it says anything the new one does not.
void keepReplacedConfig(const fs::path& config, const std::string& replacement)
{
    const std::vector<std::uint8_t> bytes = zr::readWholeFile(config);
    const std::string old(bytes.begin(), bytes.end());
    if (old == replacement)
        return;
    const fs::path backup = freeBackupName(config);
    zr::writeFileAtomically(backup, old);
    std::printf("Kept the replaced configuration as %s\n", backup.c_str());
}

int usage()
{
    std::fprintf(stderr, "usage: makedemo [--wineprefix <prefix>] [--replace] <program folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path prefix;
    fs::path program;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wineprefix" && i + 1 < argc && prefix.empty())
            prefix = argv[++i];
        else if (arg == "--replace" && !replace)
            replace = true;
        else if (!arg.empty() && arg[0] != '-' && program.empty())
            program = arg;
        else
            return usage();
    }
    if (program.empty())
        return usage();
    try {
        const fs::path folder = fs::absolute(program);
        fs::create_directories(folder);
        zr::SettingsRecord settings;
        fs::path sim;
        if (prefix.empty()) {
            settings = zr::makeDemoFolder(folder);
            sim = folder / zr::demoFolderName;
        } else {
            settings = zr::makeDemoFolderInPrefix(fs::absolute(prefix), folder);
            sim = fs::canonical(fs::absolute(prefix) / "dosdevices" / "c:") / zr::demoFolderName;
        }
        std::printf("Wrote the demo simulator folder %s\n", sim.c_str());

        const fs::path config = zr::configPath(folder);
        if (fs::exists(config) && !replace) {
            std::printf("Kept %s as it was; with --replace makedemo writes one that names %s\n", config.c_str(),
                        zr::cp1252ToUtf8(settings.sourcestnfile).c_str());
        } else {
            if (fs::exists(config))
                keepReplacedConfig(config, zr::formatConfig(settings));
            zr::writeConfigFile(config, settings);
            std::printf("Wrote %s: situation file %s, working copy %s\n", config.c_str(),
                        zr::cp1252ToUtf8(settings.sourcestnfile).c_str(), zr::cp1252ToUtf8(settings.targetstnfile).c_str());
            if (!prefix.empty())
                std::printf("Start Zirrak26 with WINEPREFIX=%s (unless it is ~/.wine) so that C: is found there.\n",
                            fs::absolute(prefix).c_str());
        }

        const fs::path help = folder / zr::helpFileName;
        const fs::path english = zr::programFolder() / zr::englishHelpFileName;
        if (!fs::exists(help) && fs::exists(english)) {
            fs::copy_file(english, help);
            std::printf("Wrote %s (the English help text)\n", help.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
