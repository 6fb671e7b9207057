// setupfiles <licence source> <program folder>: writes the files the setup program installs
// that this project makes in code: last98.stn, last95.stn and zlicense.txt (the licence text
// turned into Windows-1252 with CR LF line ends).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/atomicwrite.h"
#include "platform/cp1252.h"
#include "tools/setupfiles/start_situations.h"

namespace {

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string windowsLines(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: setupfiles <licence source> <program folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[2];
        for (bool fs98 : {true, false}) {
            std::vector<std::uint8_t> b = zr::startSituation(fs98);
            zr::writeFileAtomically(folder / (fs98 ? "last98.stn" : "last95.stn"),
                                    std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        }
        zr::writeFileAtomically(folder / "zlicense.txt", windowsLines(zr::utf8ToCp1252(readText(argv[1]))));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "setupfiles: %s\n", e.what());
        return 1;
    }
    return 0;
}
