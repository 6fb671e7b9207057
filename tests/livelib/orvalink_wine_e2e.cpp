// End-to-end check of the Win32 builds: ORVALINK.dll, loaded by absolute path, against
// simstand.exe serving as a real window. Run under Wine by scripts/cross-win32.sh.
// usage: livelib_wine_e2e <ORVALINK.dll> <simstand.exe> <work folder>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/livelib/livelib_cases.h"
#include "tests/livelib/orvalink_api.h"

using namespace zr::livelibtest;

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Stand {
public:
    Stand(const std::string& exe, const std::string& logPath, const std::string& className,
          const std::vector<std::string>& arguments)
        : logPath_(logPath) {
        ::DeleteFileA(logPath.c_str());
        std::string command = "\"" + exe + "\" --log \"" + logPath + "\"";
        for (const std::string& a : arguments) command += " " + a;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            return;
        started_ = true;
        for (int i = 0; i < 400; ++i) {  // up to 20 s for the window to appear
            if (::FindWindowExA(nullptr, nullptr, className.c_str(), nullptr) != nullptr) {
                ready_ = true;
                break;
            }
            if (::WaitForSingleObject(info_.hProcess, 50) == WAIT_OBJECT_0) break;
        }
    }
    ~Stand() { kill(); }

    void kill() {
        if (!started_) return;
        ::TerminateProcess(info_.hProcess, 9);
        ::WaitForSingleObject(info_.hProcess, 10000);
        ::CloseHandle(info_.hProcess);
        ::CloseHandle(info_.hThread);
        started_ = false;
    }
    bool ready() const { return ready_; }
    std::string log() const { return readFile(logPath_); }

private:
    std::string logPath_;
    PROCESS_INFORMATION info_{};
    bool started_ = false;
    bool ready_ = false;
};

void setterCasesArrive(OrvalinkApi& api, const std::string& exe, const std::string& work, bool fs95) {
    const char* sim = fs95 ? "FS95" : "FS98";
    Stand stand(exe, work + "\\setters.log", fs95 ? "FS6MAIN" : "FS98MAIN", {"--sim", fs95 ? "fs95" : "fs98"});
    check(stand.ready(), std::string(sim) + ": simstand window up");
    if (!stand.ready()) return;
    for (const auto& c : setterCases<OrvalinkApi>()) {
        std::size_t before = parseWrites(stand.log()).size();
        std::int32_t result = c.call(api);
        auto writes = parseWrites(stand.log());
        writes.erase(writes.begin(), writes.begin() + std::ptrdiff_t(before));
        std::string problems = compareWrites(c, writes, fs95);
        check(result == c.result && problems.empty(), std::string(sim) + ": " + c.name + " " + problems);
    }
    stand.kill();
    check(api.get("get_alt") == 1.0, std::string(sim) + ": a killed stand-in reads as no simulator");
}

void gettersReturnScript(OrvalinkApi& api, const std::string& exe, const std::string& work, bool fs95) {
    const char* sim = fs95 ? "FS95" : "FS98";
    std::vector<std::string> arguments = kScriptArguments;
    arguments.insert(arguments.end(), {"--sim", fs95 ? "fs95" : "fs98"});
    Stand stand(exe, work + "\\getters.log", fs95 ? "FS6MAIN" : "FS98MAIN", arguments);
    check(stand.ready(), std::string(sim) + ": simstand window up");
    if (!stand.ready()) return;
    for (const GetterCase& c : kScriptedGetters) {
        double value = api.get(c.name);
        char text[128];
        std::snprintf(text, sizeof text, "%s: %s = %.6f (expected %.6f)", sim, c.name, value, c.expected);
        check(std::fabs(value - c.expected) <= c.tolerance, text);
    }
}

void faults(OrvalinkApi& api, const std::string& exe, const std::string& work) {
    {
        Stand stand(exe, work + "\\zero.log", "FS98MAIN", {"--sim", "fs98", "--answer-zero"});
        check(stand.ready(), "answer-zero simstand window up");
        check(api.get("get_TAS") == 9992.0, "a stand-in answering 0 gives 9992.0");
        check(countLines(stand.log(), "message ", "answer 0 (switch)") == 12, "... after 12 sends");
    }
    {
        Stand stand(exe, work + "\\head.log", "FS6MAIN", {"--sim", "fs95", "--change-head"});
        check(stand.ready(), "change-head simstand window up");
        check(api.get("get_curr_hdg") == 9992.0, "a changed record head is never trusted");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: livelib_wine_e2e <ORVALINK.dll> <simstand.exe> <work folder>\n");
        return 2;
    }
    std::string dll = argv[1];
    std::string exe = argv[2];
    std::string work = argv[3];
    HMODULE library = ::LoadLibraryA(dll.c_str());
    check(library != nullptr, "ORVALINK.dll loads from " + dll);
    if (library == nullptr) return 1;
    OrvalinkApi api;
    std::string missing;
    bool bound = api.bind(
        [library](const char* name) { return reinterpret_cast<void*>(::GetProcAddress(library, name)); }, missing);
    check(bound, "all 31 exports bound by plain name " + missing);
    if (!bound) return 1;
    check(reinterpret_cast<void*>(::GetProcAddress(library, MAKEINTRESOURCEA(5))) ==
              reinterpret_cast<void*>(api.getters["get_curr_lat"]),
          "get_curr_lat is ordinal 5");

    check(api.get("get_alt") == 1.0 && api.upd_visib(5.0) == 1, "no simulator window: 1.0 and 1");
    for (bool fs95 : {true, false}) {
        setterCasesArrive(api, exe, work, fs95);
        gettersReturnScript(api, exe, work, fs95);
    }
    faults(api, exe, work);
    std::printf("%s: %d failure(s)\n", failures == 0 ? "PASS" : "FAIL", failures);
    return failures == 0 ? 0 : 1;
}
