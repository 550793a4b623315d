// The one reading of the log that every command works from: opened once,
// read through a megabyte at a time, the removals the command needs kept.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "messages.h"
#include "log_scanner.h"

namespace dislist_log {

// Which removals a command keeps while the log is read: those it shows, no
// more, so a log of any size is read in bounded memory.
struct Keep {
  enum class Which { kNone, kAll, kRun, kLastRuns, kLatestRemoving };
  Which which = Which::kNone;
  std::uint64_t value = 0;  // the run (kRun), the count of runs (kLastRuns)
};

struct LogReading {
  ScanResult scan;
  bool haveTime = false;
  SYSTEMTIME lastWritten = {};  // local time, when haveTime
  std::vector<Removal> removals;  // those kept, in the log's order
};

// How the log was chosen: not at all (a missing folder or file then says
// what that means for the plug-in), dropped on the program, or named.
enum class LogGiven { kDefault, kDropped, kNamed };

// Fails when the log cannot be read, or holds lines and none that only the
// plug-in writes.
Problem ReadLog(const std::wstring& path, LogGiven given, const Keep& keep, LogReading& reading);

// Adds a removal to `kept` as `keep` says, dropping what it no longer needs.
void KeepRemoval(const Keep& keep, const Outcome& removal, std::vector<Removal>& kept);

}  // namespace dislist_log
