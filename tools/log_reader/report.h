// What dislist-log says of a log it has read, as text for the command layer
// to print, and which runs a selection picks.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "command_line.h"
#include "log_reading.h"

namespace dislist_log {

// The last `mostRuns` runs line by line, each with its hints, then the
// total over all runs and when the log was last written.
std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns);
// The odd lines as notes; empty when there are none.
std::string OddNotes(const OddLines& odd);

// What went wrong in a run and the one thing to do about it, a sentence
// per problem, from what the log recorded of that run: a clean run gets none.
std::vector<std::string> RunHints(const RunSummary& run);

std::string MinuteText(const SYSTEMTIME& time);

// The runs that --run or --last select.
struct RunRange {
  int first = 0;
  int last = 0x7FFFFFFF;
};
Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, RunRange& range);
// What the command keeps of the removals while the log is read.
Keep KeepFor(const CommandLine& line);
// "run 3", "the last run", "the last 2 runs" or "the log".
std::string SelectionWords(const CommandLine& line);
// Null when no run removed any entry.
const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs);
// For a selection that removed nothing: the run that last did, and how to
// choose it.
std::string WhereRemovalsAre(const std::vector<RunSummary>& runs);

}  // namespace dislist_log
