#include "report.h"

#include <algorithm>
#include <string_view>

#include "log/log_lines.h"

namespace dislist_log {

namespace {

namespace lines = dislist::log_lines;
using counts::kRows;
using counts::Row;
using counts::Shown;

// The counts the table shows, with the rows `shows` picks.
template <typename Picks>
std::string Counts(const RunSummary& run, Picks shows) {
  std::string text;
  for (const Row& row : kRows) {
    if (!shows(row, run.*row.field)) continue;
    text += (text.empty() ? "" : ", ") + Counted(run.*row.field, row.one, row.many);
  }
  return text;
}

std::string RunLine(const RunSummary& run) {
  std::string line = "run " + std::to_string(run.number) + " (lines " + Number(run.firstLine) + "-" +
                     Number(run.lastLine) + (run.number == 0 ? ", before the first start-up" : "") + "):";
  if (!run.startupFailure.empty()) {
    line += " start-up FAILED (" + run.startupFailure + ");";
  } else if (run.number > 0 && run.ready == 0) {
    line += " start-up not finished;";
  }
  line += " " + Counts(run, [](const Row& row, std::uint64_t count) {
    return row.shown == Shown::kAlways || (row.shown == Shown::kWhenAny && count > 0);
  });
  line += "\n";
  for (const std::string& hint : RunHints(run)) line += "  hint: " + hint + "\n";
  return line;
}

// Every count of the runs that the table sums, added up.
RunSummary Total(const std::vector<RunSummary>& runs) {
  RunSummary total;
  for (const RunSummary& run : runs) {
    for (const Row& row : kRows) {
      if (row.summed) total.*row.field += run.*row.field;
    }
  }
  return total;
}

std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The step that ended a failed start-up, by the line that ended it.
std::string FailedStep(const RunSummary& run) {
  const std::string_view line = run.startupFailure;
  if (run.remoteWindowMissing) return "AIMP's Remote Access window was not found";
  if (line == lines::kWindowFailed) return "its notification window could not be made";
  if (line == lines::kRegistrationFailed) return "its registration with AIMP's Remote Access window failed";
  if (line == lines::kManagerUnavailable) return "AIMP gave it no playlist manager";
  return "\"" + run.startupFailure + "\"";
}

}  // namespace

std::vector<std::string> RunHints(const RunSummary& run) {
  std::vector<std::string> hints;
  const std::string trackFile = Utf8(dislist::kCurrentTrackFileName);
  if (!run.startupFailure.empty()) {
    hints.push_back("the plug-in did not start: " + FailedStep(run) +
                    ". Restart AIMP, and make sure it is AIMP that loads the plug-in");
  } else if (run.recordUnreadable > 0) {
    hints.push_back("AIMP told the plug-in of track starts, but its track record could not be read " +
                    Counted(run.recordUnreadable, "time", "times") +
                    " (the log's REMOTE: lines after each AIMP_RA_NOTIFY_TRACK_START say which step failed): "
                    "no entry is removed at such a start; restart AIMP");
  } else if (run.ready > 0 && run.tracksStarted == 0) {
    hints.push_back("no track start was heard in this run: if AIMP played tracks in this run, it did not tell "
                    "the plug-in: restart AIMP");
  }
  if (run.trackFileAccessDenied > 0) {
    hints.push_back(trackFile + " could not be written, access denied (the plug-in's folder is under "
                                "Program Files?): give your user write access to that folder; removal works all "
                                "the same");
  } else if (run.trackFileFailures > 0) {
    hints.push_back(trackFile + " could not be written (the log's WINDOWS ERROR line says why); "
                                "removal works all the same");
  }
  if (run.notFound > 0) {
    hints.push_back(Counted(run.notFound, "previous track", "previous tracks") +
                    " not found in the playing playlist (played from another playlist, or the file name written "
                    "differently there): play from the playlist that is to be emptied");
  }
  if (run.refused > 0) {
    hints.push_back("AIMP refused " + Counted(run.refused, "deletion", "deletions") +
                    ": the playlist is read-only or locked; unlock it in AIMP (those entries stay)");
  }
  if (run.playlistUnavailable > 0) {
    hints.push_back("no playlist was playing at " + Counted(run.playlistUnavailable, "track change", "track changes") +
                    ": play the tracks from a playlist, or nothing is removed");
  }
  return hints;
}

std::string MinuteText(const SYSTEMTIME& time) {
  return std::to_string(time.wYear) + "-" + TwoDigits(time.wMonth) + "-" + TwoDigits(time.wDay) + " " +
         TwoDigits(time.wHour) + ":" + TwoDigits(time.wMinute);
}

std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns) {
  const ScanResult& scan = reading.scan;
  const auto& runs = scan.runs;
  std::string text = Utf8(logPath) + ": " + Counted(scan.lines, "line", "lines") + ", " +
                     Counted(runs.size(), "run", "runs") + " of the player\n";
  const std::size_t hidden = runs.size() > mostRuns ? runs.size() - mostRuns : 0;
  if (hidden > 0) {
    text += "(" + Counted(hidden, "earlier run", "earlier runs") + " not shown; dislist-log summary lists them all)\n";
  }
  for (std::size_t i = hidden; i < runs.size(); ++i) text += RunLine(runs[i]);
  if (!runs.empty() && runs.front().number == 0 && hidden == 0) {
    text += "run 0 is what the log holds before its first start-up; --run 0 selects it\n";
  }
  if (scan.notUtf8 > 0) {
    text += Counted(scan.notUtf8, "line is", "lines are") +
            " not valid UTF-8 (the log was saved in another encoding?): names in " +
            (scan.notUtf8 == 1 ? "it" : "them") + " may show wrongly\n";
  }
  text += "total (" + Counted(runs.size(), "run", "runs") + "): " +
          Counts(Total(runs), [](const Row& row, std::uint64_t) { return static_cast<bool>(row.summed); }) + "\n";
  text += reading.haveTime ? "last written " + MinuteText(reading.lastWritten) + " (local time)\n"
                           : std::string("last written: unknown (the file's time could not be read)\n");
  return text;
}

std::string OddNotes(const OddLines& odd) {
  const std::uint64_t total =
      odd.foreign + odd.misplaced + odd.unfinishedBlocks + odd.overlong + (odd.truncatedLastLine ? 1 : 0);
  if (total == 0) return std::string();
  std::string text = "note: " + Counted(total, "odd line", "odd lines") + " not counted as anything:";
  if (odd.foreign) text += " " + Number(odd.foreign) + " not from the plug-in;";
  if (odd.misplaced) text += " " + Counted(odd.misplaced, "outcome", "outcomes") + " outside a removal check;";
  if (odd.unfinishedBlocks) {
    text += " " + Counted(odd.unfinishedBlocks, "removal check", "removal checks") + " with no outcome;";
  }
  if (odd.overlong) text += " " + Number(odd.overlong) + " overlong;";
  if (odd.truncatedLastLine) text += " the last line is cut short;";
  std::vector<std::uint64_t> examples = odd.examples;
  std::sort(examples.begin(), examples.end());
  text += examples.size() == 1 ? " at line" : " first at lines";
  for (std::uint64_t line : examples) text += " " + Number(line);
  text += "\n";
  for (const UnfinishedCheck& check : odd.unfinished) {
    text += "note: the removal check at line " + Number(check.line) + " has no outcome";
    if (!check.previousFile.empty()) text += ": it was looking for " + check.previousFile;
    if (!check.fileName.empty()) text += " and had found " + check.fileName;
    text += "; whether that entry was removed is not known\n";
  }
  return text;
}

Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, RunRange& range) {
  range = RunRange();
  const std::string known = runs.empty() ? std::string("the log has no runs")
                                         : "the log has runs " + std::to_string(runs.front().number) + " to " +
                                               std::to_string(runs.back().number);
  if (line.run.given) {
    const bool exists = line.run.valid && std::any_of(runs.begin(), runs.end(), [&](const RunSummary& run) {
                          return static_cast<std::uint64_t>(run.number) == line.run.value;
                        });
    if (!exists) return Failure{Status::kWrongUse, "--run " + line.run.text + ": no such run; " + known};
    range.first = range.last = static_cast<int>(line.run.value);
  }
  if (line.last.given) {
    if (!line.last.valid || line.last.value == 0) {
      return Failure{Status::kWrongUse, "--last " + line.last.text + ": takes a count of runs from 1; " + known};
    }
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(line.last.value, runs.size()));
    range.first = runs.empty() ? 0 : runs[runs.size() - count].number;
  }
  return std::nullopt;
}

Keep KeepFor(const CommandLine& line) {
  switch (line.command) {
    case Command::kSummary:
      return {Keep::Which::kNone, 0};
    case Command::kReport:
      return {Keep::Which::kLatestRemoving, 0};
    case Command::kRemoved:
    case Command::kExport:
      break;
  }
  if (line.run.given) return {line.run.valid ? Keep::Which::kRun : Keep::Which::kNone, line.run.value};
  if (line.last.given) return {line.last.valid ? Keep::Which::kLastRuns : Keep::Which::kNone, line.last.value};
  return {Keep::Which::kAll, 0};
}

std::string SelectionWords(const CommandLine& line) {
  if (line.run.given) return "run " + line.run.text;
  if (line.last.given) {
    return line.last.value == 1 ? std::string("the last run") : "the last " + line.last.text + " runs";
  }
  return "the log";
}

const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs) {
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->removed > 0) return &*run;
  }
  return nullptr;
}

std::string WhereRemovalsAre(const std::vector<RunSummary>& runs) {
  const RunSummary* run = LastRunThatRemoved(runs);
  if (run == nullptr) return "no run of this log removed anything";
  const std::string number = std::to_string(run->number);
  return "the last run that removed entries is run " + number + " (" + Number(run->removed) +
         " removed): choose it with --run " + number;
}

}  // namespace dislist_log
