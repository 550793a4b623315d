// Every sentence dislist-log says to a person, in one place, so that they
// can be read and checked together: its failures (after "dislist-log: "),
// the report's sentences, hints and notes, the question, and the help. A
// repeated idea (a missing folder, a failed write, a Windows error) has one
// text. Nothing here prints, reads the log or touches a file; where a
// sentence quotes the log, it quotes a line of it as that line reads.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dislist_log {
namespace texts {

// --- Layout: lines that fit an 80-column console window, which would add
// an empty line after one of exactly 80.
constexpr std::size_t kWidth = 79;
// A blank that no line breaks at ("0 kept by !delete" stays whole).
constexpr char kGlue = '\x1F';
// `text` in lines of at most kWidth columns, broken at blanks only (a word
// longer than a line, such as a long path, stands alone on one; kGlue is
// shown as a blank); the first
// line begins with `first`, the others with `next` (indented, so that a
// continued sentence shows as one). No line end after the
// last line.
std::string Wrapped(std::string_view text, std::string_view first = "", std::string_view next = "  ");
// The same, one line end after each line.
std::string Paragraph(std::string_view text, std::string_view first = "", std::string_view next = "  ");

// --- Windows errors: the reason in words, then the number to search for:
// "the folder does not exist (Windows error 3)".
std::string WindowsError(DWORD code);

// A path as one word: its blanks never break a line, so that it reads and
// copies whole ("C:\\My Music\\back.m3u8" stays on one line).
std::string Whole(std::string path);

// --- Reading the log.
std::string CannotRead(const std::string& path, DWORD error);
std::string LogIsAFolder(const std::string& path);
// The default log's folder or file is missing: what that means.
std::string NoLogFolder(const std::string& folder);
std::string NothingLoggedYet(const std::string& path);
// What to read instead: `dropped` on the program, or named with --file;
// neither: the default log itself.
std::string NotALog(const std::string& path, const std::string& defaultLog, bool dropped, bool named);

// --- Writing a playlist: what stands in the way, said with what to do.
std::string FolderMissing(const std::string& folder);
std::string NotAFolder(const std::string& path);
std::string NoDrive(const std::string& drive);
std::string DeviceName(const std::string& name);
std::string PlaylistIsAFolder(const std::string& path);
std::string ReadOnly(const std::string& path);
std::string CannotCheck(const std::string& path, DWORD error);
std::string NotAPlaylist(const std::string& path);
std::string HeldOpen(const std::string& path);
std::string CannotWriteIn(const std::string& folder, DWORD error);
std::string CannotWrite(const std::string& path, DWORD error);
std::string CannotWriteShort(const std::string& path, std::uint64_t written, std::uint64_t size, DWORD error);
std::string CannotPlace(const std::string& target, DWORD error);
std::string CannotTellFolder(const std::string& path, DWORD error);
std::string LeftAsItWas(const std::string& path);
extern const char* const kNothingWritten;
std::string AllNamesTaken(const std::string& folder, const std::string& runs);
std::string IsTheLogItself(const std::string& path);
extern const char* const kNoFileName;
extern const char* const kNotUtf8Name;
extern const char* const kControlCharacterInName;
std::string LeftOutEntry(std::uint64_t line, const char* why);
std::string NoEntryWritable(const std::string& selection, std::uint64_t leftOut);
// `latest`: the run was chosen for the user, as the latest that removed
// entries; `there`: what the file took the place of (0 nothing, 1 an empty
// file, 2 a playlist, which is then said first).
std::string Written(std::uint64_t entries, const std::string& selection, bool latest, const std::string& path,
                    std::uint64_t leftOut, int there);
std::string DragIntoAimp(std::uint64_t entries);
// `unwritten`: for export, that no playlist was written, and what became
// of a file of its name ("... is left as it was"; empty when none was there).
std::string NothingRemovedIn(const std::string& selection, const std::string& whereRemovalsAre,
                             const std::optional<std::string>& unwritten);
std::string WhereRemovalsAre(int run, std::uint64_t removed);
std::string NoRunRemoved(const std::optional<std::string>& unwritten);
std::string LatestRemoved(int run);
extern const char* const kCannotWriteOutput;

// --- The command line.
extern const char* const kOneLogAtATime;
std::string IsAFolder(const std::string& path);
std::string NoSuchFile(const std::string& path);
// `commands`: the command words, listed ("summary, removed and export").
std::string UnknownCommand(const std::string& word, const std::string& commands);
std::string CommandFirst(const std::string& log);
// "a, b and c"; with `more`, "a, b, c and 4 more".
std::string Listed(const std::vector<std::string>& items, std::uint64_t more = 0);
// What a command takes: "summary takes --file LOG"; the report is "".
std::string Takes(const std::string& command, const char* operand, const std::string& flags);
std::string Unexpected(const std::string& word, const std::string& takes);
std::string NotWith(const std::string& flag, const std::string& command, const std::string& takes);
std::string GivenTwice(const std::string& word);
std::string ValueMissing(const std::string& flag, const char* value);
std::string NotANumber(const std::string& flag, const char* value, const std::string& typed);
extern const char* const kEmptyArgument;
extern const char* const kOneSelection;
extern const char* const kExportNeedsPlaylist;
// Where a mistake on the command line is said: after it, the way on.
extern const char* const kSeeHelp;
std::string KnownRuns(int first, int last);
extern const char* const kNoRuns;
std::string NoSuchRun(const std::string& typed, const std::string& known);
std::string LastNeedsCount(const std::string& known);

// --- The help: each command's and option's line, and what closes it.
extern const char* const kReportHelp;
extern const char* const kSummaryHelp;
extern const char* const kRemovedHelp;
extern const char* const kExportHelp;
extern const char* const kRunHelp;
extern const char* const kLastHelp;
extern const char* const kAllHelp;
extern const char* const kFileHelp;
extern const char* const kHelpHelp;
std::string HelpIntroduction(const std::string& defaultLog);
extern const char* const kHelpClosing;

// --- The report and summary.
// "run 3 (lines 40-87):", before the run's state and counts.
std::string RunHeading(int run, std::uint64_t firstLine, std::uint64_t lastLine);
extern const char* const kStartupFailedMark;
extern const char* const kStartupUnfinishedMark;
std::string TotalHeading(std::uint64_t runs);
// What a selection names: "run 3", "the last 2 runs", "all runs".
std::string RunSelection(int run);
std::string LastRunsSelection(std::uint64_t count);
extern const char* const kEveryRun;
// The command that gives a selection's removals back, whole, for a line of
// its own; `flags` choose the runs ("--run 3").
std::string GiveBackCommand(const std::string& flags, const std::string& logGiven);
std::string LogHeader(const std::string& path, std::uint64_t lines, std::uint64_t runs);
std::string EarlierRunsHidden(std::uint64_t hidden);
extern const char* const kRunZero;
std::string LinesNotUtf8(std::uint64_t count);
std::string LastWritten(const std::string& minute);
extern const char* const kLastWrittenUnknown;
extern const char* const kNothingToGiveBack;
std::string NothingToGiveBackIn(const std::string& selection);
std::string LastRemovingRun(int run, std::uint64_t removed);
std::string ChosenRemoved(const std::string& selection, std::uint64_t removed);
// After the entries that would come back, named: how many more.
std::string MoreEntries(std::uint64_t more);
extern const char* const kGiveBackCommandIntro;
std::string Question(const std::string& selection, std::uint64_t removed);
extern const char* const kAnsweredNo;
extern const char* const kPressEnter;

// --- Hints: what went wrong in a run, and what to do. `runs` is how many
// runs a hint is said for at once; the counts are theirs together.
// Why a start-up failed, by the log line it ended at.
extern const char* const kStepRemoteWindow;
extern const char* const kStepNotifyWindow;
extern const char* const kStepRegistration;
extern const char* const kStepPlaylists;
std::string StepAtLine(const std::string& logLine);
std::string StartupFailed(const std::string& step, std::size_t runs);
std::string TrackUnreadable(std::uint64_t times);
std::string NoTrackStart(std::size_t runs);
std::string TrackFileDenied(const std::string& trackFile);
// `lastError`: the last failure's Windows error; 0 for a write that went in
// only in part.
std::string TrackFileFailed(const std::string& trackFile, std::uint64_t times, DWORD lastError);
std::string NotFound(std::uint64_t count);
std::string Refused(std::uint64_t count);
std::string NoPlayingPlaylist(std::uint64_t count);
// Before a hint said once for several runs: "hint for runs 2, 4 and 6 to 9: ".
std::string HintForRuns(const std::vector<int>& runs);

// --- Notes on what the counts leave out.
// `parts` are the kinds below, in order.
std::string OddLinesNote(std::uint64_t total, const std::vector<std::string>& parts);
// Each kind with its first lines by number; `count` may pass them.
std::string OtherProgramLines(std::uint64_t count, const std::vector<std::uint64_t>& lines);
std::string MisplacedLines(std::uint64_t count, const std::vector<std::uint64_t>& lines);
std::string OverlongLines(std::uint64_t count, const std::vector<std::uint64_t>& lines);
std::string LastLineCut(std::uint64_t line);
std::string UnfinishedCheck(std::uint64_t line, const std::string& previousFile, const std::string& found);
std::string MoreUnfinishedChecks(std::uint64_t more);

}  // namespace texts
}  // namespace dislist_log
