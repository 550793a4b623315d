// The commands of dislist-log, apart from the process they run in: the
// program hands them its arguments, its two outputs and its console; tests
// hand them strings, outputs that fail and a stand-in console. This is the
// one layer that prints: every failure reaches it as a Failure and is said
// here, once.
#pragma once

#include <string>
#include <vector>

#include "messages.h"

namespace dislist_log {

// How many of the last runs the report shows line by line.
constexpr std::size_t kReportRuns = 10;

// Runs one command line (without the program's name). Returns the exit
// status: 0 done, 1 a file could not be read or written or is not the
// plug-in's log, 2 a wrong command line. The report that a double-click or
// a dropped file asks for waits for Enter before it returns where the
// console window is the program's own, whatever happened, so that what it
// said stays on the screen; a command never waits.
int RunDislistLog(const std::vector<std::wstring>& arguments, TextOutput& out, TextOutput& err, Console& console);

// What went wrong, as the program says it: after its name, on a line.
std::string Complaint(const std::string& what);

// The name of the give-back playlist of `run` in `folder` (ending in a
// separator): "AIMP_Dislist run N removed.m3u8", then "... (2).m3u8", and
// so on, `copy` counted from 1.
std::wstring GiveBackName(const std::wstring& folder, int run, int copy);

// Whether a typed answer is yes: "y" or "yes" in any letter case, blanks
// around it allowed.
bool IsYes(const std::string& answer);

}  // namespace dislist_log
