#include "shell/basic_settings.h"

#include "core/app_config.h"
#include "platform/ui.h"

namespace zr {

namespace {

using G = BoxGroup;

// A letter entry that holds exactly one of the letters.
bool isLetter(const std::string& setting, char letter) { return setting.size() == 1 && setting[0] == letter; }

// The strength (0..2) and kind (0..2) of a wind letter; -1 for a letter that is none of "a" .. "i".
struct WindChoice {
    int strength = -1;
    int kind = -1;
};
WindChoice windChoice(const std::string& windsetting)
{
    if (windsetting.size() != 1 || windsetting[0] < 'a' || windsetting[0] > 'i')
        return {};
    const int n = windsetting[0] - 'a';
    return {n / 3, n % 3};
}

constexpr int randomWindKind = 2;
constexpr int randomWindStrength = 0;

constexpr int timeFromDateBox = 49;    // "System Time, Date and Season"
constexpr int liveFromListBox = 39;    // "Departure from .STN / Destination from list"
constexpr int bothFromListBox = 38;    // "Departure/Destination from list"
constexpr int oneCloudLayerBox = 43;
constexpr std::array<int, 3> areaBoxes{28, 29, 30};
constexpr std::array<int, 3> otherCloudBoxes{42, 44, 45};  // all cloud boxes but "One Cloud Layer"

}  // namespace

const std::array<LetterBox, letterBoxCount> letterBoxes{{
    {1, G::Time, 'a'},          {2, G::Time, 'b'},          {3, G::Time, 'c'},
    {4, G::Time, 'd'},          {49, G::Time, 'e'},         {5, G::Season, 'a'},
    {6, G::Season, 'b'},        {7, G::Season, 'c'},        {8, G::Season, 'd'},
    {9, G::Season, 'e'},        {48, G::Season, 'f'},       {10, G::Visibility, 'a'},
    {11, G::Visibility, 'b'},   {12, G::Visibility, 'c'},   {13, G::Visibility, 'd'},
    {14, G::Conditions, 'a'},   {15, G::Conditions, 'b'},   {16, G::Conditions, 'c'},
    {17, G::Conditions, 'd'},   {18, G::Conditions, 'e'},   {28, G::Areas, 'a'},
    {29, G::Areas, 'b'},        {30, G::Areas, 'c'},        {21, G::WindStrength, 'a'},
    {19, G::WindStrength, 'b'}, {20, G::WindStrength, 'c'}, {22, G::WindKind, 'a'},
    {23, G::WindKind, 'b'},     {41, G::WindKind, 'c'},     {24, G::Turbulence, 'a'},
    {25, G::Turbulence, 'b'},   {26, G::Turbulence, 'c'},   {27, G::Turbulence, 'd'},
    {31, G::Thunder, 'a'},      {32, G::Thunder, 'b'},      {33, G::Thunder, 'c'},
    {34, G::Thunder, 'd'},      {35, G::Units, 'a'},        {36, G::Units, 'b'},
    {37, G::Airports, 'a'},     {38, G::Airports, 'b'},     {39, G::Airports, 'c'},
    {42, G::Clouds, 'a'},       {43, G::Clouds, 'b'},       {44, G::Clouds, 'c'},
    {45, G::Clouds, 'd'},
}};

std::string windLetter(int strength, int kind) { return std::string(1, static_cast<char>('a' + 3 * strength + kind)); }

std::string& BasicSettings::setting(BoxGroup group)
{
    SettingsRecord& s = state_.settings;
    switch (group) {
    case G::Time: return s.timesetting;
    case G::Season: return s.seasonsetting;
    case G::Visibility: return s.visibilitysetting;
    case G::Conditions: return s.conditionsetting;
    case G::Areas: return s.areasetting;
    case G::Turbulence: return s.turbulencesetting;
    case G::Thunder: return s.thundersetting;
    case G::Units: return s.unitsetting;
    case G::Airports: return s.airportsetting;
    case G::Clouds: return s.cloudsetting;
    case G::WindStrength:
    case G::WindKind: break;
    }
    return s.windsetting;
}

void BasicSettings::load()
{
    fsCloudsTicked_ = !state_.settings.fscloudsdir.empty();
    // Ticking "Use FSClouds" at load runs its click once, as a user's tick would.
    if (fsCloudsTicked_)
        useFsCloudsClick(true);
    vorchecking();
    followed_ = fsCloudsEntries();
}

BasicSettings::FsCloudsEntries BasicSettings::fsCloudsEntries() const
{
    const SettingsRecord& s = state_.settings;
    return {s.fscloudsdir, s.fstexturedir, s.currentcloudtexture};
}

bool BasicSettings::followFsClouds()
{
    const FsCloudsEntries now = fsCloudsEntries();
    if (stopping_ || now == followed_)
        return false;
    if (now.fscloudsdir != followed_.fscloudsdir)
        fsCloudsTicked_ = !now.fscloudsdir.empty();
    vorchecking();
    followed_ = fsCloudsEntries();
    return true;
}

void BasicSettings::click(int box, bool nowChecked)
{
    if (box < 1 || box > highestBox || !view_.Check[static_cast<std::size_t>(box)].enabled)
        return;
    if (box == useFsCloudsBox) {
        useFsCloudsClick(nowChecked);
        return;
    }
    for (const LetterBox& b : letterBoxes) {
        if (b.box == box) {
            letterClick(b);
            break;
        }
    }
    // "Depends on Airports Settings" has no letter: the click only shows the boxes again.
    vorchecking();
}

void BasicSettings::letterClick(const LetterBox& box)
{
    SettingsRecord& s = state_.settings;
    const int index = box.letter - 'a';
    switch (box.group) {
    case G::WindStrength: {
        WindChoice w = windChoice(s.windsetting);
        s.windsetting = windLetter(index, w.kind >= 0 ? w.kind : randomWindKind);
        return;
    }
    case G::WindKind: {
        WindChoice w = windChoice(s.windsetting);
        s.windsetting = windLetter(w.strength >= 0 ? w.strength : randomWindStrength, index);
        return;
    }
    case G::Time:
        s.timesetting = std::string(1, box.letter);
        if (box.box == timeFromDateBox)
            s.seasonsetting = seasoncode::fromDate;
        return;
    case G::Season:
        s.seasonsetting = std::string(1, box.letter);
        // The system time, date and season go together: a season does not stay beside them.
        if (s.timesetting == timecode::systemTimeDateSeason)
            s.seasonsetting = seasoncode::fromDate;
        return;
    case G::Airports:
        s.airportsetting = std::string(1, box.letter);
        if (box.box == liveFromListBox && live())
            s.updateminutes = SettingValue::number(0);
        return;
    default:
        setting(box.group) = std::string(1, box.letter);
        return;
    }
}

void BasicSettings::useFsCloudsClick(bool nowChecked)
{
    SettingsRecord& s = state_.settings;
    fsCloudsTicked_ = nowChecked;
    s.cloudsetting = cloudcode::fsCloudsTextures;
    vorchecking();
    // Only a tick asks for the folders; clearing the box only frees the cloud boxes.
    if (nowChecked) {
        if (s.fscloudsdir.empty()) {
            state_.pickermode = 1;
            seams_.openFilePicker();
        }
        if (state_.pickermode == 2 && s.fstexturedir.empty())
            seams_.openFilePicker();
    }
    state_.modes.fscloudson = s.fscloudsdir.empty() ? 0 : 1;
}

void BasicSettings::vorchecking()
{
    SettingsRecord& s = state_.settings;
    const bool fsclouds = !s.fscloudsdir.empty();
    state_.modes.fscloudson = fsclouds ? 1 : 0;
    view_.Command4Visible = !fsclouds;
    view_.Command3Enabled = fsclouds;

    // Without FSClouds the simulator's own texture is in place. An empty entry (a fresh
    // installation) already says so and stays empty, so showing the window changes no entry.
    if (!fsclouds && !s.currentcloudtexture.empty())
        s.currentcloudtexture = fsDefaultTexture;
    view_.Text1 = fsclouds && !s.currentcloudtexture.empty() ? s.currentcloudtexture : std::string(fsDefaultTexture);

    if (live() && s.airportsetting == airportcode::bothFromList)
        s.airportsetting = airportcode::destinationFromList;

    const WindChoice wind = windChoice(s.windsetting);
    for (const LetterBox& b : letterBoxes) {
        BoxView& v = view_.Check[static_cast<std::size_t>(b.box)];
        v.enabled = true;
        switch (b.group) {
        case G::WindStrength: v.checked = wind.strength == b.letter - 'a'; break;
        case G::WindKind: v.checked = wind.kind == b.letter - 'a'; break;
        default: v.checked = isLetter(setting(b.group), b.letter); break;
        }
    }

    const bool airportsFromList = s.airportsetting == airportcode::bothFromList ||
                                  s.airportsetting == airportcode::destinationFromList;
    // The number of areas follows the airports (or the route in live mode) unless the
    // departure comes from the situation file.
    for (int box : areaBoxes)
        view_.Check[static_cast<std::size_t>(box)].enabled = !(live() || airportsFromList);
    BoxView& depends = view_.Check[dependsOnAirportsBox];
    depends.checked = live() || airportsFromList;
    depends.enabled = live() || airportsFromList;
    view_.Label40 = live() ? unlimitedAreasLabel : dependsOnAirportsLabel;
    view_.Check[bothFromListBox].enabled = !live();

    // With FSClouds textures there is one cloud layer; "One Cloud Layer" also stands for the
    // FSClouds letters when the box is cleared.
    view_.Check[useFsCloudsBox] = {fsCloudsTicked_, true};
    BoxView& oneLayer = view_.Check[oneCloudLayerBox];
    if (fsCloudsTicked_) {
        for (int box : otherCloudBoxes)
            view_.Check[static_cast<std::size_t>(box)] = {false, false};
        oneLayer = {true, false};
    } else if (s.cloudsetting == cloudcode::actsAsFsClouds || s.cloudsetting == cloudcode::fsCloudsTextures) {
        oneLayer.checked = true;
    }
}

bool BasicSettings::save() { return writeconfig(state_, ui_); }

void BasicSettings::cancel() { restoreCancelCopies(state_.saved, state_.settings); }

void BasicSettings::stopUsingFsClouds(const std::function<void()>& showStopped)
{
    if (!view_.Command3Enabled)
        return;
    // Until the stop has ended, its own view stands while the switcher's messages show.
    stopping_ = true;
    stop(showStopped);
    stopping_ = false;
    followed_ = fsCloudsEntries();
}

void BasicSettings::stop(const std::function<void()>& showStopped)
{
    SettingsRecord& s = state_.settings;
    const BasicSettingsView shown = view_;
    const bool ticked = fsCloudsTicked_;
    if (showStopped) {
        // The view as it will be with FSClouds off, while the switcher says it restored the texture.
        const SettingsRecord kept = s;
        const ModeFlags modes = state_.modes;
        fsCloudsTicked_ = false;
        s.fscloudsdir.clear();
        s.fstexturedir.clear();
        s.cloudsetting = cloudcode::random;
        vorchecking();
        s = kept;
        state_.modes = modes;
        showStopped();
    }
    // A texture that could not be put back keeps FSClouds in use, so that nothing claims the
    // simulator's own texture is in place.
    if (!seams_.setcloudtexture(std::string(restoreDefaultTexture))) {
        view_ = shown;
        fsCloudsTicked_ = ticked;
        return;
    }
    fsCloudsTicked_ = false;
    s.fscloudsdir.clear();
    s.fstexturedir.clear();
    s.cloudsetting = cloudcode::random;
    writeconfig(state_, ui_);
    readconfig(state_, updateDialog_);
    fsCloudsTicked_ = !s.fscloudsdir.empty();  // an unwritten file keeps FSClouds on
    vorchecking();
}

void BasicSettings::useMultilayerTexture()
{
    state_.weather.multilayertexture = 1;
    ui_.msgBox(std::string(multilayerMessage), Buttons::Ok, Icon::Information, std::string(multilayerTitle));
}

void BasicSettings::help()
{
    state_.helptopic = basicSettingsHelpTopic;
    seams_.openHelp();
}

}  // namespace zr
