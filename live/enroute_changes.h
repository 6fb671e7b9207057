// En-route changes: while the next location of a live route is far away, the weather is sent
// every 3 seconds and every few minutes new weather is made for the aircraft's position and set
// as the ramps' targets. With FSClouds textures the cloud layers are sent only by the fades,
// which take the old layers out and bring the new ones in around a texture change.
#pragma once

#include <string>

#include "live/live_loop.h"

namespace zr {

// The weather of the most recent route-location generation as the en-route routine and the
// fades read it: metres, covers in 1/256 (multiples of 32, full 256), degrees C, pressure in
// 1/16 mb, visibility in statute miles, knots, degrees.
struct GeneratedWeather {
    double lowerbase = 0, lowertop = 0, lowercover = 0, lowerdeviation = 0;
    double upperbase = 0, uppertop = 0, uppercover = 0, upperdeviation = 0;
    std::string uppertexture;  // texture name of the upper type
    double visibility = 0;
    double wind0top = 0, windspeed0area1 = 0, wind0dir = 0;
    double surfacetemp = 0, temp1alt = 0, temp1 = 0, temp2 = 0, temp3 = 0;
    double pressure = 0;
    // The generation before it, kept for the next fade.
    double prevlowerbase = 0, prevlowertop = 0, prevlowercover = 0;
    double prevupperbase = 0, prevuppertop = 0, prevuppercover = 0;
    std::string prevlowertexture, prevuppertexture;
};

// The results the route-location generator leaves in the current weather-area values and in
// weather.location.
GeneratedWeather generatedWeather(const WeatherState& weather);

// What the en-route routine and the fades hand over to.
class EnrouteSeams {
public:
    virtual ~EnrouteSeams() = default;
    // The cloud texture switcher with the request in cloudtexture.
    virtual void setcloudtexture() = 0;
    // The route-location generator for the aircraft's position (regionname is set). With
    // FSClouds textures, once livecloudsready is 1, it ends with swapcloud1layer and
    // swapcloud2layer.
    virtual void generatelocation(LiveRun& run) = 0;
    // The results of the most recent generation.
    virtual GeneratedWeather generated() = 0;
};

// Classifies the aircraft's position as ipreadposition left it into regionname.
void regionforposition(AppState& state);

// ipenroutechanges: returns when the next location is nearer than 100 km (or at once when it
// already was); Stop ends it after a wait (LiveRunStopped).
void ipenroutechanges(LiveRun& run, EnrouteSeams& seams);

// The fades of cloud layer 1 and 2: the previous layer fades out under its own texture, the
// switcher puts in the texture cloudtexture named on entry, and the new layer fades in to
// 7 octas; 3 seconds and a yield per step.
void swapcloud1layer(LiveRun& run, EnrouteSeams& seams);
void swapcloud2layer(LiveRun& run, EnrouteSeams& seams);

}  // namespace zr
