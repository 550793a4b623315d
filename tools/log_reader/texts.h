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

// --- Reading the log.
std::string CannotRead(const std::string& path, DWORD error);
// The default log's folder or file is missing: what that means.
std::string NoLogFolder(const std::string& folder);
std::string NothingLoggedYet(const std::string& path);
std::string NotALog(const std::string& path);

// --- Writing a playlist.
std::string FolderMissing(const std::string& folder);
std::string NotAFolder(const std::string& path);
std::string CannotWrite(const std::string& path, DWORD error);
std::string CannotWriteShort(const std::string& path, std::uint64_t written, std::uint64_t size, DWORD error);
std::string CannotPlace(const std::string& target, DWORD error);
std::string CannotTellFolder(const std::string& path, DWORD error);
std::string LeftAsItWas(const std::string& path);
extern const char* const kNothingWritten;
std::string AllNamesTaken(const std::string& folder, int run);
std::string IsTheLogItself(const std::string& path);
extern const char* const kNoFileName;
extern const char* const kNotUtf8Name;
extern const char* const kControlCharacterInName;
std::string LeftOutEntry(std::uint64_t line, const char* why);
std::string NoEntryWritable(const std::string& selection, std::uint64_t leftOut);
std::string Written(std::uint64_t entries, const std::string& path, std::uint64_t leftOut);
extern const char* const kDragIntoAimp;
std::string NothingRemovedIn(const std::string& selection, const std::string& whereRemovalsAre, bool written);
std::string WhereRemovalsAre(int run, std::uint64_t removed);
extern const char* const kNoRunRemoved;
extern const char* const kCannotWriteOutput;

// --- The command line.
extern const char* const kOneLogAtATime;
std::string IsAFolder(const std::string& path);
std::string NoSuchFile(const std::string& path);
std::string UnknownCommand(const std::string& word);
std::string Unexpected(const std::string& word);
std::string GivenTwice(const std::string& word);
std::string ValueMissing(const std::string& flag, const char* value);
extern const char* const kRunWithLast;
extern const char* const kExportNeedsPlaylist;
std::string KnownRuns(int first, int last);
extern const char* const kNoRuns;
std::string NoSuchRun(const std::string& typed, const std::string& known);
std::string LastNeedsCount(const std::string& typed, const std::string& known);

// --- The help: each command's and option's line, and what closes it.
extern const char* const kReportHelp;
extern const char* const kSummaryHelp;
extern const char* const kRemovedHelp;
extern const char* const kExportHelp;
extern const char* const kRunHelp;
extern const char* const kLastHelp;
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
// What a selection names: "run 3", "the last run", "the last 2 runs", "the log".
std::string RunSelection(const std::string& run);
std::string LastRunsSelection(std::uint64_t count, const std::string& typed);
extern const char* const kWholeLog;
// The command that gives a run's removals back, whole, for a line of its own.
std::string GiveBackCommand(int run, const std::string& logGiven);
std::string LogHeader(const std::string& path, std::uint64_t lines, std::uint64_t runs);
std::string EarlierRunsHidden(std::uint64_t hidden);
extern const char* const kRunZero;
std::string LinesNotUtf8(std::uint64_t count);
std::string LastWritten(const std::string& minute);
extern const char* const kLastWrittenUnknown;
extern const char* const kNothingToGiveBack;
std::string LastRemovingRun(int run, std::uint64_t removed);
extern const char* const kGiveBackCommandIntro;
std::string Question(int run, std::uint64_t removed);
extern const char* const kAnsweredNo;
extern const char* const kPressEnter;

// --- Hints: what went wrong in a run, and what to do.
// Why a start-up failed, by the log line it ended at.
extern const char* const kStepRemoteWindow;
extern const char* const kStepNotifyWindow;
extern const char* const kStepRegistration;
extern const char* const kStepPlaylists;
std::string StepAtLine(const std::string& logLine);
std::string StartupFailed(const std::string& step);
std::string TrackUnreadable(std::uint64_t times);
extern const char* const kNoTrackStart;
std::string TrackFileDenied(const std::string& trackFile);
std::string TrackFileFailed(const std::string& trackFile, std::uint64_t times);
std::string NotFound(std::uint64_t count);
std::string Refused(std::uint64_t count);
std::string NoPlayingPlaylist(std::uint64_t count);

// --- Notes on lines the counts leave out.
// `kinds` are the counts below, each beginning with a blank; `lines` the
// first few line numbers, in order.
std::string OddLinesNote(std::uint64_t total, const std::string& kinds, const std::vector<std::uint64_t>& lines);
std::string OtherProgramLines(std::uint64_t count);
std::string MisplacedLines(std::uint64_t count);
std::string UnfinishedChecks(std::uint64_t count);
std::string OverlongLines(std::uint64_t count);
extern const char* const kLastLineCut;
std::string UnfinishedCheck(std::uint64_t line, const std::string& previousFile, const std::string& found);

}  // namespace texts
}  // namespace dislist_log
