#include "log_reading.h"

#include <algorithm>
#include <climits>

#include "base/names.h"
#include "base/owners.h"
#include "base/utf16.h"
#include "files.h"
#include "texts.h"

namespace dislist_log {

namespace {

// The file's last-written time in the local time of that day.
bool LastWritten(HANDLE file, SYSTEMTIME& local) {
  FILETIME written = {};
  SYSTEMTIME utc = {};
  return ::GetFileTime(file, nullptr, nullptr, &written) && ::FileTimeToSystemTime(&written, &utc) &&
         ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
}

Failure CannotRead(const std::wstring& path, LogGiven given, DWORD error) {
  const bool defaultLog = given == LogGiven::kDefault;
  if (defaultLog && error == ERROR_PATH_NOT_FOUND) return {Status::kFailed, texts::NoLogFolder(Utf8(dislist::kLogFolder))};
  if (defaultLog && error == ERROR_FILE_NOT_FOUND) return {Status::kFailed, texts::NothingLoggedYet(Utf8(path))};
  // Windows says access denied for a folder opened as a file.
  if (KindOfPath(path) == PathKind::kFolder) return {Status::kFailed, texts::LogIsAFolder(Utf8(path))};
  return {Status::kFailed, texts::CannotRead(Utf8(path), error)};
}

// A line an editor saved again in this PC's ANSI code page, as UTF-8.
bool FromAnsi(std::string_view line, std::string& utf8) {
  if (line.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int size = static_cast<int>(line.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, line.data(), size, nullptr, 0);
  if (units <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  if (::MultiByteToWideChar(CP_ACP, 0, line.data(), size, &wide[0], units) != units) return false;
  utf8.resize(dislist::WideToUtf8Into(wide.data(), wide.size(), utf8));
  return !utf8.empty();
}

}  // namespace

void KeepRemoval(const Keep& keep, const Outcome& removal, std::vector<Removal>& kept) {
  const auto run = static_cast<std::uint64_t>(removal.run);
  if (keep.which == Keep::Which::kNone || (keep.which == Keep::Which::kRun && run != keep.value)) return;
  if (keep.which == Keep::Which::kLastRuns) {
    // Runs are numbered one after another: those more than the count
    // before this one can no longer be among the last.
    const auto tooOld = [&](const Removal& old) { return static_cast<std::uint64_t>(old.run) + keep.value <= run; };
    kept.erase(std::remove_if(kept.begin(), kept.end(), tooOld), kept.end());
  } else if (keep.which == Keep::Which::kLatestRemoving && !kept.empty() && kept.back().run != removal.run) {
    kept.clear();
  }
  kept.push_back(Removal{removal.run, removal.line, std::string(removal.fileName), std::string(removal.displayText)});
}

Problem ReadLog(const std::wstring& path, LogGiven given, const Keep& keep, LogReading& reading) {
  // Shared for writing: the player may be appending while we read. What it
  // appends after the reading's end is not part of this reading.
  dislist::UniqueFile file(fileCalls.createFile(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return CannotRead(path, given, ::GetLastError());
  reading.haveTime = LastWritten(file.get(), reading.lastWritten);
  LogScanner scanner(
      [&](const Outcome& outcome) {
        if (outcome.role == LineRole::kSuccess) KeepRemoval(keep, outcome, reading.removals);
      },
      FromAnsi);
  LineSplitter splitter(scanner);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    DWORD read = 0;
    if (!fileCalls.readFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      return CannotRead(path, given, ::GetLastError());
    }
    if (read == 0) break;
    splitter.Feed(buffer.data(), read);
  }
  splitter.Finish();
  reading.scan = scanner.TakeResult();
  if (reading.scan.lines > 0 && reading.scan.provingLines == 0) {
    return Failure{Status::kFailed, texts::NotALog(Utf8(path), Utf8(dislist::kLogFilePath),
                                                   given == LogGiven::kDropped, given == LogGiven::kNamed)};
  }
  return std::nullopt;
}

}  // namespace dislist_log
