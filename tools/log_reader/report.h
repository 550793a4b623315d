// What dislist-log says of a log it has read, as text for the command layer
// to print, and which runs a selection picks.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"
#include "log_reading.h"

namespace dislist_log {

// The last `mostRuns` runs line by line, each with its hints (a hint that
// holds for several of them said once after them, naming them), then the
// total over all runs and when the log was last written.
std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns);
// The odd lines and unfinished removals as notes; empty when there are none.
std::string OddNotes(const OddLines& odd);

// What went wrong in a run and the one thing to do about it, a hint per
// problem, from what the log recorded of that run: a clean run gets none.
// `detail` tells two hints of one kind apart (the step that failed, the
// error); hints alike in both are said once for several runs, their counts
// added up.
struct Hint {
  enum class Kind { kStartupFailed, kTrackUnreadable, kNoTrackStart, kTrackFileDenied, kTrackFileFailed,
                    kNotFound, kRefused, kNoPlayingPlaylist };
  Kind kind;
  std::string detail;
  std::uint64_t count = 0;
  std::uint32_t error = 0;
};
std::vector<Hint> RunHints(const RunSummary& run);
// The hint in words, said for `runs` runs at once.
std::string HintText(const Hint& hint, std::size_t runs);

std::string MinuteText(const SYSTEMTIME& time);

// The runs a command takes: those --run, --last or --all choose, or,
// without them, the latest run that removed entries.
struct Selection {
  int first = 0, last = -1;  // none when first > last
  std::string words;         // "run 3", "the last 2 runs", "every run"
  std::string flags;         // the same as options: "--run 3"
  bool latest = false;       // chosen for the user: the latest that removed entries
  std::uint64_t removed = 0;
  bool Holds(int run) const { return run >= first && run <= last; }
};
Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, Selection& chosen);
// What the command keeps of the removals while the log is read.
Keep KeepFor(const CommandLine& line);
// Null when no run removed any entry.
const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs);
// For a selection that removed nothing: the run that last did, and how to
// choose it.
std::string WhereRemovalsAre(const std::vector<RunSummary>& runs);
// The names of the entries that come back, `most` of them, then how many
// more: the display text AIMP showed, or the file's name without it.
std::string EntriesShown(const std::vector<Removal>& removals, std::size_t most);

}  // namespace dislist_log
