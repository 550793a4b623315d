// What the plug-in's log says: bytes to lines (LineSplitter), each line
// placed by the plug-in's own list (ClassifyLine), lines to runs, removal
// checks and outcomes (LogScanner). Pure, and it keeps counters and a few
// lines of context only: logs of any size stream through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/log_lines.h"

namespace dislist_log {

using LineRole = dislist::log_lines::Role;

struct LineClass {
  LineRole role = LineRole::kForeign;
  bool fixed = false;       // the whole line is text of the list: no value in it
  std::size_t valueAt = 0;  // where a labelled line's value begins
};

// About one hash lookup a line, whatever the number of lines in the list.
LineClass ClassifyLine(std::string_view line);

// One run of the player: from one start-up banner to the next; lines before
// the first banner (a trimmed log) are run 0. Its counters are the rows of
// run_counts.def.
struct RunSummary {
  int number = 0;
  std::uint64_t firstLine = 0;  // line numbers from 1
  std::uint64_t lastLine = 0;
#define DISLIST_RUN_COUNT(field, ...) std::uint64_t field = 0;
#include "run_counts.def"
#undef DISLIST_RUN_COUNT
  std::string startupFailure;  // the line that ended a failed start-up
  // The Windows error of the last current-track file failure; 0 when that
  // failure logged none (a write that went in only in part).
  std::uint32_t trackFileError = 0;
};

// The table of what each outcome counts, as run_counts.def gives it.
namespace counts {
enum class When : unsigned char { kAnywhere, kLooking, kFound, kDeleting, kAfterTrackFileFailure, kAfterTrackStart };
enum class Shown : unsigned char { kAlways, kWhenAny, kNever };
enum Summed : bool { kOwn = false, kSummed = true };
enum Proof : bool { kEvent = false, kOutcome = true };
struct Row {
  std::uint64_t RunSummary::*field;
  const char* one;
  const char* many;
  When when;
  Shown shown;
  Summed summed;
  Proof proof;
  LineRole line, alsoLine;
};
inline constexpr Row kRows[] = {
#define DISLIST_RUN_COUNT(field, when, shown, summed, proof, one, many, line, alsoLine) \
  {&RunSummary::field, one, many, When::when, Shown::shown, summed, proof, LineRole::line, LineRole::alsoLine},
#include "run_counts.def"
#undef DISLIST_RUN_COUNT
};
// The row a line of this role moves, or null.
const Row* RowOf(LineRole role);
}  // namespace counts

// A counted line as it is read, with what its check (if any) had found;
// the texts are valid during the call only.
struct Outcome {
  LineRole role = LineRole::kForeign;
  int run = 0;
  std::uint64_t line = 0;
  std::string_view previousFile;  // in a check: the file it was looking for
  std::string_view fileName;      // in a check: the item it found
  std::string_view displayText;
};

// A removal, kept for as long as a command needs it.
struct Removal {
  int run = 0;
  std::uint64_t line = 0;  // line of the SUCCESS line
  std::string fileName;    // as the log recorded the item's file name
  std::string displayText;
};

// A removal check the player never finished (it stopped or died in it),
// named so that its entry can be looked for by hand.
struct UnfinishedCheck {
  std::uint64_t line = 0;  // the check's title line, "PLAYLIST DELETE CHECK"
  std::string previousFile;
  std::string fileName;  // the item it found, if it got that far
};

// Lines of one kind the scanner could not place: how many, and the first
// few by number.
struct OddKind {
  std::uint64_t count = 0;
  std::vector<std::uint64_t> lines;
};

// Lines the scanner could not place, reported rather than dropped.
struct OddLines {
  OddKind foreign;                     // not a line the plug-in writes
  OddKind misplaced;                   // a plug-in line out of its block
  OddKind overlong;                    // longer than any plug-in line could be
  std::uint64_t truncatedLastLine = 0;  // the line the file ends inside, or 0
  std::uint64_t unfinishedBlocks = 0;  // removal checks with no outcome
  std::vector<UnfinishedCheck> unfinished;  // the first few

  std::uint64_t LinesLeftOut() const {
    return foreign.count + misplaced.count + overlong.count + (truncatedLastLine != 0 ? 1 : 0);
  }
};

// All that a scan learnt, handed on as one result.
struct ScanResult {
  std::vector<RunSummary> runs;
  OddLines odd;
  std::uint64_t lines = 0;
  std::uint64_t pluginLines = 0;  // lines that are the plug-in's own, by its list of lines
  // Lines no other text holds: whole lines of the list but the empty line,
  // the separators and the banner's title (which a text about the plug-in
  // may hold). A file without one is no log of the plug-in's.
  std::uint64_t provingLines = 0;
  std::uint64_t notUtf8 = 0;  // lines not valid UTF-8 (a log saved again in another encoding)
};

class LogScanner {
 public:
  using OutcomeSink = std::function<void(const Outcome&)>;
  // A line that is not UTF-8 to UTF-8, as the PC's code page reads it (a
  // log saved again by an editor in that code page); false leaves it as it is.
  using LegacyDecoder = std::function<bool(std::string_view line, std::string& utf8)>;
  explicit LogScanner(OutcomeSink onOutcome = nullptr, LegacyDecoder decode = nullptr);

  // One complete line, without its line end.
  void OnLine(std::string_view line);
  // A line too long to be the plug-in's, cut by the splitter.
  void OverlongLine();
  // End of input; `tail` is what followed the last line end. The plug-in
  // writes each line with its line end at once, so a tail that is a whole
  // outcome proves it; any other is a half-written line, counted only.
  void Finish(std::string_view tail);

  const ScanResult& result() const { return result_; }
  ScanResult TakeResult() { return std::move(result_); }

 private:
  enum class CheckState { kLooking, kFound, kDeleting, kDecided };
  struct OpenCheck {
    std::uint64_t firstLine = 0;
    CheckState state = CheckState::kLooking;
    bool haveFileName = false;
    bool haveDisplayText = false;
    std::string previousFile;
    std::string fileName;
    std::string displayText;
  };
  struct Seen {  // a plug-in line of the recent past
    LineRole role = LineRole::kForeign;
    std::uint64_t line = 0;
  };
  // The banner's opening; a check is known by its title line alone.
  static constexpr std::size_t kHistory = std::size(dislist::log_lines::kRunOpening);
  static_assert(kHistory >= 3, "a failure's reason stands two lines after it");
  static constexpr std::size_t kExamples = 10;  // odd lines and unfinished checks given by line

  // The first line of the opening `shape` (from its element `from` on) when
  // the plug-in's latest lines, this one last, are that shape; 0 when not.
  // Other programs' lines in between are no part of the history.
  template <std::size_t N>
  std::uint64_t OpeningLine(const LineRole (&shape)[N], std::size_t from = 0) const {
    static_assert(N <= kHistory, "the history holds the whole opening");
    for (std::size_t i = 0; i < N - from; ++i) {
      if (Recent(i).role != shape[N - 1 - i]) return 0;
    }
    return Recent(N - from - 1).line;
  }
  const Seen& Recent(std::size_t age) const { return previous_[(newest_ + kHistory - age) % kHistory]; }
  RunSummary& CurrentRun();
  void StartRun(std::uint64_t firstLine);
  void NextLine();
  void Odd(OddKind& kind, std::uint64_t line);  // counted, and the first few lines noted
  std::string_view AsUtf8(std::string_view line);
  void Remember(LineRole role);
  void Interpret(std::string_view line, const LineClass& kind);
  void Count(const counts::Row& row, LineRole role);
  void OpenCheckBlock();
  void AbandonChecks();
  OpenCheck* Innermost();
  bool FillCheck(std::string_view value, LineRole role);
  bool AdvanceCheck(const counts::Row* row, LineRole role);

  OutcomeSink onOutcome_;
  LegacyDecoder decode_;
  std::string decoded_;  // the line decoded last; reused
  ScanResult result_;
  // A ring, not a shifted array: every line of a long log passes through it.
  Seen previous_[kHistory] = {};
  std::size_t newest_ = 0;
  bool valueLineExpected_ = false;
  // The checks open now, outermost first, in the first `open_` places: the
  // plug-in's earlier versions nested them. Reused: a long log opens a check
  // per track.
  std::vector<OpenCheck> checks_;
  std::size_t open_ = 0;
  const OpenCheck* counting_ = nullptr;  // the check whose outcome is being counted
};

// A log file's bytes to the scanner's lines: the plug-in's UTF-8 (with or
// without a byte order mark) and what an editor may save it as again, UTF-16
// with or without its byte order mark and lone CR line ends.
class LineSplitter {
 public:
  explicit LineSplitter(LogScanner& scanner) : scanner_(scanner) {}
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;

  void Feed(const char* bytes, std::size_t count);  // chunks of any size
  void Finish();

  // A line longer than any the plug-in writes is cut and counted as overlong.
  static constexpr std::size_t kLongestLine = dislist::log_lines::kLongestLine;

 private:
  enum class Encoding { kUnknown, kUtf8, kUtf16Le, kUtf16Be };

  void FeedUtf16(const char* bytes, std::size_t count);
  void FeedText(const char* bytes, std::size_t count);
  void Split(const char* bytes, std::size_t count);
  void EndPendingLine();

  LogScanner& scanner_;
  Encoding encoding_ = Encoding::kUnknown;
  char lineEnd_ = 0;     // '\n' (LF or CR LF) or '\r', once the first line end tells
  bool heldCr_ = false;  // a CR that ended a chunk before the line end was told
  std::string head_;     // the first bytes, until the encoding is known
  std::string pending_;  // a line that has not ended yet
  bool cutting_ = false;
  std::wstring units_;  // one chunk's UTF-16 units
  std::string utf8_;    // those converted; reused
  int carryByte_ = -1;    // a unit's first byte, from the last chunk
  wchar_t heldUnit_ = 0;  // a pair's first unit, from the last chunk
};

}  // namespace dislist_log
