// What a real-weather run keeps between the file picker, the import and the real-weather window.
#pragma once

namespace zr {

struct ReportState {
};

}  // namespace zr
