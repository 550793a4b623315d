#include "command_line.h"

#include <algorithm>
#include <iterator>

#include "texts.h"

namespace dislist_log {

namespace {

// The commands: the word, the word after it, its help (lines after the
// first are indented under it), what it asks, and whether --run, --last and
// --all choose its runs. The report has no word: it is what no command
// asks. Their help stands with the tool's other texts.
struct CommandWord {
  const wchar_t* word;
  const char* operand;
  const char* help;
  Command command;
  bool selectsRuns;
};
const CommandWord kCommands[] = {
    {nullptr, nullptr, texts::kReportHelp, Command::kReport, true},
    {L"summary", nullptr, texts::kSummaryHelp, Command::kSummary, false},
    {L"removed", nullptr, texts::kRemovedHelp, Command::kRemoved, true},
    {L"export", "PLAYLIST.m3u8", texts::kExportHelp, Command::kExport, true},
};

// The options, each with the value it takes (none: a switch).
enum class Flag { kRun, kLast, kAll, kFile };
struct FlagWord {
  const wchar_t* word;
  const char* value;
  const char* missing;  // what the value is, said when it is left out
  const char* help;
  Flag flag;
  bool selectsRuns;
};
const FlagWord kFlags[] = {
    {L"--run", "N", "a run's number, such as --run 3", texts::kRunHelp, Flag::kRun, true},
    {L"--last", "K", "a count of runs, such as --last 2", texts::kLastHelp, Flag::kLast, true},
    {L"--all", nullptr, nullptr, texts::kAllHelp, Flag::kAll, true},
    {L"--file", "LOG", "the log file to read", texts::kFileHelp, Flag::kFile, false},
};

constexpr const wchar_t* kHelpWords[] = {L"--help", L"-h", L"-?", L"/?", L"/h", L"/help", L"help"};

// "  summary   per run ...": a name of up to eight characters, then its
// help; a longer name on a line of its own.
std::string HelpEntry(const std::string& name, const char* help) {
  const std::string indent(12, ' ');
  std::string entry = "  " + name;
  entry += name.size() <= 8 ? std::string(10 - name.size(), ' ') : "\n" + indent;
  for (const char* c = help; *c != '\0'; ++c) {
    entry += *c;
    if (*c == '\n') entry += indent;
  }
  return entry + "\n";
}

std::string FlagText(const FlagWord& flag) {
  return Utf8(flag.word) + (flag.value != nullptr ? std::string(" ") + flag.value : "");
}

// "[--run N | --last K | --all]" for the usage, "[--file LOG]" after it,
// each one word: a usage line too long for the console breaks between them.
struct FlagTexts {
  std::string runs, others;
};
FlagTexts UsageFlags() {
  FlagTexts texts;
  for (const FlagWord& flag : kFlags) {
    if (flag.selectsRuns) {
      texts.runs += (texts.runs.empty() ? "[" : " | ") + FlagText(flag);
    } else {
      texts.others += " [" + FlagText(flag) + "]";
    }
  }
  texts.runs += "]";
  for (std::string* text : {&texts.runs, &texts.others}) {
    std::replace(text->begin(), text->end(), ' ', texts::kGlue);
  }
  return texts;
}

// What a command takes, in a sentence: its operand, then its options.
std::string WhatItTakes(const CommandWord& command) {
  std::vector<std::string> flags;
  for (const FlagWord& flag : kFlags) {
    if (command.selectsRuns || !flag.selectsRuns) flags.push_back(FlagText(flag));
  }
  return texts::Takes(command.word != nullptr ? Utf8(command.word) : std::string(), command.operand,
                      texts::Listed(flags));
}

}  // namespace

std::string Usage() {
  const FlagTexts flags = UsageFlags();
  std::string usage = "Usage: dislist-log [LOG]\n";
  std::string help;
  for (const CommandWord& command : kCommands) {
    help += HelpEntry(command.word ? Utf8(command.word) : "(none)", command.help);
    std::string line = "dislist-log";
    if (command.word != nullptr) line += " " + Utf8(command.word);
    if (command.operand != nullptr) line += std::string(" ") + command.operand;
    if (command.selectsRuns) line += " " + flags.runs;
    usage += texts::Paragraph(line + flags.others, "       ", std::string(19, ' '));
  }
  for (const FlagWord& flag : kFlags) help += HelpEntry(FlagText(flag), flag.help);
  help += HelpEntry(Utf8(kHelpWords[0]), texts::kHelpHelp);
  return usage + "\n" + texts::HelpIntroduction(Utf8(dislist::kLogFilePath)) + help + texts::kHelpClosing;
}

namespace {

// A Windows user's habit: Summary, HELP and --File are the same words.
bool SameWord(const std::wstring& typed, const wchar_t* word) {
  const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  std::size_t i = 0;
  for (; i < typed.size() && word[i] != L'\0'; ++i) {
    if (fold(typed[i]) != fold(word[i])) return false;
  }
  return i == typed.size() && word[i] == L'\0';
}

bool IsHelp(const std::wstring& word) {
  return std::any_of(std::begin(kHelpWords), std::end(kHelpWords),
                     [&](const wchar_t* help) { return SameWord(word, help); });
}

// "--all", or as Windows programs spell options, "/all".
const FlagWord* FlagOf(const std::wstring& word) {
  const std::wstring dashed = !word.empty() && word[0] == L'/' ? L"--" + word.substr(1) : word;
  for (const FlagWord& flag : kFlags) {
    if (SameWord(dashed, flag.word)) return &flag;
  }
  return nullptr;
}

const CommandWord* CommandOf(const std::wstring& word) {
  for (const CommandWord& command : kCommands) {
    if (command.word != nullptr && SameWord(word, command.word)) return &command;
  }
  return nullptr;
}

Failure WrongUse(std::string text) { return {Status::kWrongUse, std::move(text)}; }

// Digits only; a number past any run's stays past them all.
bool ReadNumber(const std::wstring& text, NumberOption& option) {
  option = NumberOption{true, 0, Utf8(text)};
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    option.value = std::min<std::uint64_t>(option.value * 10 + static_cast<std::uint64_t>(c - L'0'), 1000000000);
  }
  return !text.empty();
}

// A flag and its value, or a problem: --run, --last and --all select runs,
// which a summary does not.
Problem TakeFlag(const FlagWord& flag, const std::wstring* value, const CommandWord& command, CommandLine& line) {
  const std::string word = Utf8(flag.word);
  if (flag.selectsRuns && !command.selectsRuns) {
    return WrongUse(texts::NotWith(word, Utf8(command.word), WhatItTakes(command)));
  }
  NumberOption* number = flag.flag == Flag::kRun ? &line.run : flag.flag == Flag::kLast ? &line.last : nullptr;
  const bool given = number != nullptr ? number->given : flag.flag == Flag::kAll ? line.all : line.logGiven;
  if (given) return WrongUse(texts::GivenTwice(word));
  if (number != nullptr) {
    if (!ReadNumber(*value, *number)) return WrongUse(texts::NotANumber(word, flag.missing, Utf8(*value)));
  } else if (flag.flag == Flag::kAll) {
    line.all = true;
  } else {
    if (value->empty()) return WrongUse(texts::ValueMissing(word, flag.missing));
    line.logGiven = true;
    line.logPath = *value;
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

std::string CommandWords() {
  std::vector<std::string> words;
  for (const CommandWord& command : kCommands) {
    if (command.word != nullptr) words.push_back(Utf8(command.word));
  }
  return texts::Listed(words);
}

}  // namespace

Problem ParseCommandLine(const std::vector<std::wstring>& arguments, CommandLine& line,
                         PathKind (*kindOf)(const std::wstring& path)) {
  line.command = Command::kReport;
  line.forPerson = arguments.empty();
  line.help = std::any_of(arguments.begin(), arguments.end(), IsHelp);
  if (arguments.empty() || line.help) return std::nullopt;
  const CommandWord* command = CommandOf(arguments[0]);
  std::size_t next = 1;
  if (command == nullptr && (FlagOf(arguments[0]) != nullptr || arguments[0].rfind(L'-', 0) == 0)) {
    command = &kCommands[0];  // options alone are the report's
    next = 0;
  } else if (command == nullptr) {
    if (arguments[0].empty()) return WrongUse(texts::kEmptyArgument);
    // A path, as Explorer passes a file dropped on the program, holds a
    // separator, a drive's colon or a dot; a bare name is a log when a file
    // has it. A command after it was typed, not dropped.
    if (arguments[0].find_first_of(L"\\/:.") != std::wstring::npos || kindOf(arguments[0]) != PathKind::kNothing) {
      const auto typed = [](const std::wstring& word) { return CommandOf(word) != nullptr || FlagOf(word) != nullptr; };
      if (std::any_of(arguments.begin() + 1, arguments.end(), typed)) {
        return WrongUse(texts::CommandFirst(Utf8(arguments[0])));
      }
      return TakeDropped(arguments, line, kindOf);
    }
    return WrongUse(texts::UnknownCommand(Utf8(arguments[0]), CommandWords()));
  }
  line.command = command->command;
  for (std::size_t i = next; i < arguments.size(); ++i) {
    const std::wstring& word = arguments[i];
    if (const FlagWord* flag = FlagOf(word)) {
      // Another option in the value's place means the value was left out.
      const bool hasValue = i + 1 < arguments.size() && !FlagOf(arguments[i + 1]);
      if (flag->value != nullptr && !hasValue) return WrongUse(texts::ValueMissing(Utf8(flag->word), flag->missing));
      if (Problem problem = TakeFlag(*flag, flag->value != nullptr ? &arguments[++i] : nullptr, *command, line)) {
        return problem;
      }
    } else if (word.empty()) {
      return WrongUse(command->operand != nullptr && line.exportPath.empty() ? texts::kExportNeedsPlaylist
                                                                            : texts::kEmptyArgument);
    } else if (command->operand != nullptr && line.exportPath.empty() && word[0] != L'-') {
      line.exportPath = word;
    } else {
      return WrongUse(texts::Unexpected(Utf8(word), WhatItTakes(*command)));
    }
  }
  if (line.run.given + line.last.given + line.all > 1) return WrongUse(texts::kOneSelection);
  if (command->operand != nullptr && line.exportPath.empty()) return WrongUse(texts::kExportNeedsPlaylist);
  return std::nullopt;
}

}  // namespace dislist_log
