#include "log_scanner.h"

#include <cstring>
#include <unordered_map>

#include "base/text_rules.h"
#include "base/utf16.h"

namespace dislist_log {

namespace {

using dislist::log_lines::Form;
using dislist::log_lines::kLineFormats;
using dislist::log_lines::LineFormat;

// The list, sorted by how a line is recognised: whole lines and labels by a
// lookup, the few prefixes one by one.
struct Formats {
  std::unordered_map<std::string_view, LineRole> whole;
  std::unordered_map<std::string_view, LineRole> labels;  // up to and including ": "
  std::vector<LineFormat> prefixes;
};

const Formats& TheFormats() {
  static const Formats formats = [] {
    Formats sorted;
    for (const LineFormat& format : kLineFormats) {
      switch (format.form) {
        case Form::kWhole:
        case Form::kValueNext:
          sorted.whole.emplace(format.text, format.role);
          break;
        case Form::kLabel:
          sorted.labels.emplace(format.text, format.role);
          break;
        case Form::kPrefix:
          sorted.prefixes.push_back(format);
          break;
      }
    }
    return sorted;
  }();
  return formats;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line without the byte order mark an editor may have saved.
std::string_view WithoutByteOrderMark(std::string_view line, bool first) {
  if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  return line;
}

// Deeper nesting than any log of the plug-in holds: the oldest is given up.
constexpr std::size_t kDeepestNesting = 64;

// A whole line of the plug-in's that no other text holds. The empty line,
// the separators and the banner's title ("AIMP Dislist", the first line of
// a text about the plug-in) prove nothing.
bool Proves(const LineClass& kind, std::string_view line) {
  return kind.fixed && kind.role != LineRole::kBannerTitle && line.find_first_not_of("=-") != std::string_view::npos;
}

}  // namespace

LineClass ClassifyLine(std::string_view line) {
  const Formats& formats = TheFormats();
  LineClass result;
  const auto whole = formats.whole.find(line);
  if (whole != formats.whole.end()) {
    result.role = whole->second;
    result.fixed = true;
    return result;
  }
  const std::size_t colon = line.find(": ");
  if (colon != std::string_view::npos) {
    const auto label = formats.labels.find(line.substr(0, colon + 2));
    if (label != formats.labels.end()) {
      result.role = label->second;
      result.valueAt = colon + 2;
      return result;
    }
  }
  for (const LineFormat& prefix : formats.prefixes) {
    if (line.substr(0, prefix.text.size()) == prefix.text) {
      result.role = prefix.role;
      result.valueAt = prefix.text.size();
      return result;
    }
  }
  return result;
}

const counts::Row* counts::RowOf(LineRole role) {
  if (role == LineRole::kForeign) return nullptr;
  for (const Row& row : kRows) {
    if (row.line == role || row.alsoLine == role) return &row;
  }
  return nullptr;
}

LogScanner::LogScanner(OutcomeSink onOutcome, LegacyDecoder decode)
    : onOutcome_(std::move(onOutcome)), decode_(std::move(decode)) {}

RunSummary& LogScanner::CurrentRun() {
  if (result_.runs.empty()) {
    result_.runs.emplace_back();
    result_.runs.back().firstLine = result_.lines;
  }
  return result_.runs.back();
}

// A banner has just been recognised, beginning at `first` wherever other
// programs' lines fell in between.
void LogScanner::StartRun(std::uint64_t first) {
  AbandonChecks();
  auto& runs = result_.runs;
  if (!runs.empty()) {
    runs.back().lastLine = first - 1;
    // Nothing before the first banner but the banner itself: no run 0.
    if (runs.back().number == 0 && runs.back().lastLine < runs.back().firstLine) runs.pop_back();
  }
  RunSummary run;
  run.number = runs.empty() ? 1 : runs.back().number + 1;
  run.firstLine = first;
  run.lastLine = result_.lines;
  runs.push_back(run);
}

void LogScanner::Odd(OddKind& kind, std::uint64_t line) {
  ++kind.count;
  if (kind.lines.size() < kExamples) kind.lines.push_back(line);
}

// A line that is not valid UTF-8, counted, and read in the code page the
// decoder gives, so that no name in it is lost.
std::string_view LogScanner::AsUtf8(std::string_view line) {
  ++result_.notUtf8;
  if (!decode_ || !decode_(line, decoded_)) return line;
  return decoded_;
}

void LogScanner::Remember(LineRole role) {
  newest_ = (newest_ + 1) % kHistory;
  previous_[newest_] = Seen{role, result_.lines};
}

void LogScanner::NextLine() {
  ++result_.lines;
  CurrentRun().lastLine = result_.lines;
}

void LogScanner::OnLine(std::string_view line) {
  NextLine();
  line = WithoutByteOrderMark(line, result_.lines == 1);

  // Paths stand on the line after their label in the start-up lines.
  if (valueLineExpected_) {
    valueLineExpected_ = false;
    ++result_.pluginLines;
    if (!dislist::IsValidUtf8(line)) AsUtf8(line);
    Remember(LineRole::kPlain);
    return;
  }
  LineClass kind = ClassifyLine(line);
  // A whole line of the list is ASCII: only the others need the check.
  if (!kind.fixed && !dislist::IsValidUtf8(line)) {
    line = AsUtf8(line);
    kind = ClassifyLine(line);
  }
  if (kind.role == LineRole::kForeign) {
    // Another program's line: it is no part of the plug-in's blocks, so
    // the banner and the checks are recognised around it.
    Odd(result_.odd.foreign, result_.lines);
    return;
  }
  ++result_.pluginLines;
  if (Proves(kind, line)) ++result_.provingLines;
  Remember(kind.role);
  if (kind.role == std::end(dislist::log_lines::kRunOpening)[-1]) {
    std::uint64_t first = OpeningLine(dislist::log_lines::kRunOpening);
    if (first == 0) first = OpeningLine(dislist::log_lines::kRunOpening, 1);  // no empty line before it
    if (first != 0) StartRun(first);
  }
  Interpret(line, kind);
}

void LogScanner::Interpret(std::string_view line, const LineClass& kind) {
  switch (kind.role) {
    case LineRole::kPlain:
    case LineRole::kEmpty:
    case LineRole::kTrackStartNotice:  // read by the line after it
      return;  // most lines decide nothing
    case LineRole::kPathLabel:
      valueLineExpected_ = true;
      return;
    case LineRole::kBlockSeparator:
      // The closing separator of the innermost check, once it has its outcome.
      if (open_ > 0 && checks_[open_ - 1].state == CheckState::kDecided) --open_;
      return;
    case LineRole::kStartupFailed:
      if (CurrentRun().startupFailure.empty()) CurrentRun().startupFailure.assign(line);
      return;
    case LineRole::kCheck:
      OpenCheckBlock();
      return;
    case LineRole::kWindowsError:
      // The reason of a current-track file failure, which the hint says in
      // words; the code stands right after the failure's line.
      if (Recent(1).role == LineRole::kTrackFileFailed) {
        std::uint32_t code = 0;
        for (const char c : line.substr(kind.valueAt)) {
          if (c < '0' || c > '9') break;
          code = code * 10 + static_cast<std::uint32_t>(c - '0');
        }
        CurrentRun().trackFileError = code;
      }
      return;
    case LineRole::kTrackFileFailed:
      CurrentRun().trackFileError = 0;  // until its code follows
      break;
    default:
      break;
  }
  if (FillCheck(line.substr(kind.valueAt), kind.role)) return;
  const counts::Row* row = counts::RowOf(kind.role);
  if (row != nullptr && row->when == counts::When::kAnywhere) {
    Count(*row, kind.role);
  } else if (row != nullptr && row->when == counts::When::kAfterTrackFileFailure) {
    // The reason belongs to the current-track file when it follows that
    // failure and its error code, as the plug-in writes them.
    if (Recent(2).role == LineRole::kTrackFileFailed) Count(*row, kind.role);
  } else if (row != nullptr && row->when == counts::When::kAfterTrackStart) {
    // A record read at a track start; one read for the track report (after
    // the track-information notice) decides no removal.
    if (Recent(1).role == LineRole::kTrackStartNotice) Count(*row, kind.role);
  } else if (!AdvanceCheck(row, kind.role)) {
    // An outcome outside its block never counts.
    Odd(result_.odd.misplaced, result_.lines);
  }
}

void LogScanner::Count(const counts::Row& row, LineRole role) {
  RunSummary& run = CurrentRun();
  ++(run.*row.field);
  if (!onOutcome_) return;
  Outcome outcome;
  outcome.role = role;
  outcome.run = run.number;
  outcome.line = result_.lines;
  if (counting_ != nullptr) {
    outcome.previousFile = counting_->previousFile;
    outcome.fileName = counting_->fileName;
    outcome.displayText = counting_->displayText;
  }
  onOutcome_(outcome);
}

void LogScanner::OverlongLine() {
  NextLine();
  Odd(result_.odd.overlong, result_.lines);
}

void LogScanner::Finish(std::string_view tail) {
  if (!tail.empty() && tail.back() == '\r') tail.remove_suffix(1);
  if (!tail.empty()) {
    const counts::Row* row = counts::RowOf(ClassifyLine(WithoutByteOrderMark(tail, result_.lines == 0)).role);
    if (row != nullptr && row->proof == counts::kOutcome) {
      OnLine(tail);
    } else {
      NextLine();
      result_.odd.truncatedLastLine = result_.lines;
    }
  }
  AbandonChecks();
}

// Every check still open has ended without its outcome: not a removal,
// whatever it found. Each is reported at its own title line.
void LogScanner::AbandonChecks() {
  for (std::size_t i = 0; i < open_; ++i) {
    const OpenCheck& check = checks_[i];
    if (check.state == CheckState::kDecided) continue;
    ++result_.odd.unfinishedBlocks;
    if (result_.odd.unfinished.size() < kExamples) {
      result_.odd.unfinished.push_back(UnfinishedCheck{check.firstLine, check.previousFile, check.fileName});
    }
  }
  open_ = 0;
}

// The check that a line belongs to: the innermost one that has no outcome
// yet.
LogScanner::OpenCheck* LogScanner::Innermost() {
  for (std::size_t i = open_; i > 0; --i) {
    if (checks_[i - 1].state != CheckState::kDecided) return &checks_[i - 1];
  }
  return nullptr;
}

void LogScanner::OpenCheckBlock() {
  if (open_ == kDeepestNesting) {
    std::rotate(checks_.begin(), checks_.begin() + 1, checks_.begin() + static_cast<std::ptrdiff_t>(open_));
    --open_;
    ++result_.odd.unfinishedBlocks;
  }
  if (open_ == checks_.size()) checks_.emplace_back();
  OpenCheck& opened = checks_[open_++];
  opened.state = CheckState::kLooking;
  opened.haveFileName = opened.haveDisplayText = false;
  opened.previousFile.clear();
  opened.fileName.clear();
  opened.displayText.clear();
  opened.firstLine = result_.lines;
}

// The lines that tell what a check looks for and found; false for any other.
bool LogScanner::FillCheck(std::string_view value, LineRole role) {
  OpenCheck* check = Innermost();
  const CheckState state = check != nullptr ? check->state : CheckState::kDecided;
  switch (role) {
    case LineRole::kPreviousFile:
      if (state == CheckState::kLooking && check->previousFile.empty()) check->previousFile.assign(value);
      return true;
    case LineRole::kFileName:  // also the track report's line: only the found item's counts
      if (state == CheckState::kFound && !check->haveFileName) {
        check->fileName.assign(value);
        check->haveFileName = true;
      }
      return true;
    case LineRole::kDisplayText:
      if (state == CheckState::kFound && check->haveFileName && !check->haveDisplayText) {
        check->displayText.assign(value);
        check->haveDisplayText = true;
      }
      return true;
    default:
      return false;
  }
}

// A step of the innermost open check: the two steps on the way, or an
// outcome of the table in the state its row needs. False for a step that
// has no check in that state.
bool LogScanner::AdvanceCheck(const counts::Row* row, LineRole role) {
  struct Step {
    CheckState from, to;
  };
  Step step;
  if (role == LineRole::kFound) {
    step = {CheckState::kLooking, CheckState::kFound};
  } else if (role == LineRole::kDeleting) {
    step = {CheckState::kFound, CheckState::kDeleting};
  } else if (row == nullptr) {
    return true;  // a line with nothing to count (a banner's title)
  } else {
    step.from = row->when == counts::When::kLooking ? CheckState::kLooking
                : row->when == counts::When::kFound ? CheckState::kFound
                                                    : CheckState::kDeleting;
    step.to = CheckState::kDecided;
  }
  OpenCheck* check = Innermost();
  if (check == nullptr || check->state != step.from) return false;
  check->state = step.to;
  if (row != nullptr) {
    counting_ = check;
    Count(*row, role);
    counting_ = nullptr;
  }
  return true;
}

// The splitter: bytes to lines.

constexpr wchar_t kReplacement = 0xFFFD;  // for a unit cut by the file's end

void LineSplitter::Feed(const char* bytes, std::size_t count) {
  if (encoding_ == Encoding::kUnknown) {
    // Two bytes tell: FF FE or FE FF can begin no UTF-8 text.
    const std::size_t take = std::min(count, 2 - head_.size());
    head_.append(bytes, take);
    bytes += take;
    count -= take;
    if (head_.size() < 2) return;
    if (head_ == "\xFF\xFE") {
      encoding_ = Encoding::kUtf16Le;
    } else if (head_ == "\xFE\xFF") {
      encoding_ = Encoding::kUtf16Be;
    } else if ((head_[0] == '\0') != (head_[1] == '\0')) {
      // UTF-16 saved without its mark: the plug-in's lines are ASCII, so
      // one byte of the first unit is zero. The plug-in's UTF-8 holds no zero.
      encoding_ = head_[1] == '\0' ? Encoding::kUtf16Le : Encoding::kUtf16Be;
      FeedUtf16(head_.data(), head_.size());
    } else {
      encoding_ = Encoding::kUtf8;
      FeedText(head_.data(), head_.size());
    }
  }
  if (encoding_ == Encoding::kUtf8) {
    FeedText(bytes, count);
  } else {
    FeedUtf16(bytes, count);
  }
}

// The units are gathered and converted by the shared conversion (an
// unpaired surrogate becomes U+FFFD there); a unit cut between two chunks,
// and a pair's first unit at a chunk's end, wait for the next chunk.
void LineSplitter::FeedUtf16(const char* bytes, std::size_t count) {
  units_.clear();
  if (heldUnit_ != 0) units_.push_back(heldUnit_);
  heldUnit_ = 0;
  const bool little = encoding_ == Encoding::kUtf16Le;
  for (std::size_t at = 0; at < count; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (carryByte_ < 0) {
      carryByte_ = byte;
      continue;
    }
    const unsigned unit = little ? (byte << 8 | static_cast<unsigned>(carryByte_))
                                 : (static_cast<unsigned>(carryByte_) << 8 | byte);
    carryByte_ = -1;
    units_.push_back(static_cast<wchar_t>(unit));
  }
  if (!units_.empty() && units_.back() >= 0xD800 && units_.back() <= 0xDBFF) {
    heldUnit_ = units_.back();
    units_.pop_back();
  }
  const std::size_t length = dislist::WideToUtf8Into(units_.data(), units_.size(), utf8_);
  FeedText(utf8_.data(), length);
}

// The first line end tells for the whole file: the plug-in ends every line
// with CR LF, so a CR on its own means a file saved again with CR ends, and
// a CR inside a line of an LF file stays text. Text before it holds no line
// end, so it splits alike either way; a CR at a chunk's end waits for the
// byte after it.
void LineSplitter::FeedText(const char* bytes, std::size_t count) {
  if (lineEnd_ == 0 && count > 0) {
    if (heldCr_) {
      lineEnd_ = bytes[0] == '\n' ? '\n' : '\r';
      Split("\r", 1);
    } else {
      const char* end = std::find_if(bytes, bytes + count, [](char c) { return c == '\r' || c == '\n'; });
      if (end + 1 == bytes + count && *end == '\r') {
        heldCr_ = true;
        Split(bytes, count - 1);
        return;
      }
      if (end != bytes + count) lineEnd_ = *end == '\r' && end[1] != '\n' ? '\r' : '\n';
    }
  }
  Split(bytes, count);
}

void LineSplitter::EndPendingLine() {
  if (cutting_) {
    scanner_.OverlongLine();
  } else {
    if (lineEnd_ != '\r' && !pending_.empty() && pending_.back() == '\r') pending_.pop_back();
    scanner_.OnLine(pending_);
  }
  pending_.clear();
  cutting_ = false;
}

void LineSplitter::Split(const char* bytes, std::size_t count) {
  const char end = lineEnd_ == '\r' ? '\r' : '\n';
  std::size_t at = 0;
  while (at < count) {
    const char* found = static_cast<const char*>(std::memchr(bytes + at, end, count - at));
    const std::size_t stop = found ? static_cast<std::size_t>(found - bytes) : count;
    if (found != nullptr && pending_.empty() && !cutting_ && stop - at <= kLongestLine) {
      // The whole line lies in this chunk: no copy.
      std::string_view line(bytes + at, stop - at);
      if (end == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      scanner_.OnLine(line);
      at = stop + 1;
      continue;
    }
    if (!cutting_) {
      const std::size_t room = kLongestLine - std::min(kLongestLine, pending_.size());
      pending_.append(bytes + at, std::min(room, stop - at));
      if (stop - at > room) cutting_ = true;
    }
    if (found == nullptr) return;
    EndPendingLine();
    at = stop + 1;
  }
}

void LineSplitter::Finish() {
  if (encoding_ == Encoding::kUnknown) {
    encoding_ = Encoding::kUtf8;
    FeedText(head_.data(), head_.size());
  }
  if (carryByte_ >= 0 || heldUnit_ != 0) {
    // A file cut inside a character: its last unit is unreadable.
    const wchar_t replacement = kReplacement;
    carryByte_ = -1;
    heldUnit_ = 0;
    const std::size_t length = dislist::WideToUtf8Into(&replacement, 1, utf8_);
    FeedText(utf8_.data(), length);
  }
  if (heldCr_ && lineEnd_ == 0) {
    lineEnd_ = '\r';  // the file's one line end is the CR it ends with
    Split("\r", 1);
  }
  scanner_.Finish(pending_);
}

}  // namespace dislist_log
