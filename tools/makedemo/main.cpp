// makedemo <program folder>: writes a synthetic FS98 folder "demo-fs98" beside the program
// and a zirrak26.cfg that points at it, and puts the English help text in place as hi.lfe
// when there is none, so a first start shows a working program.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/config.h"
#include "platform/programfolder.h"
#include "shell/help_text.h"
#include "tests/fixtures/demo_folder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedemo <program folder>\n");
        return 2;
    }
    try {
        std::filesystem::path folder = std::filesystem::absolute(argv[1]);
        zr::SettingsRecord settings = zr::makeDemoFolder(folder);
        zr::writeConfigFile(zr::configPath(folder), settings);
        const std::filesystem::path help = folder / zr::helpFileName;
        const std::filesystem::path english = zr::programFolder() / zr::englishHelpFileName;
        if (!std::filesystem::exists(help) && std::filesystem::exists(english))
            std::filesystem::copy_file(english, help);
        std::printf("Demo simulator folder: %s\n", (folder / "demo-fs98").c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
