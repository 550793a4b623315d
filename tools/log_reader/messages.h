// What dislist-log says and where it goes: the program hands its standard
// outputs and console, tests hand strings and stand-ins. And the one way a
// step fails: a Failure, said by the command layer alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dislist_log {

// The program's exit status.
enum class Status : int {
  kDone = 0,
  kFailed = 1,    // a file could not be read or written, or is not the plug-in's log
  kWrongUse = 2,  // a wrong command line, or a dropped path that is no one log file
};

// What went wrong, in words that follow "dislist-log: ", and its status.
struct Failure {
  Status status = Status::kFailed;
  std::string what;
};
// Nothing, or what stopped a step.
using Problem = std::optional<Failure>;

std::string Utf8(const std::wstring& text);
std::string Number(std::uint64_t value);
// The one plural rule of every count the tool says: "1 run", "2 runs".
std::string Counted(std::uint64_t count, const char* one, const char* many);

// Text out, as UTF-8; false when it did not all arrive (a closed pipe).
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual bool Write(std::string_view utf8) = 0;
};

// An output that remembers whether every write arrived.
class CheckedOutput {
 public:
  explicit CheckedOutput(TextOutput& out) : out_(out) {}
  void operator()(const std::string& text) {
    if (!out_.Write(text)) failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  TextOutput& out_;
  bool failed_ = false;
};

// The console a person may sit at; tests hand a stand-in with its answers.
class Console {
 public:
  virtual ~Console() = default;
  virtual bool InputIsConsole() = 0;   // not a pipe, a file or nothing
  virtual bool OutputIsConsole() = 0;  // not a file or a pipe a script reads
  // The window is the program's own, opened for it alone (a double-click),
  // not a command prompt's that stays open.
  virtual bool OwnsWindow() = 0;
  // Forgets what was typed before now (an Enter pressed while a long log
  // was read), so only an answer to the question counts.
  virtual void DropTypedAhead() = 0;
  virtual bool ReadLine(std::string& line) = 0;  // without its line end; false at the end

  // A person can both read and answer: the only place a question is asked.
  bool PersonAtConsole() { return InputIsConsole() && OutputIsConsole(); }
};

}  // namespace dislist_log
