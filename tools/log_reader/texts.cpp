#include "texts.h"

#include <algorithm>
#include <iterator>

#include "messages.h"

namespace dislist_log {
namespace texts {

std::string Wrapped(std::string_view text, std::string_view first, std::string_view next) {
  std::string out(first);
  std::size_t column = first.size();
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (lineHasWord && column + 1 + word.size() > kWidth) {
      out += '\n';
      out += next;
      column = next.size();
      lineHasWord = false;
    }
    if (lineHasWord) {
      out += ' ';
      ++column;
    }
    for (const char c : word) out += c == kGlue ? ' ' : c;
    column += word.size();
    lineHasWord = true;
    at = end;
  }
  return out;
}

std::string Paragraph(std::string_view text, std::string_view first, std::string_view next) {
  return Wrapped(text, first, next) + "\n";
}

namespace {

// The project's own words for the errors a user meets with files.
struct ErrorWords {
  DWORD code;
  const char* words;
};
constexpr ErrorWords kErrorWords[] = {
    {ERROR_FILE_NOT_FOUND, "the file does not exist"},
    {ERROR_PATH_NOT_FOUND, "the folder does not exist"},
    {ERROR_ACCESS_DENIED, "access denied"},
    {ERROR_INVALID_DRIVE, "the drive does not exist"},
    {ERROR_WRITE_PROTECT, "the disk is write-protected"},
    {ERROR_NOT_READY, "the drive is not ready"},
    {ERROR_SHARING_VIOLATION, "another program is using the file"},
    {ERROR_LOCK_VIOLATION, "another program has locked the file"},
    {ERROR_HANDLE_DISK_FULL, "the disk is full"},
    {ERROR_BAD_NETPATH, "the network path was not found"},
    {ERROR_FILE_EXISTS, "a file of that name is there already"},
    {ERROR_DISK_FULL, "the disk is full"},
    {ERROR_INVALID_NAME, "the name is not valid"},
    {ERROR_ALREADY_EXISTS, "a file of that name is there already"},
    {ERROR_FILENAME_EXCED_RANGE, "the name is too long"},
    {ERROR_DIRECTORY, "that is not a folder"},
};

// Windows' own words for any other code, in the user's language, without
// the full stop and line end it ends them with.
std::string SystemWords(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring words(buffer != nullptr ? buffer : L"", buffer != nullptr ? length : 0);
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' ||
                            words.back() == L'.')) {
    words.pop_back();
  }
  // "The system cannot ..." in the middle of a sentence.
  if (words.size() > 1 && words[0] >= L'A' && words[0] <= L'Z' && words[1] >= L'a' && words[1] <= L'z') {
    words[0] = static_cast<wchar_t>(words[0] - L'A' + L'a');
  }
  return words.empty() ? std::string("an error Windows has no words for") : Utf8(words);
}

}  // namespace

std::string WindowsError(DWORD code) {
  const auto known = std::find_if(std::begin(kErrorWords), std::end(kErrorWords),
                                  [code](const ErrorWords& entry) { return entry.code == code; });
  const std::string words = known != std::end(kErrorWords) ? known->words : SystemWords(code);
  return words + " (Windows" + kGlue + "error" + kGlue + Number(code) + ")";
}

// --- Reading the log.
std::string CannotRead(const std::string& path, DWORD error) {
  return "cannot read " + path + ": " + WindowsError(error);
}
std::string NoLogFolder(const std::string& folder) {
  return "there is no log: the folder " + folder +
         " does not exist, so the plug-in records nothing, and what it removes cannot be given back. Create the "
         "folder: the plug-in logs from its next step on, and dislist-log can then give back what it removes";
}
std::string NothingLoggedYet(const std::string& path) {
  return "there is no log yet (" + path +
         "): the plug-in has written nothing. Is it installed for your AIMP (x64 or x86) and ticked on the "
         "\"Plugins\" page of AIMP's preferences?";
}
std::string NotALog(const std::string& path) {
  return path +
         " holds no line the plug-in writes: it is not the plug-in's log, or it was saved again in a form this "
         "tool does not read (it reads UTF-8, and Unicode as Notepad saves it)";
}

// --- Writing a playlist.
std::string FolderMissing(const std::string& folder) { return "the folder " + folder + " does not exist"; }
std::string NotAFolder(const std::string& path) { return path + " is a file, not a folder"; }
std::string CannotWrite(const std::string& path, DWORD error) {
  return "cannot write " + path + ": " + WindowsError(error);
}
std::string CannotWriteShort(const std::string& path, std::uint64_t written, std::uint64_t size, DWORD error) {
  return "cannot write " + path + ": only " + Number(written) + " of " + Number(size) + " bytes went in, " +
         WindowsError(error);
}
std::string CannotPlace(const std::string& target, DWORD error) {
  return "cannot put the playlist in place of " + target + ": " + WindowsError(error);
}
std::string CannotTellFolder(const std::string& path, DWORD error) {
  return "cannot tell which folder " + path + " is in: " + WindowsError(error) + "; no playlist written";
}
std::string LeftAsItWas(const std::string& path) { return path + " is left as it was"; }
const char* const kNothingWritten = "no file was written or replaced";
std::string AllNamesTaken(const std::string& folder, int run) {
  return folder + " holds a thousand playlists of run " + std::to_string(run) + " already: no playlist written";
}
std::string IsTheLogItself(const std::string& path) {
  return path + " is the log itself: name another file for the playlist";
}
const char* const kNoFileName = "the log gives no file name";
const char* const kNotUtf8Name = "the file name is not valid UTF-8";
const char* const kControlCharacterInName = "the file name holds a control character";
std::string LeftOutEntry(std::uint64_t line, const char* why) {
  return "line " + Number(line) + ": " + why + ", left out of the playlist";
}
std::string NoEntryWritable(const std::string& selection, std::uint64_t leftOut) {
  return "no entry of " + selection + " could be written (" + Number(leftOut) +
         " left out, see above): no playlist written";
}
std::string Written(std::uint64_t entries, const std::string& path, std::uint64_t leftOut) {
  return Counted(entries, "removed entry", "removed entries") + " written to " + path +
         (leftOut > 0 ? " (" + Number(leftOut) + " left out, see above)" : "");
}
const char* const kDragIntoAimp = "To get them back, drag this file into AIMP's playlist (or open it with AIMP).";
std::string NothingRemovedIn(const std::string& selection, const std::string& whereRemovalsAre, bool written) {
  return "nothing removed in " + selection + (written ? ": no playlist written; " : "; ") + whereRemovalsAre;
}
std::string WhereRemovalsAre(int run, std::uint64_t removed) {
  const std::string number = std::to_string(run);
  return "the last run that removed entries is run " + number + " (" + Number(removed) +
         " removed): choose it with --run " + number;
}
const char* const kNoRunRemoved = "no run of this log removed anything";
const char* const kCannotWriteOutput = "cannot write to the standard output";

// --- The command line.
const char* const kOneLogAtATime = "one log at a time: drop a single log file on dislist-log";
std::string IsAFolder(const std::string& path) {
  return path + " is a folder: drop the log file in it on dislist-log";
}
std::string NoSuchFile(const std::string& path) { return "no such file: " + path; }
std::string UnknownCommand(const std::string& word) {
  return "unknown command " + word + ", and no file of that name (dislist-log" + kGlue + "--help lists the commands)";
}
std::string Unexpected(const std::string& word) { return "unexpected " + word; }
std::string GivenTwice(const std::string& word) { return word + " is given twice"; }
std::string ValueMissing(const std::string& flag, const char* value) { return flag + " needs " + value; }
const char* const kRunWithLast = "--run and --last do not go together: choose one run, or the last runs";
const char* const kExportNeedsPlaylist = "export needs the playlist file to write";
std::string KnownRuns(int first, int last) {
  return "the log has runs " + std::to_string(first) + " to " + std::to_string(last);
}
const char* const kNoRuns = "the log has no runs";
std::string NoSuchRun(const std::string& typed, const std::string& known) {
  return "--run " + typed + ": no such run; " + known;
}
std::string LastNeedsCount(const std::string& typed, const std::string& known) {
  return "--last " + typed + ": takes a count of runs from 1; " + known;
}

// --- The help.
const char* const kReportHelp =
    "a short report of the last runs and what went wrong in them; in\n"
    "a console it offers to give the entries of the last run that\n"
    "removed any back as a playlist beside the log (also for a log\n"
    "dropped on the program), and in a window of its own it waits\n"
    "for Enter";
const char* const kSummaryHelp =
    "per run of the player: tracks started, entries removed, kept by\n"
    "!delete, not found and refused, and what went wrong";
const char* const kRemovedHelp = "the file names of the entries actually removed, in order";
const char* const kExportHelp =
    "the same as an M3U8 playlist, to give them back to AIMP; the\n"
    "playlist is put in place only when it is complete";
const char* const kRunHelp =
    "only run N (runs are counted from 1 at each start-up; run 0 is\n"
    "what the log holds before its first start-up)";
const char* const kLastHelp = "only the last K runs";
const char* const kFileHelp = "the log to read instead of the default one";
const char* const kHelpHelp = "this text (also -h, /? or help, alone or after a command)";
std::string HelpIntroduction(const std::string& defaultLog) {
  return "Reads the AIMP Dislist log (default " + defaultLog + ").\n";
}
const char* const kHelpClosing = "The commands never wait and never ask.\n";

// --- The report and summary.
std::string RunHeading(int run, std::uint64_t firstLine, std::uint64_t lastLine) {
  return "run " + std::to_string(run) + " (lines " + Number(firstLine) + "-" + Number(lastLine) +
         (run == 0 ? ", before the first start-up" : "") + "):";
}
const char* const kStartupFailedMark = " start-up FAILED;";
const char* const kStartupUnfinishedMark = " start-up not finished;";
std::string TotalHeading(std::uint64_t runs) { return "total (" + Counted(runs, "run", "runs") + "):"; }
std::string RunSelection(const std::string& run) { return "run " + run; }
std::string LastRunsSelection(std::uint64_t count, const std::string& typed) {
  return count == 1 ? std::string("the last run") : "the last " + typed + " runs";
}
const char* const kWholeLog = "the log";
std::string GiveBackCommand(int run, const std::string& logGiven) {
  return "  dislist-log export back.m3u8 --run " + std::to_string(run) +
         (logGiven.empty() ? std::string() : " --file \"" + logGiven + "\"");
}
std::string LogHeader(const std::string& path, std::uint64_t lines, std::uint64_t runs) {
  return path + ": " + Counted(lines, "line", "lines") + ", " + Counted(runs, "run", "runs") + " of the player";
}
std::string EarlierRunsHidden(std::uint64_t hidden) {
  return "(" + Counted(hidden, "earlier run", "earlier runs") + " not shown; dislist-log summary lists them all)";
}
const char* const kRunZero = "run 0 is what the log holds before its first start-up; --run 0 selects it";
std::string LinesNotUtf8(std::uint64_t count) {
  return Counted(count, "line is", "lines are") + " not valid UTF-8 (the log was saved in another encoding?): " +
         "names in " + (count == 1 ? "it" : "them") + " may show wrongly";
}
std::string LastWritten(const std::string& minute) { return "last written " + minute + " (local time)"; }
const char* const kLastWrittenUnknown = "last written: unknown (the file's time could not be read)";
const char* const kNothingToGiveBack = "Nothing was removed in any run of this log: there is nothing to give back.";
std::string LastRemovingRun(int run, std::uint64_t removed) {
  return "The last run that removed entries is run " + std::to_string(run) + ": " +
         Counted(removed, "entry", "entries") + ".";
}
const char* const kGiveBackCommandIntro = "To give them back as a playlist, run:";
std::string Question(int run, std::uint64_t removed) {
  return "Give back the " + Counted(removed, "entry", "entries") + " removed in run " + std::to_string(run) +
         " as a playlist beside the log? Type y and press Enter (Enter alone: no):";
}
const char* const kAnsweredNo = "Nothing written.";
const char* const kPressEnter = "Press Enter to close this window.";

// --- Hints.
const char* const kStepRemoteWindow =
    "it found no AIMP window to tell it of track changes (the log's line \"REMOTE: AIMP Remote Access window NOT "
    "FOUND.\")";
const char* const kStepNotifyWindow = "Windows did not let it make the hidden window through which AIMP tells it "
                                      "of track changes";
const char* const kStepRegistration = "AIMP did not take its request to be told of track changes";
const char* const kStepPlaylists = "AIMP gave it no access to its playlists";
std::string StepAtLine(const std::string& logLine) { return "it stopped at the log's line \"" + logLine + "\""; }
std::string StartupFailed(const std::string& step) {
  return "the plug-in did not start, so it removed nothing in this run: " + step + ". Restart AIMP.";
}
std::string TrackUnreadable(std::uint64_t times) {
  return "AIMP announced a new track, but the plug-in could not read which track it was (" +
         Counted(times, "time", "times") +
         "), so no entry was removed then. Restart AIMP. In the log, the line after \"REMOTE: "
         "AIMP_RA_NOTIFY_TRACK_START\" says which step failed.";
}
const char* const kNoTrackStart =
    "the plug-in heard of no track start in this run: if AIMP played tracks then, it did not tell the plug-in, "
    "and nothing was removed. Restart AIMP.";
std::string TrackFileDenied(const std::string& trackFile) {
  return trackFile +
         " could not be written: Windows does not let your user write to the plug-in's folder (under Program "
         "Files?). Removing entries works all the same; for the file, give your user write access to that folder "
         "(INSTALL.txt says how).";
}
std::string TrackFileFailed(const std::string& trackFile, std::uint64_t times) {
  return trackFile + " could not be written (" + Counted(times, "time", "times") +
         "); removing entries works all the same. Why: the log's lines right after each failed \"CURRENT TRACK "
         "FILE: ...\" line say (Windows' error number, or the bytes written of those expected).";
}
std::string NotFound(std::uint64_t count) {
  return Counted(count, "track that ended was", "tracks that ended were") +
         " not found in the playing playlist, so not removed: played from another playlist, or that playlist "
         "writes the file name differently. Play from the playlist you want emptied.";
}
std::string Refused(std::uint64_t count) {
  return "AIMP refused to remove " + Counted(count, "entry", "entries") +
         " (a read-only playlist, for example): " + (count == 1 ? "it stays" : "they stay") +
         ", and the plug-in does not try again.";
}
std::string NoPlayingPlaylist(std::uint64_t count) {
  return "no playlist was playing at " + Counted(count, "track change", "track changes") +
         ", so nothing was removed then: play the tracks from a playlist.";
}

// --- Notes.
std::string OddLinesNote(std::uint64_t total, const std::string& kinds, const std::vector<std::uint64_t>& lines) {
  std::string text = "note: " + Counted(total, "line of the log is", "lines of the log are") +
                     " left out of the counts above:" + kinds + (lines.size() == 1 ? " at line" : " first at lines");
  for (const std::uint64_t line : lines) text += " " + Number(line);
  return text;
}
std::string OtherProgramLines(std::uint64_t count) { return " " + Number(count) + " not written by the plug-in;"; }
std::string MisplacedLines(std::uint64_t count) {
  return " " + Counted(count, "result of a removal stands", "results of removals stand") +
         " where no removal began;";
}
std::string UnfinishedChecks(std::uint64_t count) {
  return " " + Counted(count, "removal has", "removals have") + " no result;";
}
std::string OverlongLines(std::uint64_t count) {
  return " " + Number(count) + " too long to be the plug-in's;";
}
const char* const kLastLineCut = " the last line is cut short;";
std::string UnfinishedCheck(std::uint64_t line, const std::string& previousFile, const std::string& found) {
  std::string text = "note: the log does not say how the removal that begins at line " + Number(line) + " ended";
  if (!previousFile.empty()) {
    text += ": it was looking for " + previousFile;
    if (!found.empty()) text += " and had found " + found;
    text += ". Whether that entry was removed is not known: look for it in the playlist";
  }
  return text;
}

}  // namespace texts
}  // namespace dislist_log
