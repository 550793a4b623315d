// What dislist-log says of a log it has read, as text for the command layer
// to print: the runs with their counts and what went wrong in them, the
// total and the log's last-written time, the odd lines, and which runs a
// selection picks.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "command_line.h"
#include "log_reading.h"

namespace dislist_log {

// The runs, the last `mostRuns` of them line by line (saying how many
// earlier ones are left out), each with its hints, then the total over all
// runs and when the log was last written.
std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns);
// The odd lines as notes, a line each; empty when there are none.
std::string OddNotes(const OddLines& odd);

// What went wrong in a run and the one thing to do about it, one plain
// sentence per problem in the order the run met them, from what the log
// recorded of that run and nothing else: a clean run gets none.
std::vector<std::string> RunHints(const RunSummary& run);

// "2026-12-10 16:40": a local time to the minute.
std::string MinuteText(const SYSTEMTIME& time);

// The runs that --run or --last select, from `first` to `last`.
struct RunRange {
  int first = 0;
  int last = 0x7FFFFFFF;
};
// The range chosen, or a wrong choice explained.
Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, RunRange& range);
// What the command keeps of the removals while the log is read.
Keep KeepFor(const CommandLine& line);
// The selection in words: "run 3", "the last run", "the last 2 runs" or
// "the log".
std::string SelectionWords(const CommandLine& line);
// The last run that removed any entry; null when none did.
const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs);
// For a selection that removed nothing: the run that last did, and how to
// choose it, or that no run did.
std::string WhereRemovalsAre(const std::vector<RunSummary>& runs);

}  // namespace dislist_log
