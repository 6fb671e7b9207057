// Stand-ins for the simulator's cloud texture and for FSClouds texture folders of the three
// kinds of installation. Each texture holds a first line naming it and a pattern of its own
// after it, so a test can tell which file is where and that it is whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

inline constexpr std::size_t textureFixtureSize = 4096;
inline constexpr std::string_view originalTextureName = "original CLOUDS.R8";

// The bytes of the stand-in texture called name.
std::string textureBytes(std::string_view name, std::size_t size = textureFixtureSize);

// The files of each kind ('A', 'B', 'C') as the FSClouds products name them; every kind also
// holds "ccir.cld", by which the folder picker knows an FSClouds folder.
std::vector<std::string> fsCloudsSetFiles(char set);
// Writes folder/<file> = textureBytes(file) for every file of the kind (folders created).
void writeFsCloudsSet(const std::filesystem::path& folder, char set, std::size_t size = textureFixtureSize);
// Writes textureFolder/<name> = textureBytes(originalTextureName).
void writeSimulatorTexture(const std::filesystem::path& textureFolder, std::string_view name = "CLOUDS.R8",
                           std::size_t size = textureFixtureSize);

// The demo folder's textures: texture\CLOUDS.R8 and a folder FSCLOUDS of the first kind.
void writeDemoCloudTextures(const std::filesystem::path& simFolder);

}  // namespace zr
