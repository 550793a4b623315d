// dislist-log on a log of a gigabyte, made by repeating one real run: the
// plug-in's own log of the stand-in player playing a playlist through the
// DLL. `summary` and `export --run N` each run in a process of their own,
// beside the floor: the same file read through once, bare, a megabyte at a
// time, with nothing done to the bytes. Each prints its speed and its
// process's peak working set. Prints figures; not a timed test.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/owners.h"
#include "bench/bench_util.h"
#include "commands.h"
#include "log_tail.h"
#include "player.h"

namespace {

constexpr std::uint64_t kTarget = 1ull << 30;

// Output that only counts what arrives.
class Discard final : public dislist_log::TextOutput {
 public:
  bool Write(std::string_view utf8) override {
    bytes += utf8.size();
    return true;
  }
  std::uint64_t bytes = 0;
};

class NoConsole final : public dislist_log::Console {
 public:
  bool InputIsConsole() override { return false; }
  bool OutputIsConsole() override { return false; }
  bool OwnsWindow() override { return false; }
  void DropTypedAhead() override {}
  bool ReadLine(std::string&) override { return false; }
};

// One run of the player as the plug-in logs it: start-up, 400 tracks played
// from a playlist of 400, each removing the one before, and shut-down.
std::string OneRealRun() {
  standin::LogTail log;
  standin::Player player(standin::ProgramFolder() + L"AIMP_Dislist.dll");
  auto name = [](int i) { return L"C:\\Music\\Some Artist\\Some Album\\Track " + std::to_wstring(i) + L".mp3"; };
  for (int i = 0; i < 400; ++i) player.objects.AddItem(name(i), L"Some Artist - Title " + std::to_wstring(i));
  player.Start();
  for (int i = 0; i < 400; ++i) player.Play(standin::RecordFor(name(i)));
  player.Stop();
  return log.NewBytes();
}

std::uint64_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  return ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
}

// The child's part: one measurement of the log at `path`, printed.
int Measure(const std::wstring& what, const std::wstring& path, const std::wstring& extra) {
  const double start = bench::NowSeconds();
  std::uint64_t bytes = 0;
  if (what == L"floor") {
    const dislist::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    std::vector<char> buffer(1 << 20);
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
      bytes += read;
    }
  } else {
    Discard out, err;
    NoConsole console;
    std::vector<std::wstring> arguments = {what};
    if (what == L"export") arguments = {L"export", extra, L"--run", L"2"};
    arguments.insert(arguments.end(), {L"--file", path});
    if (dislist_log::ExecuteCommandLine(arguments, out, err, console) != 0) {
      std::printf("  %ls: FAILED\n", what.c_str());
      return 1;
    }
    bytes = standin::FileSize(path);
  }
  const double seconds = bench::NowSeconds() - start;
  std::printf("  %-8ls %7.0f MB/s   peak working set %5.1f MB\n", what.c_str(),
              static_cast<double>(bytes) / (1 << 20) / seconds, static_cast<double>(PeakWorkingSet()) / (1 << 20));
  std::fflush(stdout);
  return 0;
}

// Runs this program again for one measurement, and waits for it, within a
// limit.
bool InChild(const std::wstring& what, const std::wstring& path, const std::wstring& extra) {
  wchar_t self[MAX_PATH * 4] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + what + L" \"" + path + L"\" \"" + extra + L"\"";
  // The child prints to this program's own outputs.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  const dislist::UniqueHandle child(process.hProcess), thread(process.hThread);
  DWORD code = 1;
  return ::WaitForSingleObject(child.get(), 600000) == WAIT_OBJECT_0 && ::GetExitCodeProcess(child.get(), &code) &&
         code == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4) return Measure(argv[1], argv[2], argv[3]);
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"dislist-log-bench.log";
  const std::wstring playlist = std::wstring(temp) + L"dislist-log-bench.m3u8";

  const std::string run = OneRealRun();
  if (run.empty()) {
    std::printf("log reader: the plug-in logged nothing (no C:\\AIMPPlugin?)\n");
    return 1;
  }
  std::uint64_t size = 0, runs = 0;
  {
    dislist::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    std::string chunk;
    while (size < kTarget) {
      chunk.clear();
      while (chunk.size() < (8u << 20)) {
        chunk += run;
        ++runs;
      }
      DWORD written = 0;
      if (!::WriteFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr)) break;
      size += written;
    }
  }
  std::printf("log reader: a %.0f MB log of %llu runs of %.1f kB, each run of the player repeated:\n",
              static_cast<double>(size) / (1 << 20), static_cast<unsigned long long>(runs),
              static_cast<double>(run.size()) / 1024);
  std::fflush(stdout);
  bool ok = true;
  for (const wchar_t* what : {L"floor", L"summary", L"export"}) ok = InChild(what, path, playlist) && ok;
  ::DeleteFileW(path.c_str());
  ::DeleteFileW(playlist.c_str());
  return ok ? 0 : 1;
}
