#include "tools/makedemo/cloud_textures.h"

#include "tools/makedemo/file_writing.h"

namespace fs = std::filesystem;

namespace zr {

std::string textureBytes(std::string_view name, std::size_t size)
{
    std::string bytes = std::string(name) + "\n";
    // The seed is a base-31 hash of the name, and i counts from the start of the file, so the
    // pattern differs by name and position. A name of size bytes or more gives only the name line,
    // longer than size.
    unsigned seed = 0;
    for (char c : name)
        seed = seed * 31 + static_cast<unsigned char>(c);
    for (std::size_t i = bytes.size(); i < size; ++i)
        bytes += static_cast<char>((seed + i * 7) & 0xFF);
    return bytes;
}

std::vector<std::string> fsCloudsSetFiles(char set)
{
    switch (set) {
    case 'A':
        return {"ccir.cld",  "cir.cld",  "cird.cld", "cirrus.cld", "dense.cld", "front.cld", "frontb.cld",
                "frontw.cld", "jstr.cld", "light.cld", "med.cld",   "MULTI.CLD", "ovcb.cld",  "ovcg.cld",
                "ovcw.cld",  "storm.cld"};
    case 'B':
        return {"CCIR.CLD", "CIR.CLD", "CIRD.CLD", "DENSE.CLD", "MED.CLD", "MULTI.CLD", "OVCB.CLD", "OVCG.CLD",
                "STORM.CLD"};
    // Every letter other than 'A' and 'B' gets this list.
    default:
        return {"ccir.cld", "DENSE.CLD", "LIGHT.CLD", "MED.CLD", "OVCB.CLD", "OVCG.CLD", "STORM.CLD"};
    }
}

void writeFsCloudsSet(const fs::path& folder, char set, std::size_t size)
{
    fs::create_directories(folder);
    for (const std::string& file : fsCloudsSetFiles(set))
        writeFile(folder / file, textureBytes(file, size));
}

void writeSimulatorTexture(const fs::path& textureFolder, std::string_view name, std::size_t size)
{
    fs::create_directories(textureFolder);
    // The contents name the original texture, whatever name the file gets.
    writeFile(textureFolder / name, textureBytes(originalTextureName, size));
}

void writeDemoCloudTextures(const fs::path& simFolder)
{
    writeSimulatorTexture(simFolder / "texture");
    writeFsCloudsSet(simFolder / "FSCLOUDS", 'A');
}

}  // namespace zr
