#include "command_line.h"

#include <algorithm>
#include <iterator>

#include "texts.h"

namespace dislist_log {

namespace {

// The commands: the word, the word after it, its help (lines after the
// first are indented under it), what it asks, and whether --run and --last
// choose its runs. The report has no word: it is what no command asks.
// Their help stands with the tool's other texts.
struct CommandWord {
  const wchar_t* word;
  const char* operand;
  const char* help;
  Command command;
  bool selectsRuns;
};
const CommandWord kCommands[] = {
    {nullptr, nullptr, texts::kReportHelp, Command::kReport, false},
    {L"summary", nullptr, texts::kSummaryHelp, Command::kSummary, false},
    {L"removed", nullptr, texts::kRemovedHelp, Command::kRemoved, true},
    {L"export", "PLAYLIST.m3u8", texts::kExportHelp, Command::kExport, true},
};

// The flags, each with the value it takes.
enum class Flag { kRun, kLast, kFile };
struct FlagWord {
  const wchar_t* word;
  Flag flag;
  const char* value;
  bool selectsRuns;
  const char* missing;  // what the flag needs, said when it is left out
  const char* help;
};
const FlagWord kFlags[] = {
    {L"--run", Flag::kRun, "N", true, "a number", texts::kRunHelp},
    {L"--last", Flag::kLast, "K", true, "a number", texts::kLastHelp},
    {L"--file", Flag::kFile, "LOG", false, "the log file to read", texts::kFileHelp},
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
  help += HelpEntry(Utf8(kHelpWords[0]), texts::kHelpHelp);
  return usage + "\n" + texts::HelpIntroduction(Utf8(dislist::kLogFilePath)) + help + texts::kHelpClosing;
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
  if (flag.selectsRuns && !command.selectsRuns) return WrongUse(texts::Unexpected(word));
  NumberOption* number = flag.flag == Flag::kRun ? &line.run : flag.flag == Flag::kLast ? &line.last : nullptr;
  if (number != nullptr ? number->given : line.logGiven) return WrongUse(texts::GivenTwice(word));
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
  if (arguments.size() > 1) return WrongUse(texts::kOneLogAtATime);
  const PathKind kind = kindOf(path);
  if (kind == PathKind::kFolder) return WrongUse(texts::IsAFolder(Utf8(path)));
  if (kind == PathKind::kNothing) return WrongUse(texts::NoSuchFile(Utf8(path)));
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
    // separator, a drive's colon or a dot; a bare name is a log when a file
    // has it.
    if (arguments[0].find_first_of(L"\\/:.") != std::wstring::npos || kindOf(arguments[0]) != PathKind::kNothing) {
      return TakeDropped(arguments, line, kindOf);
    }
    return WrongUse(texts::UnknownCommand(Utf8(arguments[0])));
  }
  line.command = command->command;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::wstring& word = arguments[i];
    line.help = IsHelp(word);
    if (line.help) return std::nullopt;
    if (const FlagWord* flag = FlagOf(word)) {
      // Another flag in the value's place means the value was left out.
      const bool hasValue = i + 1 < arguments.size() && !FlagOf(arguments[i + 1]) && !IsHelp(arguments[i + 1]);
      if (!hasValue) return WrongUse(texts::ValueMissing(Utf8(word), flag->missing));
      if (Problem problem = TakeValue(*flag, arguments[++i], *command, line)) return problem;
    } else if (command->operand != nullptr && line.exportPath.empty() && !word.empty() && word[0] != L'-') {
      line.exportPath = word;
    } else {
      return WrongUse(texts::Unexpected(Utf8(word)));
    }
  }
  if (line.run.given && line.last.given) {
    return WrongUse(texts::kRunWithLast);
  }
  if (command->operand != nullptr && line.exportPath.empty()) return WrongUse(texts::kExportNeedsPlaylist);
  return std::nullopt;
}

}  // namespace dislist_log
