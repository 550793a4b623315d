// Any bytes as a log: the reader must not crash, and how the bytes are cut
// into reads must not change what it finds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "log_scanner.h"

namespace {

struct Found {
  std::uint64_t lines = 0, removals = 0, removedInRuns = 0, odd = 0;
  std::string last;
};

// A line that is not UTF-8 read as Latin-1, as the program reads it in the
// PC's code page, so that the decoded lines go through the scanner too.
bool FromLatin1(std::string_view line, std::string& utf8) {
  utf8.clear();
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return true;
}

Found Scan(const std::uint8_t* data, std::size_t size, std::size_t chunk) {
  Found found;
  dislist_log::LogScanner scanner(
      [&found](const dislist_log::Outcome& outcome) {
        if (outcome.role != dislist_log::LineRole::kSuccess) return;
        ++found.removals;
        found.last = std::string(outcome.fileName) + '\n' + std::string(outcome.displayText);
      },
      FromLatin1);
  dislist_log::LineSplitter splitter(scanner);
  for (std::size_t at = 0; at < size; at += chunk) {
    splitter.Feed(reinterpret_cast<const char*>(data) + at, size - at < chunk ? size - at : chunk);
  }
  splitter.Finish();
  found.lines = scanner.result().lines;
  int previous = -1;
  for (const auto& run : scanner.result().runs) {
    if (run.number <= previous) std::abort();  // runs are numbered upwards
    previous = run.number;
    found.removedInRuns += run.removed;
  }
  const auto& odd = scanner.result().odd;
  found.odd = odd.LinesLeftOut() + odd.unfinishedBlocks;
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Found whole = Scan(data, size, size == 0 ? 1 : size);
  const Found bytewise = Scan(data, size, 1);
  if (whole.removals != whole.removedInRuns) std::abort();
  if (whole.lines != bytewise.lines || whole.removals != bytewise.removals ||
      whole.odd != bytewise.odd || whole.last != bytewise.last) {
    std::abort();
  }
  return 0;
}
