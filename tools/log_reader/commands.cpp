#include "commands.h"

#include <windows.h>

#include <limits>

#include "base/full_path.h"
#include "command_line.h"
#include "files.h"
#include "log_reading.h"
#include "playlist.h"
#include "report.h"
#include "texts.h"

namespace dislist_log {

namespace {

// The give-back looks no further than this many names for a free one.
constexpr int kGiveBackNames = 1000;

// The outputs of one command, and the one place where what went wrong is
// said.
struct Say {
  CheckedOutput& out;
  CheckedOutput& err;
  void Complain(const std::string& what) { err(Complaint(what)); }
  Status Fail(const Failure& failure) {
    Complain(failure.what);
    return failure.status;
  }
};

// How many entries the report names before it asks.
constexpr std::size_t kEntriesShown = 10;

// The removals of the runs chosen, in the log's order.
std::vector<Removal> Chosen(const LogReading& reading, const Selection& chosen) {
  std::vector<Removal> removals;
  for (const Removal& removal : reading.removals) {
    if (chosen.Holds(removal.run)) removals.push_back(removal);
  }
  return removals;
}

// export and the give-back alike: the removals as a playlist, put where
// `placing` says; then where it went, or why nothing was written.
Status WritePlaylist(const std::vector<Removal>& removals, const Selection& chosen, const Placing& placing, Say& say) {
  const PlaylistText playlist = MakePlaylist(removals);
  for (const LeftOut& entry : playlist.leftOut) {
    say.Complain(texts::LeftOutEntry(entry.line, entry.why));
  }
  const std::uint64_t leftOut = playlist.leftOut.size();
  if (playlist.entries == 0) {
    return say.Fail({Status::kFailed, texts::NoEntryWritable(chosen.words, leftOut)});
  }
  Placed placed;
  if (Problem problem = WriteNewFile(playlist.text, placing, placed)) return say.Fail(*problem);
  say.out(texts::Paragraph(
      texts::Written(playlist.entries, chosen.words, chosen.latest, Utf8(placed.path), leftOut,
                     static_cast<int>(placed.was))));
  return Status::kDone;
}

// Nothing to give back in the runs chosen: said, with the run that last
// removed entries; for export, `unwritten` tells what became of a file of
// the playlist's name.
void NothingChosen(const Selection& chosen, const std::vector<RunSummary>& runs,
                   const std::optional<std::string>& unwritten, Say& say) {
  say.err(texts::Paragraph(chosen.words.empty()
                               ? texts::NoRunRemoved(unwritten)
                               : texts::NothingRemovedIn(chosen.words, WhereRemovalsAre(runs), unwritten)));
}

// removed and export: the removals of the runs chosen, from the one reading.
Status ListRemovals(const CommandLine& line, const LogReading& reading, Say& say) {
  Selection chosen;
  if (Problem problem = SelectRuns(line, reading.scan.runs, chosen)) return say.Fail(*problem);
  const std::vector<Removal> removals = Chosen(reading, chosen);
  if (line.command == Command::kRemoved) {
    if (chosen.latest) say.err(texts::Paragraph(texts::LatestRemoved(chosen.first)));
    for (const Removal& removal : removals) say.out(removal.fileName + "\n");
    if (removals.empty()) NothingChosen(chosen, reading.scan.runs, std::nullopt, say);
    say.err(OddNotes(reading.scan.odd));
    return Status::kDone;
  }
  if (SameFile(line.exportPath, line.logPath)) {
    return say.Fail({Status::kWrongUse, texts::IsTheLogItself(Utf8(line.exportPath))});
  }
  Status status = Status::kDone;
  if (removals.empty()) {
    NothingChosen(chosen, reading.scan.runs,
                  KindOfPath(line.exportPath) == PathKind::kFile ? texts::LeftAsItWas(Utf8(line.exportPath))
                                                                 : std::string(),
                  say);
  } else {
    Placing placing;
    placing.names = {line.exportPath};
    placing.replace = true;
    status = WritePlaylist(removals, chosen, placing, say);
  }
  say.err(OddNotes(reading.scan.odd));
  return status;
}

// The removals chosen as a new playlist beside the log, under a name no
// file has.
Status GiveBack(const CommandLine& line, const Selection& chosen, const std::vector<Removal>& removals, Say& say) {
  std::wstring folder;
  if (dislist::FullPath(line.logPath, &folder).empty()) {
    return say.Fail({Status::kFailed, texts::CannotTellFolder(Utf8(line.logPath), ::GetLastError())});
  }
  Placing placing;
  for (int copy = 1; copy <= kGiveBackNames; ++copy) {
    placing.names.push_back(GiveBackName(folder, chosen.first, chosen.last, copy));
  }
  placing.allTaken = texts::AllNamesTaken(Utf8(folder), chosen.words);
  const Status status = WritePlaylist(removals, chosen, placing, say);
  if (status == Status::kDone) say.out(texts::Paragraph(texts::DragIntoAimp(removals.size())));
  return status;
}

// A double-click or a dropped log: the report, then the entries that would
// come back and, where a person can see and answer, the offer to give them
// back.
Status Report(const CommandLine& line, const LogReading& reading, Console& console, Say& say) {
  Selection chosen;
  if (Problem problem = SelectRuns(line, reading.scan.runs, chosen)) return say.Fail(*problem);
  say.out(SummaryText(line.logPath, reading, kReportRuns));
  say.err(OddNotes(reading.scan.odd));
  const std::vector<Removal> removals = Chosen(reading, chosen);
  if (removals.empty()) {
    say.out("\n" + texts::Paragraph(chosen.words.empty() ? std::string(texts::kNothingToGiveBack)
                                                         : texts::NothingToGiveBackIn(chosen.words)));
    return Status::kDone;
  }
  say.out("\n" + texts::Paragraph(chosen.latest ? texts::LastRemovingRun(chosen.first, removals.size())
                                                 : texts::ChosenRemoved(chosen.words, removals.size())));
  say.out(EntriesShown(removals, kEntriesShown));
  if (!console.PersonAtConsole()) {
    // The command on a line of its own, whole, to be copied.
    say.out(texts::Paragraph(texts::kGiveBackCommandIntro) +
            texts::GiveBackCommand(chosen.flags, line.logGiven ? Utf8(line.logPath) : std::string()) + "\n");
    return Status::kDone;
  }
  say.err(texts::Wrapped(texts::Question(chosen.words, removals.size())) + " ");
  console.DropTypedAhead();
  std::string answer;
  if (!console.ReadLine(answer) || !IsYes(answer)) {
    say.out(texts::Paragraph(texts::kAnsweredNo));
    return Status::kDone;
  }
  return GiveBack(line, chosen, removals, say);
}

Status Execute(const CommandLine& line, Console& console, Say& say) {
  if (line.help) {
    say.out(Usage());
    return Status::kDone;
  }
  LogReading reading;
  const LogGiven given = !line.logGiven ? LogGiven::kDefault : line.forPerson ? LogGiven::kDropped : LogGiven::kNamed;
  if (Problem problem = ReadLog(line.logPath, given, KeepFor(line), reading)) return say.Fail(*problem);
  if (line.command == Command::kReport) return Report(line, reading, console, say);
  if (line.command != Command::kSummary) return ListRemovals(line, reading, say);
  say.out(SummaryText(line.logPath, reading, std::numeric_limits<std::size_t>::max()));
  say.err(OddNotes(reading.scan.odd));
  return Status::kDone;
}

// Keeps what was said on the screen until Enter, where a person opened the
// window by a double-click or a drop and it closes with the program; an
// output sent to a file shows nothing to keep. What was typed while the
// program worked does not close it unseen.
void WaitForEnter(const CommandLine& line, Console& console, CheckedOutput& err) {
  if (!line.forPerson || !console.PersonAtConsole() || !console.OwnsWindow()) return;
  err("\n" + texts::Wrapped(texts::kPressEnter));
  console.DropTypedAhead();
  std::string typed;
  console.ReadLine(typed);
}

}  // namespace

std::string Complaint(const std::string& what) { return texts::Paragraph(what, "dislist-log: "); }

std::wstring GiveBackName(const std::wstring& folder, int first, int last, int copy) {
  const std::wstring runs = first == last ? L"run " + std::to_wstring(first)
                                          : L"runs " + std::to_wstring(first) + L"-" + std::to_wstring(last);
  return folder + L"AIMP_Dislist " + runs + L" removed" +
         (copy == 1 ? std::wstring() : L" (" + std::to_wstring(copy) + L")") + L".m3u8";
}

bool IsYes(const std::string& answer) {
  const std::size_t first = answer.find_first_not_of(" \t\r\n");
  const std::size_t end = answer.find_last_not_of(" \t\r\n") + 1;
  std::string word = first == std::string::npos ? "" : answer.substr(first, end - first);
  for (char& c : word) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return word == "y" || word == "yes";
}

int ExecuteCommandLine(const std::vector<std::wstring>& arguments, TextOutput& outText, TextOutput& errText,
                       Console& console) {
  CheckedOutput out(outText), err(errText);
  Say say{out, err};
  CommandLine line;
  Status status = Status::kWrongUse;
  try {
    if (Problem problem = ParseCommandLine(arguments, line, KindOfPath)) {
      say.Fail(*problem);
      // A dropped path is a sentence of its own; a typed mistake points on.
      if (!line.forPerson) err(texts::Paragraph(texts::kSeeHelp));
    } else {
      status = Execute(line, console, say);
      // A standard output that did not take everything fails the command.
      if (status == Status::kDone && out.failed()) {
        status = say.Fail({Status::kFailed, texts::kCannotWriteOutput});
      }
    }
  } catch (const std::exception& error) {
    // Out of memory, mostly: said, and still on the screen after a
    // double-click.
    status = say.Fail({Status::kFailed, error.what()});
  }
  WaitForEnter(line, console, err);
  return static_cast<int>(status);
}

}  // namespace dislist_log
