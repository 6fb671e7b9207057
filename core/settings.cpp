/*
 * Implements the settings entry that holds either the text read from the file or a stored number,
 * along with helpers that act on the whole record. value() reads a text entry with Val, and
 * written() prints a number with printedNumber. takeCancelCopies and restoreCancelCopies move the
 * same 16 string entries in opposite directions. deriveModeFlags sets the mode flags from the
 * entries.
 */
#include "core/settings.h"

#include "platform/vbmath.h"

namespace zr {

SettingValue SettingValue::number(double value)
{
    // text_ stays empty, so text() is empty for a number. isEmptyText is still false because
    // isNumber_ is set.
    SettingValue v;
    v.number_ = value;
    v.isNumber_ = true;
    return v;
}

double SettingValue::value() const { return isNumber_ ? number_ : Val(text_); }

std::string SettingValue::written() const { return isNumber_ ? printedNumber(number_) : text_; }

void takeCancelCopies(const SettingsRecord& s, SavedSettings& c)
{
    // Only these 16 entries are copied. restoreCancelCopies must list the same ones, or Cancel
    // would leave some entries unrestored.
    c.savedtimesetting = s.timesetting;
    c.savedseasonsetting = s.seasonsetting;
    c.savedcloudsetting = s.cloudsetting;
    c.savedvisibilitysetting = s.visibilitysetting;
    c.savedunitsetting = s.unitsetting;
    c.savedareasetting = s.areasetting;
    c.savedconditionsetting = s.conditionsetting;
    c.savedfileentry = s.fileentry;
    c.savedairportsetting = s.airportsetting;
    c.saveddepartureentry = s.departureentry;
    c.saveddestinationentry = s.destinationentry;
    c.savedwindsetting = s.windsetting;
    c.savedturbulencesetting = s.turbulencesetting;
    c.savedthundersetting = s.thundersetting;
    c.savedbgldrive = s.bgldrive;
    c.savedbglpath = s.bglpath;
}

void restoreCancelCopies(const SavedSettings& c, SettingsRecord& s)
{
    s.timesetting = c.savedtimesetting;
    s.seasonsetting = c.savedseasonsetting;
    s.cloudsetting = c.savedcloudsetting;
    s.visibilitysetting = c.savedvisibilitysetting;
    s.unitsetting = c.savedunitsetting;
    s.areasetting = c.savedareasetting;
    s.conditionsetting = c.savedconditionsetting;
    s.fileentry = c.savedfileentry;
    s.airportsetting = c.savedairportsetting;
    s.departureentry = c.saveddepartureentry;
    s.destinationentry = c.saveddestinationentry;
    s.windsetting = c.savedwindsetting;
    s.turbulencesetting = c.savedturbulencesetting;
    s.thundersetting = c.savedthundersetting;
    s.bgldrive = c.savedbgldrive;
    s.bglpath = c.savedbglpath;
}

void deriveModeFlags(const SettingsRecord& s, ModeFlags& f)
{
    // Unlike fs98 and showers, this flag is recomputed on every call, so clearing the folder entry
    // turns it back to 0.
    f.fscloudson = s.fscloudsdir.empty() ? 0 : 1;
    if (s.fs98setting == yes)
        f.fs98 = 1;
    if (s.showersetting == no)
        f.showers = 0;
    else if (s.showersetting == yes)
        f.showers = 1;
}

}  // namespace zr
