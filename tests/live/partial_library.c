/* A library under the live-weather library's name that has only some of its routines. */
#include <stdint.h>

__attribute__((visibility("default"))) double get_alt(void) { return 1234.5; }
__attribute__((visibility("default"))) int32_t sleep_secs(int32_t seconds) { return seconds == 0 ? 0 : 7; }
