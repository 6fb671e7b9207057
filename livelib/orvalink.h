/* The exports of the live-weather library ORVALINK: plain C names, arguments by value,
   32-bit integers and doubles. Getters return 1.0 when no simulator runs and 9992.0 when
   it did not answer; setters return 1 when no simulator runs, else 0. */
#ifndef ORVALINK_H
#define ORVALINK_H

#include <stdint.h>

#if defined(_WIN32)
/* On Windows every export uses __stdcall, so a caller must declare the same convention; on 32-bit
   builds a mismatch corrupts the stack, because there the callee pops the arguments. */
#define ORVALINK_CALL __stdcall
#else
#define ORVALINK_CALL
#endif

#if defined(ORVALINK_BUILDING)
#if defined(_WIN32)
/* Only the library's own build defines ORVALINK_BUILDING, which turns these declarations into
   exports; users of the header get plain declarations. */
#define ORVALINK_API __declspec(dllexport)
#else
/* Default visibility keeps the exports visible even when the library is built with everything else
   hidden. */
#define ORVALINK_API __attribute__((visibility("default")))
#endif
#else
#define ORVALINK_API
#endif

/* What a getter returns when no simulator runs, and when the simulator did not answer. */
#define ORVALINK_NO_SIMULATOR 1.0
/* Plain double literals, so the C++ side can use them for constexpr members, as LiveWeather does. */
#define ORVALINK_NO_ANSWER 9992.0

#ifdef __cplusplus
extern "C" {
#endif

/* Unmangled C names inside extern "C"; each getter takes no arguments and returns a double. */
ORVALINK_API double ORVALINK_CALL get_MagVar(void);
ORVALINK_API double ORVALINK_CALL get_TAS(void);
ORVALINK_API double ORVALINK_CALL get_alt(void);
ORVALINK_API double ORVALINK_CALL get_curr_hdg(void);
ORVALINK_API double ORVALINK_CALL get_curr_lat(void);
ORVALINK_API double ORVALINK_CALL get_curr_lon(void);
ORVALINK_API double ORVALINK_CALL get_data(void);
ORVALINK_API double ORVALINK_CALL get_wind0Dir(void);
ORVALINK_API double ORVALINK_CALL get_wind0Spd(void);
ORVALINK_API double ORVALINK_CALL get_wind1Dir(void);
ORVALINK_API double ORVALINK_CALL get_wind1Floor(void);
ORVALINK_API double ORVALINK_CALL get_wind1Spd(void);
ORVALINK_API double ORVALINK_CALL get_wind2Dir(void);
ORVALINK_API double ORVALINK_CALL get_wind2Floor(void);
ORVALINK_API double ORVALINK_CALL get_wind2Spd(void);
ORVALINK_API double ORVALINK_CALL get_wind3Dir(void);
ORVALINK_API double ORVALINK_CALL get_wind3Floor(void);
ORVALINK_API double ORVALINK_CALL get_wind3Spd(void);
ORVALINK_API int32_t ORVALINK_CALL sleep_secs(int32_t seconds);
/* The autopilot setters take doubles, while upd_test takes its feet as a 32-bit integer. */
ORVALINK_API int32_t ORVALINK_CALL upd_APAlt(double feet);
ORVALINK_API int32_t ORVALINK_CALL upd_APHead(double heading);
/* The cloud and storm setters share one argument list of seven values, with coverage and the
   seventh value as doubles. */
ORVALINK_API int32_t ORVALINK_CALL upd_Tstorm(int32_t base, int32_t top, double coverage, int32_t deviation,
                                              int32_t fifth, int32_t sixth, double seventh);
ORVALINK_API int32_t ORVALINK_CALL upd_cloud1(int32_t base, int32_t top, double coverage, int32_t deviation,
                                              int32_t fifth, int32_t sixth, double seventh);
ORVALINK_API int32_t ORVALINK_CALL upd_cloud2(int32_t base, int32_t top, double coverage, int32_t deviation,
                                              int32_t fifth, int32_t sixth, double seventh);
/* Four altitude and temperature pairs, then one pressure as a double. */
ORVALINK_API int32_t ORVALINK_CALL upd_temps(int32_t altitude1, int32_t temperature1, int32_t altitude2,
                                             int32_t temperature2, int32_t altitude3, int32_t temperature3,
                                             int32_t altitude4, int32_t temperature4, double pressure);
ORVALINK_API int32_t ORVALINK_CALL upd_test(int32_t feet);
ORVALINK_API int32_t ORVALINK_CALL upd_visib(double miles);
/* Layer 0 takes a depth and four more values; layers 1 to 3 take a floor, a double ceiling and
   four more, six in all. */
ORVALINK_API int32_t ORVALINK_CALL upd_wind0(int32_t depth, int32_t speed, double direction, double turbulence,
                                             int32_t gust);
ORVALINK_API int32_t ORVALINK_CALL upd_wind1(int32_t floor, double ceiling, int32_t speed, double direction,
                                             double turbulence, int32_t gust);
ORVALINK_API int32_t ORVALINK_CALL upd_wind2(int32_t floor, double ceiling, int32_t speed, double direction,
                                             double turbulence, int32_t gust);
ORVALINK_API int32_t ORVALINK_CALL upd_wind3(int32_t floor, double ceiling, int32_t speed, double direction,
                                             double turbulence, int32_t gust);

#ifdef __cplusplus
}
#endif

#endif
