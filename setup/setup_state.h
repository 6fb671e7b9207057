// The setup program's state: every entry of zirrak26.cfg (the fields fsdirectory, fscloudsdir,
// changefscfg and fs98setting among them) and what the wizard has chosen so far.
#pragma once

#include <filesystem>

#include "core/settings.h"

namespace zr {

struct SetupState {
    std::filesystem::path programfolder;  // setupzir's own folder: the files to install, zirrak26.cfg, hi.lfe
    SettingsRecord settings;              // as read by setupreadconfig, then changed by the wizard
    int setupsimulator = 0;               // 0 FS98, 1 FS95
    int helplanguage = 0;                 // 0 English, 1 German
    int searchstate = 0;                  // 0 looking for the simulator folder, 1 for the FSClouds folder
    int usefsclouds = 0;                  // 1 FSClouds is used, 0 not
};

// The simulator being installed for, as the file names spell it ("98" or "95").
inline const char* simulatorNumber(const SetupState& state) { return state.setupsimulator == 1 ? "95" : "98"; }

}  // namespace zr
