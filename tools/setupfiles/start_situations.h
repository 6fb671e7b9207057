// The start situation files the setup program installs as PILOTS\LAST.STN (last98.stn and
// last95.stn), built from the situation-file layouts: a calm midday in summer with the
// aircraft on the ground, weather areas 2 and 3 off.
#pragma once

#include <cstdint>
#include <vector>

namespace zr {

std::vector<std::uint8_t> startSituation(bool fs98);

}  // namespace zr
