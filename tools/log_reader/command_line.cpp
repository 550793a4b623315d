#include "command_line.h"

#include <algorithm>
#include <iterator>

namespace dislist_log {

namespace {

// The commands: the word, the word after it, its help (lines after the
// first are indented under it), what it asks, and whether --run and --last
// choose its runs. The report has no word: it is what no command asks.
struct CommandWord {
  const wchar_t* word;
  const char* operand;
  const char* help;
  Command command;
  bool selectsRuns;
};
constexpr CommandWord kCommands[] = {
    {nullptr, nullptr,
     "a short report of the last runs and what went wrong in them; in\n"
     "a console it offers to give the entries of the last run that\n"
     "removed any back as a playlist beside the log (also for a log\n"
     "dropped on the program), and in a window of its own it waits\n"
     "for Enter",
     Command::kReport, false},
    {L"summary", nullptr,
     "per run of the player: tracks started, entries removed, kept by\n"
     "!delete, not found and refused, and what went wrong",
     Command::kSummary, false},
    {L"removed", nullptr, "the file names of the entries actually removed, in order", Command::kRemoved, true},
    {L"export", "PLAYLIST.m3u8",
     "the same as an M3U8 playlist, to give them back to AIMP; the\n"
     "playlist is put in place only when it is complete",
     Command::kExport, true},
};

// The flags, each with the value it takes.
enum class Flag { kRun, kLast, kFile };
struct FlagWord {
  const wchar_t* word;
  Flag flag;
  const char* value;
  bool selectsRuns;
  const char* missing;  // said when the value is left out
  const char* help;
};
constexpr FlagWord kFlags[] = {
    {L"--run", Flag::kRun, "N", true, " needs a number",
     "only run N (runs are counted from 1 at each start-up; run 0 is\n"
     "what the log holds before its first start-up)"},
    {L"--last", Flag::kLast, "K", true, " needs a number", "only the last K runs"},
    {L"--file", Flag::kFile, "LOG", false, " needs the log file to read",
     "the log to read instead of the default one"},
};

constexpr const wchar_t* kHelpWords[] = {L"--help", L"-h", L"/?", L"help"};

// "  summary  per run ...": a name of up to eight characters, then its
// help; a longer name on a line of its own.
std::string HelpEntry(const std::string& name, const char* help) {
  const std::string indent(11, ' ');
  std::string entry = "  " + name;
  entry += name.size() <= 8 ? std::string(9 - name.size(), ' ') : "\n" + indent;
  for (const char* c = help; *c != '\0'; ++c) {
    entry += *c;
    if (*c == '\n') entry += indent;
  }
  return entry + "\n";
}

std::string FlagText(const FlagWord& flag) { return Utf8(flag.word) + " " + flag.value; }

}  // namespace

std::string Usage() {
  std::string runs, others;
  for (const FlagWord& flag : kFlags) {
    if (flag.selectsRuns) {
      runs += (runs.empty() ? "" : " | ") + FlagText(flag);
    } else {
      others += " [" + FlagText(flag) + "]";
    }
  }
  std::string usage = "Usage: dislist-log [LOG]\n";
  std::string help;
  for (const CommandWord& command : kCommands) {
    help += HelpEntry(command.word ? Utf8(command.word) : "(none)", command.help);
    if (command.word == nullptr) continue;
    usage += "       dislist-log " + Utf8(command.word);
    if (command.operand != nullptr) usage += std::string(" ") + command.operand;
    if (command.selectsRuns) usage += " [" + runs + "]";
    usage += others + "\n";
  }
  for (const FlagWord& flag : kFlags) help += HelpEntry(FlagText(flag), flag.help);
  return usage + "\nReads the AIMP Dislist log (default " + Utf8(dislist::kLogFilePath) + ").\n" + help +
         "The commands never wait and never ask.\n";
}

namespace {

NumberOption ReadNumber(const std::wstring& text) {
  NumberOption option{true, !text.empty() && text.size() <= 9, 0, Utf8(text)};
  for (wchar_t c : text) option.valid = option.valid && c >= L'0' && c <= L'9';
  if (option.valid) option.value = std::stoull(text);
  return option;
}

bool IsHelp(const std::wstring& word) {
  return std::any_of(std::begin(kHelpWords), std::end(kHelpWords), [&](const wchar_t* help) { return word == help; });
}

const FlagWord* FlagOf(const std::wstring& word) {
  for (const FlagWord& flag : kFlags) {
    if (word == flag.word) return &flag;
  }
  return nullptr;
}

const CommandWord* CommandOf(const std::wstring& word) {
  for (const CommandWord& command : kCommands) {
    if (command.word != nullptr && word == command.word) return &command;
  }
  return nullptr;
}

Failure WrongUse(std::string text) { return {Status::kWrongUse, std::move(text)}; }

// A flag's value, or a problem: --run and --last select runs, which a
// summary does not.
Problem TakeValue(const FlagWord& flag, const std::wstring& value, const CommandWord& command, CommandLine& line) {
  const std::string word = Utf8(flag.word);
  if (flag.selectsRuns && !command.selectsRuns) return WrongUse("unexpected " + word);
  NumberOption* number = flag.flag == Flag::kRun ? &line.run : flag.flag == Flag::kLast ? &line.last : nullptr;
  if (number != nullptr ? number->given : line.logGiven) return WrongUse(word + " is given twice");
  if (number != nullptr) {
    *number = ReadNumber(value);
  } else {
    line.logGiven = true;
    line.logPath = value;
  }
  return std::nullopt;
}

// Paths dropped on the program: one log file, or a sentence of what they
// are instead.
Problem TakeDropped(const std::vector<std::wstring>& arguments, CommandLine& line,
                    PathKind (*kindOf)(const std::wstring& path)) {
  line.forPerson = true;
  const std::wstring& path = arguments[0];
  if (arguments.size() > 1) return WrongUse("one log at a time: drop a single log file on dislist-log");
  const PathKind kind = kindOf(path);
  if (kind == PathKind::kFolder) return WrongUse(Utf8(path) + " is a folder: drop the log file in it on dislist-log");
  if (kind == PathKind::kNothing) return WrongUse("no such file: " + Utf8(path));
  line.logPath = path;
  line.logGiven = true;
  return std::nullopt;
}

}  // namespace

Problem ParseCommandLine(const std::vector<std::wstring>& arguments, CommandLine& line,
                         PathKind (*kindOf)(const std::wstring& path)) {
  line.command = Command::kReport;
  line.forPerson = arguments.empty();
  line.help = !arguments.empty() && IsHelp(arguments[0]);
  if (arguments.empty() || line.help) return std::nullopt;
  const CommandWord* command = CommandOf(arguments[0]);
  if (command == nullptr) {
    // A path, as Explorer passes a file dropped on the program, holds a
    // separator, a drive's colon or a dot.
    if (arguments[0].find_first_of(L"\\/:.") != std::wstring::npos) return TakeDropped(arguments, line, kindOf);
    return WrongUse("unknown command " + Utf8(arguments[0]));
  }
  line.command = command->command;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::wstring& word = arguments[i];
    line.help = IsHelp(word);
    if (line.help) return std::nullopt;
    if (const FlagWord* flag = FlagOf(word)) {
      // Another flag in the value's place means the value was left out.
      const bool hasValue = i + 1 < arguments.size() && !FlagOf(arguments[i + 1]) && !IsHelp(arguments[i + 1]);
      if (!hasValue) return WrongUse(Utf8(word) + flag->missing);
      if (Problem problem = TakeValue(*flag, arguments[++i], *command, line)) return problem;
    } else if (command->operand != nullptr && line.exportPath.empty() && !word.empty() && word[0] != L'-') {
      line.exportPath = word;
    } else {
      return WrongUse("unexpected " + Utf8(word));
    }
  }
  if (line.run.given && line.last.given) {
    return WrongUse("--run and --last do not go together: choose one run, or the last runs");
  }
  if (command->operand != nullptr && line.exportPath.empty()) return WrongUse("export needs the playlist file to write");
  return std::nullopt;
}

}  // namespace dislist_log
