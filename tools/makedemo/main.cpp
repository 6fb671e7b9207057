// makedemo [--wineprefix <prefix>] <program folder>: writes a synthetic FS98 folder
// "demo-fs98" and a zirrak26.cfg in the program folder that points at it, so a first start
// shows a working program; it also puts the English help text in place as hi.lfe
// when there is none. The folder lies beside the program, or with --wineprefix on
// drive C: of that Wine prefix (C:\demo-fs98), as a simulator installed under Wine does.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "core/config.h"
#include "platform/programfolder.h"
#include "shell/help_text.h"
#include "tests/fixtures/demo_folder.h"

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: makedemo [--wineprefix <prefix>] <program folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path prefix;
    fs::path program;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wineprefix" && i + 1 < argc && prefix.empty())
            prefix = argv[++i];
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
        zr::writeConfigFile(zr::configPath(folder), settings);
        const fs::path help = folder / zr::helpFileName;
        const fs::path english = zr::programFolder() / zr::englishHelpFileName;
        if (!fs::exists(help) && fs::exists(english))
            fs::copy_file(english, help);
        std::printf("Demo simulator folder: %s\n", sim.c_str());
        if (!prefix.empty())
            std::printf("Start Zirrak26 with WINEPREFIX=%s (unless it is ~/.wine) so that C: is found there.\n",
                        fs::absolute(prefix).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
