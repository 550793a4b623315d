/*
 * Builds the log reader's reports as text: a summary of runs with their hints, notes on odd lines,
 * the list of entries coming back, and the choice of runs a command acts on. SummaryText writes
 * the header, hides all but the last mostRuns runs and passes the rest to RunLines. RunLines takes
 * each run's problems from RunHints, words them with HintText and folds hints shared by several
 * runs into one paragraph. Counts reads a run's numbers through member pointers in the kRows
 * table, so what each row says, when it shows and whether it is summed all come from that table.
 * SelectRuns and KeepFor read --run, --last and --all in the same order of precedence.
 */
#include "report.h"

#include <algorithm>
#include <string_view>

#include "log/log_lines.h"
#include "playlist.h"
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
  // Rows come out in kRows order, joined by ", "; shows gets each row and its value and decides
  // whether that row appears at all.
  std::string text;
  for (const Row& row : kRows) {
    if (!shows(row, run.*row.field)) continue;
    // Wrapped turns each glue back into a space when it prints, so the number and its noun stay
    // together on one line.
    std::string count = Counted(run.*row.field, row.one, row.many);
    std::replace(count.begin(), count.end(), ' ', texts::kGlue);  // a count is never broken
    text += (text.empty() ? "" : ", ") + count;
  }
  return text;
}

// The run's line, wrapped under itself.
std::string RunLine(const RunSummary& run) {
  std::string line = texts::RunHeading(run.number, run.firstLine, run.lastLine);
  // A failed start-up outranks an unfinished one. Run 0 is left out of the unfinished check
  // because the log lacks its start, so a ready count of zero says nothing about it.
  if (!run.startupFailure.empty()) {
    line += texts::kStartupFailedMark;
  } else if (run.number > 0 && run.ready == 0) {
    line += texts::kStartupUnfinishedMark;
  }
  // kAlways rows show even at zero; kWhenAny rows show only when the run has at least one.
  line += " " + Counts(run, [](const Row& row, std::uint64_t count) {
    return row.shown == Shown::kAlways || (row.shown == Shown::kWhenAny && count > 0);
  });
  // Lines after the first are indented four spaces under the run's heading.
  return texts::Paragraph(line, "", "    ");
}

// count is not compared, so two runs' hints of one kind, detail and error match whatever their
// counts are, and RunLines then adds those counts together.
bool Alike(const Hint& a, const Hint& b) { return a.kind == b.kind && a.detail == b.detail && a.error == b.error; }

// The runs, each with the hints it alone has; then each hint that several
// of them have, once, naming them, with their counts added up.
std::string RunLines(const std::vector<RunSummary>& runs, std::size_t from) {
  // One entry per distinct hint, in the order first met, with its summed count and the numbers of
  // the runs that had it.
  struct Shared {
    Hint hint;
    std::vector<int> runs;
  };
  // hints[i - from] is run i's own list, kept so the second pass need not call RunHints again.
  std::vector<std::vector<Hint>> hints;
  std::vector<Shared> shared;
  for (std::size_t i = from; i < runs.size(); ++i) {
    hints.push_back(RunHints(runs[i]));
    for (const Hint& hint : hints.back()) {
      // Example: run 3 with 2 tracks not found and run 4 with 5 give one entry that counts 7, for
      // runs 3 and 4.
      const auto same = std::find_if(shared.begin(), shared.end(), [&](const Shared& s) { return Alike(s.hint, hint); });
      if (same == shared.end()) {
        shared.push_back({hint, {runs[i].number}});
      } else {
        same->hint.count += hint.count;
        same->runs.push_back(runs[i].number);
      }
    }
  }
  // Every hint in hints was either matched or added to shared in the first loop, so this find
  // always lands on an entry.
  const auto alone = [&](const Hint& hint) {
    return std::find_if(shared.begin(), shared.end(), [&](const Shared& s) { return Alike(s.hint, hint); })
               ->runs.size() == 1;
  };
  std::string text;
  for (std::size_t i = from; i < runs.size(); ++i) {
    text += RunLine(runs[i]);
    // Hints seen in one run only are printed under that run, with a runs count of 1, so the
    // wording says "this run".
    for (const Hint& hint : hints[i - from]) {
      if (alone(hint)) text += texts::Paragraph(HintText(hint, 1), "  hint: ", "        ");
    }
  }
  // Shared hints follow all the run lines, in first-seen order, each headed by HintForRuns' list
  // of run numbers, such as "hint for runs 6 to 9: ".
  for (const Shared& each : shared) {
    if (each.runs.size() > 1) {
      text += texts::Paragraph(HintText(each.hint, each.runs.size()), "  " + texts::HintForRuns(each.runs),
                               "        ");
    }
  }
  return text;
}

// Every count of the runs that the table sums, added up.
RunSummary Total(const std::vector<RunSummary>& runs) {
  // Rows not marked summed keep RunSummary's default values; the total's row predicate shows only
  // the summed rows anyway.
  RunSummary total;
  for (const RunSummary& run : runs) {
    for (const Row& row : kRows) {
      if (row.summed) total.*row.field += run.*row.field;
    }
  }
  return total;
}

// 7 gives "07" and 12 gives "12"; only values under 10 are padded.
std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The step that ended a failed start-up, by the line that ended it.
std::string FailedStep(const RunSummary& run) {
  // remoteWindowMissing is checked before the failure line and wins whatever that line says. Other
  // lines must match a known one exactly, and any other line is quoted back through StepAtLine.
  const std::string_view line = run.startupFailure;
  if (run.remoteWindowMissing) return texts::kStepRemoteWindow;
  if (line == lines::kWindowFailed) return texts::kStepNotifyWindow;
  if (line == lines::kRegistrationFailed) return texts::kStepRegistration;
  if (line == lines::kManagerUnavailable) return texts::kStepPlaylists;
  return texts::StepAtLine(run.startupFailure);
}

}  // namespace

// Gives at most one start-up hint, chosen in the order failure, unreadable track record, then a
// ready run that started no track. It gives at most one track-file hint, where access denied takes
// the place of the general failure. It adds one hint each for not found, refused and no playing
// playlist when their counts are nonzero. A run with none of these gets an empty list.
std::vector<Hint> RunHints(const RunSummary& run) {
  using Kind = Hint::Kind;
  std::vector<Hint> hints;
  if (!run.startupFailure.empty()) {
    // The detail holds the failed step's words, so failures at different steps never merge in
    // RunLines.
    hints.push_back({Kind::kStartupFailed, FailedStep(run)});
  } else if (run.recordUnreadable > 0) {
    hints.push_back({Kind::kTrackUnreadable, "", run.recordUnreadable});
  } else if (run.ready > 0 && run.tracksStarted == 0) {
    hints.push_back({Kind::kNoTrackStart, ""});
  }
  if (run.trackFileAccessDenied > 0) {
    hints.push_back({Kind::kTrackFileDenied, ""});
  } else if (run.trackFileFailures > 0) {
    // The last error travels in error, so only runs whose last failures share one error code
    // merge.
    hints.push_back({Kind::kTrackFileFailed, "", run.trackFileFailures, run.trackFileError});
  }
  if (run.notFound > 0) hints.push_back({Kind::kNotFound, "", run.notFound});
  if (run.refused > 0) hints.push_back({Kind::kRefused, "", run.refused});
  if (run.playlistUnavailable > 0) hints.push_back({Kind::kNoPlayingPlaylist, "", run.playlistUnavailable});
  return hints;
}

// runs changes only the start-up and no-track-start wording between one run and several; the
// counts come from the hint itself.
std::string HintText(const Hint& hint, std::size_t runs) {
  const std::string trackFile = Utf8(dislist::kCurrentTrackFileName);
  switch (hint.kind) {
    case Hint::Kind::kStartupFailed:
      return texts::StartupFailed(hint.detail, runs);
    case Hint::Kind::kTrackUnreadable:
      return texts::TrackUnreadable(hint.count);
    case Hint::Kind::kNoTrackStart:
      return texts::NoTrackStart(runs);
    case Hint::Kind::kTrackFileDenied:
      return texts::TrackFileDenied(trackFile);
    case Hint::Kind::kTrackFileFailed:
      return texts::TrackFileFailed(trackFile, hint.count, hint.error);
    case Hint::Kind::kNotFound:
      return texts::NotFound(hint.count);
    case Hint::Kind::kRefused:
      return texts::Refused(hint.count);
    case Hint::Kind::kNoPlayingPlaylist:
      return texts::NoPlayingPlaylist(hint.count);
  }
  // Reached only by a kind value outside the listed enumerators.
  return std::string();
}

std::string MinuteText(const SYSTEMTIME& time) {
  // The year is unpadded and the rest two digits each, as year-month-day hour:minute, without
  // seconds.
  return std::to_string(time.wYear) + "-" + TwoDigits(time.wMonth) + "-" + TwoDigits(time.wDay) + " " +
         TwoDigits(time.wHour) + ":" + TwoDigits(time.wMinute);
}

std::string SummaryText(const std::wstring& logPath, const LogReading& reading, std::size_t mostRuns) {
  const ScanResult& scan = reading.scan;
  const auto& runs = scan.runs;
  std::string text = texts::Paragraph(texts::LogHeader(Utf8(logPath), scan.lines, runs.size()));
  // Example: 12 runs with mostRuns 5 hide 7, and RunLines starts at index 7; with no more runs
  // than mostRuns nothing is hidden.
  const std::size_t hidden = runs.size() > mostRuns ? runs.size() - mostRuns : 0;
  if (hidden > 0) text += texts::Paragraph(texts::EarlierRunsHidden(hidden));
  text += RunLines(runs, hidden);
  // The run-0 note appears only when run 0 is first and shown, since hiding drops the earliest
  // runs, run 0 among them.
  if (!runs.empty() && runs.front().number == 0 && hidden == 0) text += texts::Paragraph(texts::kRunZero);
  if (scan.notUtf8 > 0) text += texts::Paragraph(texts::LinesNotUtf8(scan.notUtf8));
  // The total covers every run, the hidden ones included.
  text += texts::Paragraph(texts::TotalHeading(runs.size()) + " " +
                               Counts(Total(runs), [](const Row& row, std::uint64_t) { return static_cast<bool>(row.summed); }),
                           "", "    ");
  // haveTime is false when the file's time could not be read.
  text += texts::Paragraph(reading.haveTime ? texts::LastWritten(MinuteText(reading.lastWritten))
                                            : std::string(texts::kLastWrittenUnknown));
  return text;
}

std::string OddNotes(const OddLines& odd) {
  // Each kind of odd line adds one part only when it has any; LinesLeftOut decides whether the
  // note appears at all.
  std::vector<std::string> parts;
  if (odd.foreign.count) parts.push_back(texts::OtherProgramLines(odd.foreign.count, odd.foreign.lines));
  if (odd.misplaced.count) parts.push_back(texts::MisplacedLines(odd.misplaced.count, odd.misplaced.lines));
  if (odd.overlong.count) parts.push_back(texts::OverlongLines(odd.overlong.count, odd.overlong.lines));
  if (odd.truncatedLastLine) parts.push_back(texts::LastLineCut(odd.truncatedLastLine));
  const std::uint64_t total = odd.LinesLeftOut();
  std::string text = total > 0 ? texts::Paragraph(texts::OddLinesNote(total, parts)) : std::string();
  // Each recorded unfinished check gets its own paragraph. unfinishedBlocks counts all of them,
  // and only those not recorded are told by count: 7 blocks with 3 recorded add a note for 4 more.
  for (const UnfinishedCheck& check : odd.unfinished) {
    text += texts::Paragraph(texts::UnfinishedCheck(check.line, check.previousFile, check.fileName));
  }
  if (odd.unfinishedBlocks > odd.unfinished.size()) {
    text += texts::Paragraph(texts::MoreUnfinishedChecks(odd.unfinishedBlocks - odd.unfinished.size()));
  }
  return text;
}

Problem SelectRuns(const CommandLine& line, const std::vector<RunSummary>& runs, Selection& chosen) {
  // chosen is reset first, so a failure or an empty default leaves first 0 and last -1, which
  // Holds treats as no run.
  chosen = Selection();
  const std::string known =
      runs.empty() ? std::string(texts::kNoRuns) : texts::KnownRuns(runs.front().number, runs.back().number);
  // Precedence is --run, then --last, then --all, then the latest run that removed entries;
  // KeepFor follows the same order.
  if (line.run.given) {
    const bool exists = std::any_of(runs.begin(), runs.end(), [&](const RunSummary& run) {
      // Compared as 64-bit, so a typed value too large for an int cannot wrap onto an existing run
      // number.
      return static_cast<std::uint64_t>(run.number) == line.run.value;
    });
    if (!exists) return Failure{Status::kWrongUse, texts::NoSuchRun(line.run.text, known)};
    chosen.first = chosen.last = static_cast<int>(line.run.value);
    chosen.words = texts::RunSelection(chosen.first);
    chosen.flags = "--run " + std::to_string(chosen.first);
  } else if (line.last.given) {
    if (line.last.value == 0) return Failure{Status::kWrongUse, texts::LastNeedsCount(known)};
    // Picks runs by position from the end, capped at the number of runs: with runs 1 to 5, --last
    // 2 gives 4 to 5 and --last 10 gives 1 to 5. With no runs the range stays empty, while words
    // and flags still echo the count asked for.
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(line.last.value, runs.size()));
    if (count > 0) {
      chosen.first = runs[runs.size() - count].number;
      chosen.last = runs.back().number;
    }
    chosen.words = texts::LastRunsSelection(line.last.value);
    chosen.flags = "--last " + Number(line.last.value);
  } else if (line.all) {
    if (!runs.empty()) {
      chosen.first = runs.front().number;
      chosen.last = runs.back().number;
    }
    chosen.words = texts::kEveryRun;
    chosen.flags = "--all";
  } else if (const RunSummary* run = LastRunThatRemoved(runs)) {
    chosen.first = chosen.last = run->number;
    chosen.words = texts::RunSelection(run->number);
    chosen.flags = "--run " + std::to_string(run->number);
    chosen.latest = true;
  }
  // removed sums only the runs inside the chosen range, so it is zero for an empty selection.
  for (const RunSummary& run : runs) {
    if (chosen.Holds(run.number)) chosen.removed += run.removed;
  }
  // std::nullopt means the selection succeeded.
  return std::nullopt;
}

Keep KeepFor(const CommandLine& line) {
  // summary keeps no removals; every other command keeps what its selection will pick, in
  // SelectRuns' order.
  if (line.command == Command::kSummary) return {Keep::Which::kNone, 0};
  if (line.run.given) return {Keep::Which::kRun, line.run.value};
  if (line.last.given) return {Keep::Which::kLastRuns, line.last.value};
  if (line.all) return {Keep::Which::kAll, 0};
  return {Keep::Which::kLatestRemoving, 0};
}

const RunSummary* LastRunThatRemoved(const std::vector<RunSummary>& runs) {
  // Walks from the back, so the latest run with a removal wins.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->removed > 0) return &*run;
  }
  return nullptr;
}

std::string WhereRemovalsAre(const std::vector<RunSummary>& runs) {
  const RunSummary* run = LastRunThatRemoved(runs);
  // The empty optional makes NoRunRemoved add no "no playlist written" clause.
  return run == nullptr ? texts::NoRunRemoved(std::nullopt) : texts::WhereRemovalsAre(run->number, run->removed);
}

std::string EntriesShown(const std::vector<Removal>& removals, std::size_t most) {
  std::string text;
  // Example: 12 removals with most 10 print 10 names, each indented two spaces, then "and 2 more".
  for (std::size_t i = 0; i < removals.size() && i < most; ++i) {
    std::string name = PlaylistTitle(removals[i].displayText);
    // An entry whose display text gives no title falls back to its file name.
    if (name.empty()) name = PlaylistTitle(removals[i].fileName);
    text += texts::Paragraph(name, "  ", "    ");
  }
  if (removals.size() > most) text += texts::Paragraph(texts::MoreEntries(removals.size() - most), "  ");
  return text;
}

}  // namespace dislist_log
