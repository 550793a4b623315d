#include "report.h"

#include <algorithm>
#include <string_view>

#include "log/log_lines.h"
#include "texts.h"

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
    std::string count = Counted(run.*row.field, row.one, row.many);
    std::replace(count.begin(), count.end(), ' ', texts::kGlue);  // a count is never broken
    text += (text.empty() ? "" : ", ") + count;
  }
  return text;
}

// The run's line, wrapped under itself, then its hints.
std::string RunLine(const RunSummary& run) {
  std::string line = texts::RunHeading(run.number, run.firstLine, run.lastLine);
  if (!run.startupFailure.empty()) {
    line += texts::kStartupFailedMark;
  } else if (run.number > 0 && run.ready == 0) {
    line += texts::kStartupUnfinishedMark;
  }
  line += " " + Counts(run, [](const Row& row, std::uint64_t count) {
    return row.shown == Shown::kAlways || (row.shown == Shown::kWhenAny && count > 0);
  });
  std::string text = texts::Paragraph(line, "", "    ");
  for (const std::string& hint : RunHints(run)) text += texts::Paragraph(hint, "  hint: ", "        ");
  return text;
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
  if (run.remoteWindowMissing) return texts::kStepRemoteWindow;
  if (line == lines::kWindowFailed) return texts::kStepNotifyWindow;
  if (line == lines::kRegistrationFailed) return texts::kStepRegistration;
  if (line == lines::kManagerUnavailable) return texts::kStepPlaylists;
  return texts::StepAtLine(run.startupFailure);
}

}  // namespace

std::vector<std::string> RunHints(const RunSummary& run) {
  std::vector<std::string> hints;
  const std::string trackFile = Utf8(dislist::kCurrentTrackFileName);
  if (!run.startupFailure.empty()) {
    hints.push_back(texts::StartupFailed(FailedStep(run)));
  } else if (run.recordUnreadable > 0) {
    hints.push_back(texts::TrackUnreadable(run.recordUnreadable));
  } else if (run.ready > 0 && run.tracksStarted == 0) {
    hints.push_back(texts::kNoTrackStart);
  }
  if (run.trackFileAccessDenied > 0) {
    hints.push_back(texts::TrackFileDenied(trackFile));
  } else if (run.trackFileFailures > 0) {
    hints.push_back(texts::TrackFileFailed(trackFile, run.trackFileFailures));
  }
  if (run.notFound > 0) hints.push_back(texts::NotFound(run.notFound));
  if (run.refused > 0) hints.push_back(texts::Refused(run.refused));
  if (run.playlistUnavailable > 0) hints.push_back(texts::NoPlayingPlaylist(run.playlistUnavailable));
  return hints;
}

std::string MinuteText(const SYSTEMTIME& time) {
  return std::to_string(time.wYear) + "-" + TwoDigits(time.wMonth) + "-" + TwoDigits(time.wDay) + " " +
         TwoDigits(time.wHour) + ":" + TwoDigits(time.wMinute);
}

std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns) {
  const ScanResult& scan = reading.scan;
  const auto& runs = scan.runs;
  std::string text = texts::Paragraph(texts::LogHeader(Utf8(logPath), scan.lines, runs.size()));
  const std::size_t hidden = runs.size() > mostRuns ? runs.size() - mostRuns : 0;
  if (hidden > 0) text += texts::Paragraph(texts::EarlierRunsHidden(hidden));
  for (std::size_t i = hidden; i < runs.size(); ++i) text += RunLine(runs[i]);
  if (!runs.empty() && runs.front().number == 0 && hidden == 0) text += texts::Paragraph(texts::kRunZero);
  if (scan.notUtf8 > 0) text += texts::Paragraph(texts::LinesNotUtf8(scan.notUtf8));
  text += texts::Paragraph(texts::TotalHeading(runs.size()) + " " +
                               Counts(Total(runs), [](const Row& row, std::uint64_t) { return static_cast<bool>(row.summed); }),
                           "", "    ");
  text += texts::Paragraph(reading.haveTime ? texts::LastWritten(MinuteText(reading.lastWritten))
                                            : std::string(texts::kLastWrittenUnknown));
  return text;
}

std::string OddNotes(const OddLines& odd) {
  const std::uint64_t total =
      odd.foreign + odd.misplaced + odd.unfinishedBlocks + odd.overlong + (odd.truncatedLastLine ? 1 : 0);
  if (total == 0) return std::string();
  std::string kinds;
  if (odd.foreign) kinds += texts::OtherProgramLines(odd.foreign);
  if (odd.misplaced) kinds += texts::MisplacedLines(odd.misplaced);
  if (odd.unfinishedBlocks) kinds += texts::UnfinishedChecks(odd.unfinishedBlocks);
  if (odd.overlong) kinds += texts::OverlongLines(odd.overlong);
  if (odd.truncatedLastLine) kinds += texts::kLastLineCut;
  std::vector<std::uint64_t> examples = odd.examples;
  std::sort(examples.begin(), examples.end());
  std::string text = texts::Paragraph(texts::OddLinesNote(total, kinds, examples));
  for (const UnfinishedCheck& check : odd.unfinished) {
    text += texts::Paragraph(texts::UnfinishedCheck(check.line, check.previousFile, check.fileName));
  }
  return text;
}

Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, RunRange& range) {
  range = RunRange();
  const std::string known =
      runs.empty() ? std::string(texts::kNoRuns) : texts::KnownRuns(runs.front().number, runs.back().number);
  if (line.run.given) {
    const bool exists = line.run.valid && std::any_of(runs.begin(), runs.end(), [&](const RunSummary& run) {
                          return static_cast<std::uint64_t>(run.number) == line.run.value;
                        });
    if (!exists) return Failure{Status::kWrongUse, texts::NoSuchRun(line.run.text, known)};
    range.first = range.last = static_cast<int>(line.run.value);
  }
  if (line.last.given) {
    if (!line.last.valid || line.last.value == 0) {
      return Failure{Status::kWrongUse, texts::LastNeedsCount(line.last.text, known)};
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
  if (line.run.given) return texts::RunSelection(line.run.text);
  if (line.last.given) {
    return texts::LastRunsSelection(line.last.value, line.last.text);
  }
  return texts::kWholeLog;
}

const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs) {
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->removed > 0) return &*run;
  }
  return nullptr;
}

std::string WhereRemovalsAre(const std::vector<RunSummary>& runs) {
  const RunSummary* run = LastRunThatRemoved(runs);
  return run == nullptr ? std::string(texts::kNoRunRemoved) : texts::WhereRemovalsAre(run->number, run->removed);
}

}  // namespace dislist_log
