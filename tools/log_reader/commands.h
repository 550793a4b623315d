// The commands of dislist-log, apart from the process they run in. This is
// the one layer that prints: every failure reaches it as a Failure and is
// said here, once.
#pragma once

#include <string>
#include <vector>

#include "messages.h"

namespace dislist_log {

// How many of the last runs the report shows line by line.
constexpr std::size_t kReportRuns = 10;

// Executes one command line (without the program's name) and returns the
// exit status. The report that a double-click or a dropped file asks for
// waits for Enter before it returns where the console window is the
// program's own, whatever happened, so that what it said stays on the
// screen; a command never waits.
int ExecuteCommandLine(const std::vector<std::wstring>& arguments, TextOutput& out, TextOutput& err, Console& console);

// What went wrong, as the program says it: after its name, on a line.
std::string Complaint(const std::string& what);

// The give-back playlist of runs `first` to `last` in `folder` (ending in a
// separator): "AIMP_Dislist run N removed.m3u8" or "AIMP_Dislist runs 2-5
// removed.m3u8", then "... (2).m3u8" and so on.
std::wstring GiveBackName(const std::wstring& folder, int first, int last, int copy);

// "y" or "yes" in any letter case, blanks around it allowed.
bool IsYes(const std::string& answer);

}  // namespace dislist_log
