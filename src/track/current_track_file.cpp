/*
 * Writes the name part of the playing track's file name into the current-track file, replacing
 * what it held, and logs how that went: an empty path or name, a failed create or write with the
 * Windows code, a short write with both byte counts, or success with the name written. The create
 * and write go through currentTrackFileCalls, so a test can swap them.
 */
#include "track/current_track_file.h"

#include <windows.h>

#include "base/file_calls.h"
#include "base/owners.h"
#include "log/log.h"
#include "log/log_lines.h"
#include "plugin/plugin.h"

namespace dislist {

// Points at the real Windows calls; the read and move slots stay null because this writer never
// reads or moves a file.
FileCalls currentTrackFileCalls = {&::CreateFileW, &::WriteFile, nullptr, nullptr};

void WriteCurrentTrackFile(const std::string& fileName) {
  const std::string_view name = NamePart(fileName);
  if (currentTrackFilePath.empty()) {
    WriteLogLine(log_lines::kTrackFilePathEmpty);
    return;
  }
  if (name.empty()) {
    WriteLogLine(log_lines::kTrackFileNameEmpty);
    return;
  }

  // Full sharing, so a program watching the file never blocks the rewrite.
  UniqueFile file(currentTrackFileCalls.createFile(
      currentTrackFilePath.c_str(), GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
      FILE_ATTRIBUTE_NORMAL, nullptr));
  // GetLastError is taken at once, before WriteLogLine, whose own file calls could overwrite it.
  if (!file) {
    const DWORD code = ::GetLastError();
    WriteLogLine(log_lines::kTrackFileCreateFailed);
    LogWindowsError(code, ErrorReasons::kExplain);
    return;
  }

  // The count written out is the name part alone, with no line ending.
  const DWORD expected = static_cast<DWORD>(name.size());
  DWORD written = 0;
  if (!currentTrackFileCalls.writeFile(file.get(), name.data(), expected, &written, nullptr)) {
    const DWORD code = ::GetLastError();
    WriteLogLine(log_lines::kTrackFileWriteFailed);
    // Access-denied and path-not-found hints are logged only for a failed create; a failed write
    // logs its bare code.
    LogWindowsError(code, ErrorReasons::kOmit);
    return;
  }
  ::FlushFileBuffers(file.get());
  file.reset();

  // A write that succeeds but reports fewer bytes is still a failure: with 12 expected and 8
  // written, both numbers go to the log and no success line does.
  if (written != expected) {
    WriteLogLine(log_lines::kTrackFileIncomplete);
    WriteLogLine(log_lines::kExpectedBytes + DecimalText(static_cast<std::uint32_t>(expected)));
    WriteLogLine(log_lines::kWrittenBytes + DecimalText(static_cast<std::uint32_t>(written)));
    return;
  }
  WriteLogLine(log_lines::kTrackFileUpdated);
  WriteLogLine(std::string(log_lines::kTrackFileName).append(name.data(), name.size()));
}

}  // namespace dislist
