// dislist-log's command line: what it asks for, or what is wrong with it.
// The commands and flags stand in one table each, from which both the
// parser and the usage text are made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/names.h"
#include "files.h"
#include "messages.h"

namespace dislist_log {

std::string Usage();

// A run number or count as typed: digits only (a number past a billion
// counts as a billion); anything else is a wrong command line.
struct NumberOption {
  bool given = false;
  std::uint64_t value = 0;
  std::string text;
};

// kReport is what a double-click or a log dropped on the program asks for.
enum class Command { kReport, kSummary, kRemoved, kExport };

struct CommandLine {
  Command command = Command::kReport;
  std::wstring logPath = dislist::kLogFilePath;
  bool logGiven = false;
  std::wstring exportPath;
  // The runs chosen: one, the last few, or all; none of them, the latest
  // run that removed entries.
  NumberOption run;
  NumberOption last;
  bool all = false;
  bool help = false;
  // A person double-clicked the program or dropped something on it: what
  // it says must stay on the screen, and a problem with the drop is one
  // sentence, without the usage. Commands never wait.
  bool forPerson = false;
};

// Reads the arguments (without the program's name); a wrong one is a
// kWrongUse failure. Commands and options take any letter case, and options
// without a command are the report's. An argument that is no command but a
// path is a log dropped on the program: one existing file (`kindOf` tells),
// or else a sentence of what it is instead.
Problem ParseCommandLine(const std::vector<std::wstring>& arguments, CommandLine& line,
                         PathKind (*kindOf)(const std::wstring& path));

}  // namespace dislist_log
