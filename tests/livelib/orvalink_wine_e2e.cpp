// End-to-end check of the Win32 builds: ORVALINK.dll, loaded by absolute path, against
// simstand.exe serving as a real window. Run under Wine by scripts/cross-win32.sh.
// Every export is bound by name into its __stdcall function type and called through it;
// in the 32-bit build each call also checks that the export removed its own arguments.
// usage: livelib_wine_e2e <ORVALINK.dll> <simstand.exe> <work folder>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/livelib/livelib_cases.h"
#include "tests/livelib/orvalink_api.h"

using namespace zr::livelibtest;

#if defined(__i386__)
// The caller pushes the arguments and calls; this thunk stands in for the export. It takes the
// return address off the stack, so that the export finds exactly the frame the caller built,
// notes the stack pointer, calls the export, and notes the stack pointer again. Under the
// standard calling convention the export removes its arguments, which leaves the stack pointer
// where it was before the caller pushed them. The thunk then puts the stack pointer where such
// a callee leaves it, whatever the export did, so a wrong convention is reported, not crashed on.
// EAX, EDX and the x87 stack, which carry the result, are not touched.
extern "C" {
void* stack_probe_target = nullptr;
std::uint32_t stack_probe_argument_bytes = 0;
std::uint32_t stack_probe_at_entry = 0;  // the export's arguments start here
std::uint32_t stack_probe_at_return = 0;
std::uint32_t stack_probe_return_address = 0;
void stack_probe_thunk();
}
asm(".text\n"
    ".globl _stack_probe_thunk\n"
    "_stack_probe_thunk:\n"
    "    popl _stack_probe_return_address\n"
    "    movl %esp, _stack_probe_at_entry\n"
    "    calll *_stack_probe_target\n"
    "    movl %esp, _stack_probe_at_return\n"
    "    movl _stack_probe_at_entry, %esp\n"
    "    addl _stack_probe_argument_bytes, %esp\n"
    "    jmpl *_stack_probe_return_address\n");
#endif

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

// Per export: how many calls were made through the probe, and how many left the stack pointer
// elsewhere than before the arguments were pushed.
struct StackRecord {
    int calls = 0;
    int wrong = 0;
    std::uint32_t argumentBytes = 0;
};
std::map<std::string, StackRecord> stackRecords;

// An export bound into its function type. Calling it calls the export; in the 32-bit build
// through the stack probe, whose findings go to stackRecords.
template <class Fn>
struct Probed;

template <class R, class... A>
struct Probed<R(ORVALINK_CALL*)(A...)> {
    using Fn = R(ORVALINK_CALL*)(A...);
    std::string name;
    Fn target = nullptr;

    R operator()(A... arguments) const {
#if defined(__i386__)
        // What the caller pushes: each argument in whole 4-byte slots.
        constexpr std::uint32_t pushed = (0u + ... + std::uint32_t((sizeof(A) + 3) / 4 * 4));
        stack_probe_target = reinterpret_cast<void*>(target);
        stack_probe_argument_bytes = pushed;
        R result = reinterpret_cast<Fn>(&stack_probe_thunk)(arguments...);
        std::uint32_t beforeArguments = stack_probe_at_entry + pushed;
        StackRecord& record = stackRecords[name];
        record.argumentBytes = pushed;
        ++record.calls;
        if (stack_probe_at_return != beforeArguments) {
            ++record.wrong;
            char text[160];
            std::snprintf(text, sizeof text, "%s: stack pointer 0x%08X after the call, 0x%08X before its %u "
                          "argument bytes were pushed", name.c_str(), unsigned(stack_probe_at_return),
                          unsigned(beforeArguments), unsigned(pushed));
            check(false, text);
        }
        return result;
#else
        ++stackRecords[name].calls;
        return target(arguments...);
#endif
    }
};

// The exports as the tests call them, each through Probed.
struct ProbedApi {
    std::map<std::string, Probed<OrvalinkApi::Getter>> getters;
    Probed<decltype(OrvalinkApi::upd_temps)> upd_temps;
    Probed<decltype(OrvalinkApi::upd_visib)> upd_visib;
    Probed<decltype(OrvalinkApi::upd_cloud1)> upd_cloud1;
    Probed<decltype(OrvalinkApi::upd_cloud2)> upd_cloud2;
    Probed<decltype(OrvalinkApi::upd_Tstorm)> upd_Tstorm;
    Probed<decltype(OrvalinkApi::upd_wind0)> upd_wind0;
    Probed<decltype(OrvalinkApi::upd_wind1)> upd_wind1;
    Probed<decltype(OrvalinkApi::upd_wind2)> upd_wind2;
    Probed<decltype(OrvalinkApi::upd_wind3)> upd_wind3;
    Probed<decltype(OrvalinkApi::upd_APHead)> upd_APHead;
    Probed<decltype(OrvalinkApi::upd_APAlt)> upd_APAlt;
    Probed<decltype(OrvalinkApi::upd_test)> upd_test;
    Probed<decltype(OrvalinkApi::sleep_secs)> sleep_secs;

    explicit ProbedApi(const OrvalinkApi& bound)
        : upd_temps{"upd_temps", bound.upd_temps}, upd_visib{"upd_visib", bound.upd_visib},
          upd_cloud1{"upd_cloud1", bound.upd_cloud1}, upd_cloud2{"upd_cloud2", bound.upd_cloud2},
          upd_Tstorm{"upd_Tstorm", bound.upd_Tstorm}, upd_wind0{"upd_wind0", bound.upd_wind0},
          upd_wind1{"upd_wind1", bound.upd_wind1}, upd_wind2{"upd_wind2", bound.upd_wind2},
          upd_wind3{"upd_wind3", bound.upd_wind3}, upd_APHead{"upd_APHead", bound.upd_APHead},
          upd_APAlt{"upd_APAlt", bound.upd_APAlt}, upd_test{"upd_test", bound.upd_test},
          sleep_secs{"sleep_secs", bound.sleep_secs} {
        for (const auto& [name, getter] : bound.getters) getters[name] = {name, getter};
    }

    double get(const std::string& name) const { return getters.at(name)(); }
};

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
        for (int i = 0; i < 1200; ++i) {  // up to 60 s for the window to appear (an emulated CPU is slow)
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

void setterCasesArrive(ProbedApi& api, const std::string& exe, const std::string& work, bool fs95) {
    const char* sim = fs95 ? "FS95" : "FS98";
    Stand stand(exe, work + "\\setters.log", fs95 ? "FS6MAIN" : "FS98MAIN", {"--sim", fs95 ? "fs95" : "fs98"});
    check(stand.ready(), std::string(sim) + ": simstand window up");
    if (!stand.ready()) return;
    for (const auto& c : setterCases<ProbedApi>()) {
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

void gettersReturnScript(ProbedApi& api, const std::string& exe, const std::string& work, bool fs95) {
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

void faults(ProbedApi& api, const std::string& exe, const std::string& work) {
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
    OrvalinkApi bound;
    std::string missing;
    bool complete = bound.bind(
        [library](const char* name) { return reinterpret_cast<void*>(::GetProcAddress(library, name)); }, missing);
    check(complete, "all 31 exports bound by plain name " + missing);
    if (!complete) return 1;
    check(reinterpret_cast<void*>(::GetProcAddress(library, MAKEINTRESOURCEA(5))) ==
              reinterpret_cast<void*>(bound.getters["get_curr_lat"]),
          "get_curr_lat is ordinal 5");
    ProbedApi api(bound);

    check(api.get("get_alt") == 1.0 && api.upd_visib(5.0) == 1, "no simulator window: 1.0 and 1");
    check(api.sleep_secs(0) == 0, "sleep_secs(0) returns 0");
    DWORD start = ::GetTickCount();
    check(api.sleep_secs(1) == 0 && ::GetTickCount() - start >= 900, "sleep_secs(1) waits a second and returns 0");
    for (bool fs95 : {true, false}) {
        setterCasesArrive(api, exe, work, fs95);
        gettersReturnScript(api, exe, work, fs95);
    }
    faults(api, exe, work);

    // Every export was called, and (32-bit) each call left the stack as the caller had it.
    for (const auto& [name, record] : stackRecords) {
        char text[160];
#if defined(__i386__)
        std::snprintf(text, sizeof text, "%s removed its %u argument bytes in %d of %d calls", name.c_str(),
                      unsigned(record.argumentBytes), record.calls - record.wrong, record.calls);
#else
        std::snprintf(text, sizeof text, "%s called %d times", name.c_str(), record.calls);
#endif
        check(record.calls > 0 && record.wrong == 0, text);
    }
    check(stackRecords.size() == 31, "all 31 exports called, " + std::to_string(stackRecords.size()) + " seen");
    std::printf("%s: %d failure(s)\n", failures == 0 ? "PASS" : "FAIL", failures);
    return failures == 0 ? 0 : 1;
}
