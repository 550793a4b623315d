/*
 * Holds the English wording of the messages the log reader prints, together with the helpers that
 * lay them out. Each message function builds one sentence without line breaks, and Paragraph,
 * through Wrapped, later wraps it at kWidth columns. Paths and phrases that must not split are
 * joined with kGlue instead of spaces; Wrapped measures such a phrase as one word and prints each
 * glue as a space. WindowsError turns an error code into words, preferring the file's own table
 * and falling back to the system's message text. Listed and LinesText build English lists such as
 * "a, b and c", with a trailing count of more.
 */
#include "texts.h"

#include <algorithm>
#include <iterator>

#include "messages.h"

namespace dislist_log {
namespace texts {

// Greedy wrap: words are runs of non-space characters, so several spaces count as one and leading
// or trailing spaces vanish. first opens the first line and next each later one, and both count
// toward the column. A word joins the current line only if a space and the word still fit within
// kWidth.
std::string Wrapped(std::string_view text, std::string_view first, std::string_view next) {
  std::string out(first);
  std::size_t column = first.size();
  // False right after a prefix, so no space goes between the prefix and the first word.
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // The first word of a line always goes in, so a word longer than kWidth overflows its line
    // instead of being moved again and again. Example: at column 70 a nine-letter word needs 80
    // columns, so it starts a new line when kWidth is under 80.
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
    // Glue becomes a space only here, after the word has been measured whole.
    for (const char c : word) out += c == kGlue ? ' ' : c;
    column += word.size();
    lineHasWord = true;
    at = end;
  }
  return out;
}

// Empty text still gives first followed by a line break.
std::string Paragraph(std::string_view text, std::string_view first, std::string_view next) {
  return Wrapped(text, first, next) + "\n";
}

namespace {

// The project's own words for the errors a user meets with files.
struct ErrorWords {
  // Codes in kErrorWords are matched first; any code not in the table goes to SystemWords.
  DWORD code;
  const char* words;
};
// Two pairs of codes share their words (a full disk, a name already taken), and each code appears
// once, so the order of entries does not matter.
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
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
  // through the pointer passed in place of a buffer, hence the cast; language 0 lets the system
  // choose the language.
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A code the system has no text for leaves a null buffer or zero length, and so an empty string;
  // the system's buffer is freed once copied.
  std::wstring words(buffer != nullptr ? buffer : L"", buffer != nullptr ? length : 0);
  if (buffer != nullptr) ::LocalFree(buffer);
  // The message is placed mid-sentence, so trailing line ends, spaces and full stops are stripped.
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

// The result reads as the words, then "(Windows error" and the code as Number writes it, with glue
// in place of the spaces so the bracket never splits across lines.
std::string WindowsError(DWORD code) {
  const auto known = std::find_if(std::begin(kErrorWords), std::end(kErrorWords),
                                  [code](const ErrorWords& entry) { return entry.code == code; });
  const std::string words = known != std::end(kErrorWords) ? known->words : SystemWords(code);
  return words + " (Windows" + kGlue + "error" + kGlue + Number(code) + ")";
}

// A path given to Wrapped stays on one line and still prints with its own spaces.
std::string Whole(std::string path) {
  std::replace(path.begin(), path.end(), ' ', kGlue);
  return path;
}

// Example: ["a", "b", "c"] with more 0 gives "a, b and c"; with more 2 it gives "a, b, c and 2
// more", since "and" goes only before the last part.
std::string Listed(const std::vector<std::string>& items, std::uint64_t more) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item is last only when no count of more follows it.
    const bool last = i + 1 == items.size() && more == 0;
    text += (i == 0 ? "" : last ? " and " : ", ") + items[i];
  }
  if (more > 0) text += " and " + Number(more) + " more";
  return text;
}

namespace {

// "line 5", "lines 5 and 9".
std::string LinesText(std::uint64_t count, const std::vector<std::uint64_t>& lines) {
  std::vector<std::string> numbers;
  numbers.reserve(lines.size());
  for (const std::uint64_t line : lines) numbers.push_back(Number(line));
  return (count == 1 ? "line " : "lines ") + Listed(numbers, count - lines.size());
}

// A sentence's own first letter in capitals, for a selection that opens one.
std::string Capitalised(std::string text) {
  // Only an ASCII lower-case first letter is raised; anything else is left as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

// --- Reading the log.
std::string CannotRead(const std::string& path, DWORD error) {
  // The advice to close the file is added only for sharing and lock violations, the two codes
  // whose words name another program.
  return "cannot read " + Whole(path) + ": " + WindowsError(error) +
         (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
              ? ". Close it in that program, then try again"
              : "");
}
std::string LogIsAFolder(const std::string& path) {
  // The fixed file name in the advice tells which file to look for inside the folder.
  return Whole(path) + " is a folder: name the log file in it (the plug-in's is AIMP_Dislist.log)";
}
std::string NoLogFolder(const std::string& folder) {
  // Said when the log's folder is missing; the advice to create it ends the sentence, as in the
  // other messages.
  return "there is no log: the folder " + Whole(folder) +
         " does not exist, so the plug-in records nothing, and what it removes cannot be given back. Create the "
         "folder: AIMP need not be restarted, the plug-in logs from its next step on, and dislist-log can then "
         "give back what it removes";
}
std::string NothingLoggedYet(const std::string& path) {
  return "there is no log yet (" + Whole(path) +
         "): the plug-in has written nothing since the folder was made or the log was deleted. If AIMP has played "
         "tracks since then, the plug-in did not run: is it installed for your AIMP (x64 or x86) and ticked on the "
         "\"Plugins\" page of AIMP's preferences?";
}
std::string NotALog(const std::string& path, const std::string& defaultLog, bool dropped, bool named) {
  // The advice depends on how the log was given: dropped on the program, named with --file, or
  // neither, which means the default log. dropped is checked first and wins when both flags are
  // set.
  const std::string what = Whole(path) + " is not a log of the plug-in's: it holds none of the lines the plug-in "
                           "writes";
  if (dropped) {
    return what + ". Drop " + Whole(defaultLog) + " on dislist-log instead, or double-click dislist-log to read "
                  "that log";
  }
  if (named) return what + ". Leave out --file to read " + Whole(defaultLog) + ", or name another log";
  return what + ". Rename it, and the plug-in starts a new log at its next step";
}

// --- Writing a playlist.
const char* const kNothingWritten = "no file was written or replaced";
std::string FolderMissing(const std::string& folder) {
  return "the folder " + Whole(folder) + " does not exist; " + kNothingWritten +
         ". Create the folder first, or name one that exists";
}
std::string NotAFolder(const std::string& path) {
  return Whole(path) + " is a file, not a folder; " + kNothingWritten + ". Name a folder that exists";
}
std::string NoDrive(const std::string& drive) {
  // A name that starts with two backslashes is taken as a network share; anything else is a drive,
  // shown without glue.
  return (drive.rfind("\\\\", 0) == 0 ? "the network folder " + Whole(drive) + " cannot be reached"
                                      : "there is no drive " + drive + " on this PC, or it is not ready") +
         "; " + kNothingWritten + ". Connect it, or name a folder on another drive";
}
std::string DeviceName(const std::string& name) {
  // The list of reserved names is only words for the user; this function checks nothing.
  return Whole(name) +
         " is a name Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, whatever "
         "follows the dot); " + kNothingWritten + ". Choose another name";
}
std::string PlaylistIsAFolder(const std::string& path) {
  // Example: "D:\Music" gives "D:\Music\back.m3u8" and "D:\" gives "D:\back.m3u8"; no separator is
  // added after an empty path or one ending in a backslash.
  return Whole(path) + " is a folder; " + kNothingWritten + ". Name the playlist to write in it, such as " +
         Whole(path + (path.empty() || path.back() == '\\' ? "" : "\\") + "back.m3u8");
}
std::string ReadOnly(const std::string& path) {
  // Says the file is kept unchanged, since replacing a read-only file is refused before anything
  // is written.
  return Whole(path) + " is read-only, so it cannot be replaced; it is left as it was. Clear \"Read-only\" in "
         "its Properties, or name another file";
}
std::string CannotCheck(const std::string& path, DWORD error) {
  return "cannot read " + Whole(path) + " to see whether it is a playlist: " + WindowsError(error) +
         "; it is left as it was. Name another file";
}
std::string NotAPlaylist(const std::string& path) {
  // Uses the same first line the written playlists begin with, so the user can tell which files
  // export may replace.
  return Whole(path) + " does not begin with #EXTM3U, as the playlists dislist-log writes do, and export replaces "
         "no other file; it is left as it was. Name a new file, such as back.m3u8";
}
std::string HeldOpen(const std::string& path) {
  return "cannot put the playlist in place of " + Whole(path) +
         ": another program has that file open (AIMP, perhaps). Close it there, then try again";
}
std::string CannotWriteIn(const std::string& folder, DWORD error) {
  // Only access denied gets the advice to use a folder of the user's own; other codes end with the
  // error's words.
  return "cannot write in the folder " + Whole(folder) + ": " + WindowsError(error) +
         (error == ERROR_ACCESS_DENIED
              ? ". Windows does not let your user write there: choose a folder of your own, such as Documents"
              : "");
}
std::string CannotWrite(const std::string& path, DWORD error) {
  return "cannot write " + Whole(path) + ": " + WindowsError(error);
}
std::string CannotWriteShort(const std::string& path, std::uint64_t written, std::uint64_t size, DWORD error) {
  // written and size are both byte counts, so the message shows how far the write got before the
  // error.
  return "cannot write " + Whole(path) + ": only " + Number(written) + " of " + Number(size) + " bytes went in, " +
         WindowsError(error);
}
std::string CannotPlace(const std::string& target, DWORD error) {
  return "cannot put the playlist in place of " + Whole(target) + ": " + WindowsError(error);
}
std::string CannotTellFolder(const std::string& path, DWORD error) {
  return "cannot tell which folder " + Whole(path) + " is in: " + WindowsError(error) + "; no playlist written";
}
std::string LeftAsItWas(const std::string& path) { return Whole(path) + " is left as it was"; }
std::string AllNamesTaken(const std::string& folder, const std::string& runs) {
  // runs is the selection's words, placed as given without glue.
  return Whole(folder) + " holds a thousand playlists of " + runs + " already: no playlist written";
}
std::string IsTheLogItself(const std::string& path) {
  return Whole(path) + " is the log itself: name another file for the playlist";
}
const char* const kNoFileName = "the log gives no file name";
const char* const kNotUtf8Name = "the file name is not valid UTF-8";
const char* const kControlCharacterInName = "the file name holds a control character";
// why is one of the three reasons above; line is the log line of the entry left out.
std::string LeftOutEntry(std::uint64_t line, const char* why) {
  return "line " + Number(line) + ": " + why + ", left out of the playlist";
}
std::string NoEntryWritable(const std::string& selection, std::uint64_t leftOut) {
  // leftOut refers back to the LeftOutEntry lines printed before this message.
  return "no entry of " + selection + " could be written (" + Number(leftOut) +
         " left out, see above): no playlist written";
}
// there selects the sentence: 2 means a playlist was replaced, 1 an empty file, and any other
// value a file written fresh. latest adds that the run was picked as the latest that removed
// entries, and a comma then closes that aside.
std::string Written(std::uint64_t entries, const std::string& selection, bool latest, const std::string& path,
                    std::uint64_t leftOut, int there) {
  const std::string what = Counted(entries, "entry", "entries") + " removed in " + selection +
                           (latest ? ", the last run that removed entries" : "");
  const std::string left = leftOut > 0 ? " (" + Number(leftOut) + " left out, see above)" : "";
  // What was lost comes first.
  if (there == 2) {
    return Whole(path) + " replaced (the playlist that was there is not kept): it now holds the " + what + left;
  }
  return what + (latest ? "," : "") + " written to " + Whole(path) +
         (there == 1 ? ", in place of the empty file that was there" : "") + left;
}
std::string DragIntoAimp(std::uint64_t entries) {
  // Singular "it" for one entry, "them" for any other count.
  return std::string("To get ") + (entries == 1 ? "it" : "them") +
         " back, drag this file into AIMP's playlist (or open it with AIMP).";
}
namespace {
// nullopt gives nothing, an empty reason gives ": no playlist written", and a reason x gives ": no
// playlist written (x)".
std::string Unwritten(const std::optional<std::string>& unwritten) {
  if (!unwritten) return std::string();
  return ": no playlist written" + (unwritten->empty() ? std::string() : " (" + *unwritten + ")");
}
}  // namespace

std::string NothingRemovedIn(const std::string& selection, const std::string& whereRemovalsAre,
                             const std::optional<std::string>& unwritten) {
  return "nothing removed in " + selection + Unwritten(unwritten) + "; " + whereRemovalsAre;
}
std::string WhereRemovalsAre(int run, std::uint64_t removed) {
  // The same text serves both as the run named and as the value after --run, so the two always
  // agree.
  const std::string number = std::to_string(run);
  return "the last run that removed entries is run " + number + " (" + Number(removed) +
         " removed): choose it with --run " + number;
}
std::string NoRunRemoved(const std::optional<std::string>& unwritten) {
  return "no run of this log removed anything" + Unwritten(unwritten);
}
std::string LatestRemoved(int run) {
  // The line ends with a colon because the removed entries are listed after it.
  return "removed in run " + std::to_string(run) + ", the last run that removed entries (--all lists every run's):";
}
const char* const kCannotWriteOutput = "cannot write to the standard output";

// --- The command line.
const char* const kOneLogAtATime = "one log at a time: drop a single log file on dislist-log";
std::string IsAFolder(const std::string& path) {
  return Whole(path) + " is a folder: drop the log file in it on dislist-log";
}
std::string NoSuchFile(const std::string& path) { return "no such file: " + Whole(path); }
std::string UnknownCommand(const std::string& word, const std::string& commands) {
  return "unknown command " + word + ", and no file of that name: the commands are " + commands;
}
std::string CommandFirst(const std::string& log) {
  return "the command comes first, and a log to read after --file, such as: dislist-log summary --file \"" + log +
         "\"";
}
std::string Takes(const std::string& command, const char* operand, const std::string& flags) {
  // An empty command means the bare program; a null operand is left out, so only the flags are
  // named.
  if (command.empty()) return "without a command, dislist-log takes " + flags;
  return command + " takes " + (operand != nullptr ? std::string(operand) + ", then " : "") + flags;
}
std::string Unexpected(const std::string& word, const std::string& takes) {
  return "unexpected " + word + ": " + takes;
}
std::string NotWith(const std::string& flag, const std::string& command, const std::string& takes) {
  return flag + " does not go with " + command + ": " + takes;
}
std::string GivenTwice(const std::string& word) { return word + " is given twice"; }
std::string ValueMissing(const std::string& flag, const char* value) { return flag + " needs " + value; }
std::string NotANumber(const std::string& flag, const char* value, const std::string& typed) {
  // An empty typed word is named as such, so the message never ends with "not " and nothing after
  // it.
  return flag + " needs " + value + ", not " + (typed.empty() ? std::string("an empty word") : typed);
}
const char* const kEmptyArgument = "an empty word (\"\") where a name or an option was expected";
const char* const kOneSelection =
    "--run, --last and --all do not go together: choose one run, the last runs, or all of them";
const char* const kExportNeedsPlaylist =
    "export needs the name of the playlist file to write, such as: dislist-log export back.m3u8";
const char* const kSeeHelp = "dislist-log --help lists the commands and options.";
std::string KnownRuns(int first, int last) {
  // SelectRuns passes the log's first and last run numbers, which these words join into one range.
  return "the log has runs " + std::to_string(first) + " to " + std::to_string(last);
}
const char* const kNoRuns = "the log has no runs";
std::string NoSuchRun(const std::string& typed, const std::string& known) {
  return "--run " + typed + ": no such run; " + known;
}
std::string LastNeedsCount(const std::string& known) {
  // A count of 0 is refused, since --last takes at least 1 run.
  return "--last 0: --last takes a count of runs from 1; " + known;
}

// --- The help.
const char* const kReportHelp =
    "a short report of the last runs and what went wrong in them;\n"
    "then it offers to give back, as a playlist beside the log,\n"
    "the entries removed in the latest run that removed any (or\n"
    "in the runs --run, --last or --all choose). It asks only in a\n"
    "console, and waits for Enter only in a window of its own (a\n"
    "double-click, or a log dropped on the program)";
const char* const kSummaryHelp =
    "per run of AIMP: tracks started, entries removed, kept by\n"
    "!delete, not found and refused, and what went wrong";
const char* const kRemovedHelp =
    "the file names of the entries removed in the latest run that\n"
    "removed any (or in the runs chosen), in order";
const char* const kExportHelp =
    "the same as an M3U8 playlist, to give them back to AIMP; it\n"
    "replaces only a playlist, and only with a complete one";
const char* const kRunHelp =
    "only run N; runs are numbered from the oldest in the log, run 1\n"
    "first (the log holds no dates). Run 0 is a run whose start the\n"
    "log does not hold";
const char* const kLastHelp = "only the last K runs";
const char* const kAllHelp = "every run of the log";
const char* const kFileHelp = "the log to read instead of the default one";
const char* const kHelpHelp = "this text (also -h, -?, /?, /h, /help or help)";
// The default log is placed as given, without glue.
std::string HelpIntroduction(const std::string& defaultLog) {
  return "Reads the AIMP Dislist log (default " + defaultLog + ").\n";
}
const char* const kHelpClosing =
    "Commands and options take any letter case. The commands never wait\n"
    "and never ask.\n";

// --- The report and summary.
std::string RunHeading(int run, std::uint64_t firstLine, std::uint64_t lastLine) {
  // Run 0 gets the extra clause that the log does not hold its start; every heading ends with a
  // colon before the counts.
  return "run " + std::to_string(run) + " (lines " + Number(firstLine) + "-" + Number(lastLine) +
         (run == 0 ? "; the log does not hold its start" : "") + "):";
}
// Both marks begin with a space and end with a semicolon, because RunLine appends them straight
// after the heading and then a space and the counts.
const char* const kStartupFailedMark = " start-up FAILED;";
const char* const kStartupUnfinishedMark = " start-up not finished;";
std::string TotalHeading(std::uint64_t runs) { return "total (" + Counted(runs, "run", "runs") + "):"; }
std::string RunSelection(int run) { return "run " + std::to_string(run); }
std::string LastRunsSelection(std::uint64_t count) {
  // A count of 1 gives "the last run"; any other count is plural.
  return count == 1 ? std::string("the last run") : "the last " + Number(count) + " runs";
}
const char* const kEveryRun = "all runs";
std::string GiveBackCommand(const std::string& flags, const std::string& logGiven) {
  // Indented two spaces; --file appears only when a log was named, quoted so a path with spaces
  // stays one argument.
  return "  dislist-log export back.m3u8 " + flags + (logGiven.empty() ? std::string() : " --file \"" + logGiven + "\"");
}
std::string LogHeader(const std::string& path, std::uint64_t lines, std::uint64_t runs) {
  // The note on numbering is added only when there is more than one run.
  return Whole(path) + ": " + Counted(lines, "line", "lines") + ", " + Counted(runs, "run", "runs") + " of AIMP" +
         (runs > 1 ? ", numbered from the oldest (the log holds no dates)" : "");
}
std::string EarlierRunsHidden(std::uint64_t hidden) {
  return "(" + Counted(hidden, "earlier run", "earlier runs") + " not shown; dislist-log summary lists them all)";
}
const char* const kRunZero =
    "run 0 is a run of AIMP whose start the log does not hold (the log's folder made while AIMP ran, or the top of "
    "the log cut off); --run 0 chooses it";
std::string LinesNotUtf8(std::uint64_t count) {
  // The singular and plural forms carry their own verb, so the sentence agrees with the count.
  return Counted(count, "line is", "lines are") +
         " not in the plug-in's UTF-8 (the log saved again by an editor?): read in this PC's ANSI code page";
}
std::string LastWritten(const std::string& minute) { return "last written " + minute + " (local time)"; }
const char* const kLastWrittenUnknown = "last written: unknown (the file's time could not be read)";
const char* const kNothingToGiveBack = "Nothing was removed in any run of this log: there is nothing to give back.";
std::string NothingToGiveBackIn(const std::string& selection) {
  // selection is placed as given, mid-sentence, so it stays in lower case.
  return "Nothing was removed in " + selection + ": there is nothing to give back.";
}
std::string LastRemovingRun(int run, std::uint64_t removed) {
  return "The last run that removed entries is run " + std::to_string(run) + ": " +
         Counted(removed, "entry", "entries") + ".";
}
std::string ChosenRemoved(const std::string& selection, std::uint64_t removed) {
  // selection opens this sentence, so its first letter is raised: "run 4" becomes "Run 4".
  return Capitalised(selection) + " removed " + Counted(removed, "entry", "entries") + ".";
}
std::string MoreEntries(std::uint64_t more) { return "and " + Number(more) + " more"; }
const char* const kGiveBackCommandIntro = "To give them back as a playlist, run:";
std::string Question(const std::string& selection, std::uint64_t removed) {
  // One entry is "this entry"; any other count is "these" with the number.
  return "Give back " + (removed == 1 ? std::string("this entry") : "these " + Number(removed) + " entries") +
         " removed in " + selection +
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
// runs is how many runs the hint covers: 1 for a hint under a single run, more for one shared by
// several.
std::string StartupFailed(const std::string& step, std::size_t runs) {
  return std::string("the plug-in did not start, so it removed nothing in ") + (runs == 1 ? "this run" : "these runs") +
         ": " + step + ". Restart AIMP.";
}
std::string TrackUnreadable(std::uint64_t times) {
  // times is the number of track changes whose track could not be read in the runs covered.
  return "AIMP announced a new track, but the plug-in could not read which track it was (" +
         Counted(times, "time", "times") +
         "), so no entry was removed then. Restart AIMP. In the log, the line after \"REMOTE: "
         "AIMP_RA_NOTIFY_TRACK_START\" says which step failed.";
}
std::string NoTrackStart(std::size_t runs) {
  return std::string("the plug-in heard of no track start in ") + (runs == 1 ? "this run" : "these runs") +
         ": if AIMP played tracks then, it did not tell the plug-in, and nothing was removed. Restart AIMP.";
}
std::string TrackFileDenied(const std::string& trackFile) {
  return trackFile +
         " could not be written: Windows does not let your user write to the plug-in's folder (under Program "
         "Files?). Removing entries works all the same; for the file, give your user write access to that folder "
         "(INSTALL.txt says how).";
}
std::string TrackFileFailed(const std::string& trackFile, std::uint64_t times, DWORD lastError) {
  // A last error of 0 means the write reported no error yet fell short, which is told as only part
  // of the name going in.
  return trackFile + " could not be written (" + Counted(times, "time", "times") + "; the last time, " +
         (lastError != 0 ? WindowsError(lastError) : std::string("only part of the name went in: a full disk?")) +
         "). Removing entries works all the same.";
}
std::string NotFound(std::uint64_t count) {
  // The singular and plural forms carry their own verb, so the sentence agrees with the count.
  return Counted(count, "track that ended was", "tracks that ended were") +
         " not found in the playing playlist, so not removed: played from another playlist, or that playlist "
         "writes the file name differently. Play from the playlist you want emptied.";
}
std::string Refused(std::uint64_t count) {
  // Picks "it stays" or "they stay" by the count, as it does for the entries.
  return "AIMP refused to remove " + Counted(count, "entry", "entries") +
         " (a read-only playlist, for example): " + (count == 1 ? "it stays" : "they stay") +
         ", and the plug-in does not try again.";
}
std::string NoPlayingPlaylist(std::uint64_t count) {
  return "no playlist was playing at " + Counted(count, "track change", "track changes") +
         ", so nothing was removed then: play the tracks from a playlist.";
}
// runs arrive in log order from RunLines. Example: 3, 4, 6, 7, 8, 9 and 12 give the spans "3, 4",
// "6 to 9" and "12", so the text reads "hint for runs 3, 4, 6 to 9 and 12: "; two runs in a row
// are written as a pair, not a span.
std::string HintForRuns(const std::vector<int>& runs) {
  // Runs one after another as a span: "6 to 9".
  std::vector<std::string> spans;
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t end = i;
    while (end + 1 < runs.size() && runs[end + 1] == runs[end] + 1) ++end;
    spans.push_back(std::to_string(runs[i]) + (end > i ? (end == i + 1 ? ", " : " to ") + std::to_string(runs[end])
                                                         : ""));
    i = end + 1;
  }
  return "hint for runs " + Listed(spans) + ": ";
}

// --- Notes.
std::string OddLinesNote(std::uint64_t total, const std::vector<std::string>& parts) {
  // parts come from OddNotes, one for each kind of odd line, joined by Listed.
  return "note: " + Counted(total, "line of the log is", "lines of the log are") + " left out of the counts " +
         "above: " + Listed(parts) + ".";
}
std::string OtherProgramLines(std::uint64_t count, const std::vector<std::uint64_t>& lines) {
  // These parts end without punctuation so that Listed can join them inside OddLinesNote's
  // sentence.
  return Number(count) + " not written by the plug-in (" + LinesText(count, lines) + ")";
}
std::string MisplacedLines(std::uint64_t count, const std::vector<std::uint64_t>& lines) {
  return Counted(count, "result of a removal", "results of removals") + " where no removal began (" +
         LinesText(count, lines) + ")";
}
std::string OverlongLines(std::uint64_t count, const std::vector<std::uint64_t>& lines) {
  return Number(count) + " too long to be the plug-in's (" + LinesText(count, lines) + ")";
}
std::string LastLineCut(std::uint64_t line) { return "the last line, cut short (line " + Number(line) + ")"; }
std::string UnfinishedCheck(std::uint64_t line, const std::string& previousFile, const std::string& found) {
  // Without previousFile only the bare sentence is said; a found name equal to previousFile is
  // told as "its entry" rather than naming the file twice.
  std::string text = "note: the log does not say how the removal at line " + Number(line) +
                     " (\"PLAYLIST DELETE CHECK\") ended";
  if (!previousFile.empty()) {
    text += ": it was looking for " + Whole(previousFile);
    if (!found.empty()) text += " and had found " + (found == previousFile ? "its entry" : Whole(found));
    text += ". Whether that entry was removed is not known: look for it in the playlist";
  }
  return text + ".";
}
std::string MoreUnfinishedChecks(std::uint64_t more) {
  // more is the count of unfinished removals not told one by one in OddNotes.
  return "note: " + Counted(more, "more removal has", "more removals have") + " no end in the log.";
}

}  // namespace texts
}  // namespace dislist_log
