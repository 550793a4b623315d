/*
 * Tests the log scanner by building log text from the plug-in's line helpers, feeding it through
 * LineSplitter into LogScanner, and comparing run counts, removals and odd-line tallies with what
 * each test expects. ScanBytes is the shared path: it feeds bytes in chunks, collects each success
 * outcome as a removal with KeepRemoval, and copies the runs, odd lines and line count out of the
 * scanner. The hint test renders SummaryText from a LogReading that holds the scan, and counts its
 * hint lines. The table test turns each scan into one line of text with Describe and runs every
 * row at chunk sizes 1 and 4096. Because of this, splitting a line or a CR LF pair across chunks
 * must not change the result. Helpers build the re-encoded forms: UTF-16 in either byte order with
 * or without its mark, Windows-1252, and lone CR line ends.
 */
#include "log_reading.h"
#include "log_scanner.h"
#include "report.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "support/log_text.h"

namespace dislist_log {
namespace {

// The rule of 40 equals signs that opens and closes the logs' blocks; the truncation test also
// uses its length to find where to cut.
const std::string kEq(40, '=');

// A scan's findings copied out of the scanner, so they outlive it: removals come from the outcome
// callback, the rest from scanner.result().
struct Result {
  std::vector<Removal> removals;
  std::vector<RunSummary> runs;
  OddLines odd;
  std::uint64_t lines = 0;
};

// A line that is not UTF-8 read as Windows-1252, as a log saved again by
// Notepad in that code page would be.
bool FromWindows1252(std::string_view line, std::string& utf8) {
  // The buffer holds 256 units, so a longer line makes the call return 0 and the function report
  // false with an empty utf8.
  wchar_t wide[256];
  const int units = ::MultiByteToWideChar(1252, 0, line.data(), static_cast<int>(line.size()), wide, 256);
  utf8 = dislist::WideToUtf8(wide, static_cast<std::size_t>(units));
  return units > 0;
}

// Feeds the bytes in chunks of `chunk` bytes, as a file read would.
Result ScanBytes(const std::string& bytes, std::size_t chunk = 7, LogScanner::LegacyDecoder decode = nullptr) {
  // The default chunk of 7 bytes is odd-sized, so lines and CR LF pairs keep landing across chunk
  // edges.
  Result result;
  LogScanner scanner(
      [&result](const Outcome& outcome) {
        // Only success outcomes become removals; Keep kAll with 0 keeps those of every run, so
        // each removal carries its own run number.
        if (outcome.role == LineRole::kSuccess) KeepRemoval({Keep::Which::kAll, 0}, outcome, result.removals);
      },
      std::move(decode));
  LineSplitter splitter(scanner);
  // The last chunk is trimmed by min: 20 bytes at chunk 7 are fed as 7, 7 and 6.
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    splitter.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
  }
  // Finish hands over a last line that has no line end; the tests on cut and unterminated last
  // lines depend on it.
  splitter.Finish();
  result.runs = scanner.result().runs;
  result.odd = scanner.result().odd;
  result.lines = scanner.result().lines;
  return result;
}

// Joins lines with CR LF line ends, as the plug-in writes them.
std::string Lines(const std::vector<std::string>& lines) { return testing_support::CrLf(lines); }

// The banner's first six lines: enough for a reader to know the plug-in.
std::vector<std::string> BannerLines() {
  // Six banner lines are enough for the scanner to begin a new run, so every Banner() in a test
  // log starts the next run number.
  const std::vector<std::string> banner = testing_support::Banner();
  return {banner.begin(), banner.begin() + 6};
}
std::string Banner() { return Lines(BannerLines()); }

std::string Check(const std::string& file, const std::vector<std::string>& outcome,
                  const std::string& display = "Title") {
  using testing_support::Join;
  // A whole deletion check: the found-item lines for the file, the given outcome lines, then the
  // closing rule.
  return Lines(Join(Join(testing_support::FoundItem(file, 3, 0, file, display), outcome), {kEq}));
}

// Outcome lines that, put into Check, give a removal, a refusal and a keep by the !delete marker.
const std::vector<std::string> kSuccess = testing_support::Deleted();
const std::vector<std::string> kRefused = testing_support::Refused("80004005");
const std::vector<std::string> kSkipped = testing_support::KeptByMarker();

// The second banner starts run 2, so run 2 begins on the line after run 1 ends. The access denied
// after GetModuleHandleExW follows no current-track-file line, so run 1 counts one write failure
// and no access denied. Run 2's CreateFileW failure followed by ACCESS DENIED counts one of each.
TEST(LogScanner, RunsAndOutcomes) {
  const std::string log =
      Banner() + Lines({"", "TRACK START: first tracked track.", "CURRENT: a.mp3"}) +
      Lines({"", kEq, "NEW TRACK STARTED", "PREVIOUS: a.mp3", "CURRENT: b.mp3", kEq}) +
      Check("a.mp3", kSuccess, "A") + Check("b.mp3", kSkipped) +
      // A write failure, and an access denied that belongs to no current-track file.
      Lines({"CURRENT TRACK FILE: WriteFile FAILED.", "WINDOWS ERROR: 5", "ERROR: GetModuleHandleExW FAILED.",
             "WINDOWS ERROR: 5", "REASON: ACCESS DENIED."}) +
      Banner() + Lines({"CURRENT TRACK FILE: CreateFileW FAILED.", "WINDOWS ERROR: 5", "REASON: ACCESS DENIED."}) +
      Check("c.mp3", kRefused) +
      Lines({"", kEq, "PLAYLIST DELETE CHECK", "PREVIOUS FILE: d.mp3", "PLAYLIST ITEM COUNT: 0",
             "PLAYLIST DELETE: previous track NOT FOUND.", kEq});
  const Result result = ScanBytes(log);
  ASSERT_EQ(result.runs.size(), 2u);
  EXPECT_EQ(result.runs[0].number, 1);
  EXPECT_EQ(result.runs[0].firstLine, 1u);
  EXPECT_EQ(result.runs[0].tracksStarted, 2u);
  EXPECT_EQ(result.runs[0].removed, 1u);
  EXPECT_EQ(result.runs[0].keptByMarker, 1u);
  EXPECT_EQ(result.runs[1].number, 2);
  EXPECT_EQ(result.runs[1].firstLine, result.runs[0].lastLine + 1);
  EXPECT_EQ(result.runs[1].refused, 1u);
  EXPECT_EQ(result.runs[1].notFound, 1u);
  EXPECT_EQ(result.runs[0].trackFileFailures, 1u);
  EXPECT_EQ(result.runs[0].trackFileAccessDenied, 0u);
  EXPECT_EQ(result.runs[1].trackFileFailures, 1u);
  EXPECT_EQ(result.runs[1].trackFileAccessDenied, 1u);
  ASSERT_EQ(result.removals.size(), 1u);
  EXPECT_EQ(result.removals[0].fileName, "a.mp3");
  EXPECT_EQ(result.removals[0].displayText, "A");
  EXPECT_EQ(result.removals[0].run, 1);
  // Zero means that every line was read as the plug-in's and that every block was closed.
  EXPECT_EQ(result.odd.LinesLeftOut() + result.odd.unfinishedBlocks, 0u);
}

// Each hint at the edge of its condition, as summary says it of a log of a
// run or two: the phrases it must hold, and how many hints it says.
TEST(LogScanner, EachHintSaysOnlyWhatTheLogShows) {
  using testing_support::Join;
  // Ready, one track start, then a failed write with Windows error 112; the multi-run cases repeat
  // it after more banners.
  const std::vector<std::string> diskFull = {"PLUGIN READY.", "TRACK START: first tracked track.",
                                             "CURRENT TRACK FILE: WriteFile FAILED.", "WINDOWS ERROR: 112"};
  // lines follow the banner; says are phrases the unwrapped summary must contain; hints is how
  // many hint lines it must print.
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // after the banner
    std::vector<std::string> says;
    std::size_t hints;
  } cases[] = {
      {"the log ends during start-up", {}, {"start-up not finished;"}, 0},
      {"ready, and no track start", {"PLUGIN READY."}, {"heard of no track start"}, 1},
      {"a track's information unreadable: no track start all the same",
       {"PLUGIN READY.", "REMOTE: AIMP_RA_NOTIFY_TRACK_INFO", "REMOTE: OpenFileMappingA failed."},
       {"heard of no track start"}, 1},
      {"unreadable at one track start, and at a track's information",
       {"PLUGIN READY.", "REMOTE: AIMP_RA_NOTIFY_TRACK_INFO", "REMOTE: OpenFileMappingA failed.",
        "REMOTE: AIMP_RA_NOTIFY_TRACK_START", "REMOTE: MapViewOfFile failed."},
       {"could not read which track it was (1 time)"}, 1},
      {"a start-up that stopped at a line of its own", {"ERROR: IAIMPCore is NULL."},
       {"start-up FAILED;", "it stopped at the log's line \"ERROR: IAIMPCore is NULL.\""}, 1},
      {"the current-track file not written, access allowed", diskFull,
       {"AIMP_CURRENT_TRACK.txt could not be written (1 time; the last time, the disk is full (Windows error 112))"},
       1},
      {"the current-track file written in part, after a failure with an error",
       Join(diskFull, {"CURRENT TRACK FILE: INCOMPLETE WRITE.", "EXPECTED BYTES: 9", "WRITTEN BYTES: 4"}),
       {"(2 times; the last time, only part of the name went in: a full disk?)"}, 1},
      {"the same hint in three runs: said once, naming them, the counts added up",
       Join(Join(Join(diskFull, BannerLines()), diskFull), Join(BannerLines(), diskFull)),
       {"hint for runs 1 to 3: AIMP_CURRENT_TRACK.txt could not be written (3 times;"}, 1},
  };
  for (const Case& c : cases) {
    const std::string log = Banner() + Lines(c.lines);
    LogScanner scanner;
    LineSplitter splitter(scanner);
    splitter.Feed(log.data(), log.size());
    splitter.Finish();
    LogReading reading;
    // TakeResult moves the scan into the reading that SummaryText reports on.
    reading.scan = scanner.TakeResult();
    const std::string text = SummaryText(L"C:\\AIMPPlugin\\AIMP_Dislist.log", reading, 10);
    EXPECT_LE(testing_support::WidestLine(text), 80u) << c.what << ":\n" << text;
    for (const std::string& phrase : c.says) {
      EXPECT_NE(testing_support::Unwrapped(text).find(phrase), std::string::npos) << c.what << ":\n" << text;
    }
    std::size_t hints = 0;
    // Hints are counted as lines that begin "  hint". A hint shared by several runs is printed
    // once, so the three-run case expects 1.
    for (std::size_t at = text.find("\n  hint"); at != std::string::npos; at = text.find("\n  hint", at + 1)) {
      ++hints;
    }
    EXPECT_EQ(hints, c.hints) << c.what << ":\n" << text;
  }
}

TEST(LogScanner, TruncatedLastLineIsCountedNotTrusted) {
  std::string log = Banner() + Check("a.mp3", kSuccess);
  // Check ends with the SUCCESS line, its CR LF, the rule and a final CR LF. Erasing the last
  // 2+40+2 bytes leaves "PLAYLIST DELETE: SUCCESS." with no line end. Dropping 3 more bytes leaves
  // "PLAYLIST DELETE: SUCCE".
  log.erase(log.size() - 2 - kEq.size() - 2);  // cut inside "PLAYLIST DELETE: SUCCESS."
  log.resize(log.size() - 3);
  const Result result = ScanBytes(log);
  EXPECT_TRUE(result.removals.empty());
  // truncatedLastLine holds the number of the cut line, which here is the last line read.
  EXPECT_EQ(result.odd.truncatedLastLine, result.lines);
  EXPECT_EQ(result.odd.unfinishedBlocks, 1u);
}

// The new banner closes the check that reached DELETING ITEM, so that check counts as unfinished.
// The SUCCESS that follows has no open check, so it is counted as misplaced and gives no removal.
TEST(LogScanner, FoundWithNoOutcomeIsNotARemoval) {
  const std::string log = Banner() +
                          Lines({"", kEq, "PLAYLIST DELETE CHECK", "PREVIOUS FILE: a.mp3",
                                 "PLAYLIST DELETE: FOUND.", "FILENAME: a.mp3", "DISPLAYTEXT: A",
                                 "PLAYLIST DELETE: DELETING ITEM."}) +  // the player died here
                          Banner() + Lines({"PLAYLIST DELETE: SUCCESS."});
  const Result result = ScanBytes(log);
  EXPECT_TRUE(result.removals.empty());
  EXPECT_EQ(result.odd.unfinishedBlocks, 1u);
  EXPECT_EQ(result.odd.misplaced.count, 1u);
}

TEST(LogScanner, ForeignLinesAreCountedAndDoNotBreakABlock) {
  std::string check = Check("a.mp3", kSuccess);
  // A foreign line put inside the block, before DELETING ITEM; the check must still end in a
  // removal.
  check.insert(check.find("PLAYLIST DELETE: DELETING"), "[other tool] appended this\r\n");
  const Result result = ScanBytes("some other program's header\n" + Banner() + check + "tail noise\r\n");
  ASSERT_EQ(result.removals.size(), 1u);
  // Three foreign lines: the header before the banner, the inserted line, and the tail noise.
  EXPECT_EQ(result.odd.foreign.count, 3u);
  ASSERT_EQ(result.runs.size(), 2u);  // the lines before the first banner are a run 0
  EXPECT_EQ(result.runs[0].number, 0);
  EXPECT_EQ(result.odd.foreign.lines.front(), 1u);
}

TEST(LogScanner, InvalidUtf8AndOverlongLinesNeverCrash) {
  // The bytes that are not valid UTF-8 must reach fileName unchanged. The 200,000-byte line is the
  // overlong one. The line of two zero bytes is foreign.
  std::string log = Banner() + Check("C:\\\xFF\xFE bad.mp3", kSuccess) + std::string(200000, 'x') + "\n" +
                    std::string("\0\0\r\n", 4);
  // A chunk of 4096 spreads the long line over many Feed calls.
  const Result result = ScanBytes(log, 4096);
  ASSERT_EQ(result.removals.size(), 1u);
  EXPECT_EQ(result.removals[0].fileName, "C:\\\xFF\xFE bad.mp3");
  EXPECT_EQ(result.odd.overlong.count, 1u);
  EXPECT_EQ(result.odd.foreign.count, 1u);  // the line of zero bytes
}

TEST(LogScanner, LfOnlyAndChunkBoundariesGiveTheSameResult) {
  const std::string crlf = Banner() + Check("a.mp3", kSuccess) + Check("b.mp3", kSuccess);
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  // Chunk sizes range from one byte to more than the whole log, fed with both kinds of line end.
  for (std::size_t chunk : {1u, 3u, 64u, 100000u}) {
    const Result a = ScanBytes(crlf, chunk);
    const Result b = ScanBytes(lf, chunk);
    ASSERT_EQ(a.removals.size(), 2u) << chunk;
    EXPECT_EQ(b.removals.size(), 2u) << chunk;
    // The same line count with CR LF or LF alone, so the line numbers in reports agree.
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.removals[1].fileName, "b.mp3");
  }
}

// Every line of the plug-in's list is read as the plug-in's, in the role the
// list gives it, so a line added to the plug-in cannot be left out of the
// reader; the lines are given as the plug-in writes them, values included.
TEST(LogScanner, EveryLineThePluginWritesIsRecognised) {
  using dislist::log_lines::Form;
  std::string log;
  for (const auto& format : dislist::log_lines::kLineFormats) {
    const std::string text(format.text);
    // Label and prefix forms get a value appended. A kValueNext form gets its value on the next
    // line, added below as a path.
    const std::string line = format.form == Form::kLabel || format.form == Form::kPrefix ? text + "1" : text;
    const LineClass kind = ClassifyLine(line);
    EXPECT_EQ(kind.role, format.role) << line;
    EXPECT_NE(kind.role, LineRole::kForeign) << line;
    log += line + "\r\n";
    if (format.form == Form::kValueNext) log += "C:\\Program Files\\AIMP\\Plugins\\\r\n";
  }
  LogScanner scanner;
  LineSplitter splitter(scanner);
  splitter.Feed(log.data(), log.size());
  splitter.Finish();
  EXPECT_EQ(scanner.result().odd.foreign.count, 0u);
  // pluginLines equal to lines means the value lines after kValueNext forms are taken as the
  // plug-in's too.
  EXPECT_EQ(scanner.result().pluginLines, scanner.result().lines);
  // Every counter of the table is moved by a line the plug-in writes.
  for (const counts::Row& row : counts::kRows) {
    const auto& formats = dislist::log_lines::kLineFormats;
    EXPECT_TRUE(std::any_of(std::begin(formats), std::end(formats),
                            [&row](const auto& format) { return format.role == row.line; }))
        << row.many;
  }
}

// What a scan found, in one line: per run "number:started/removed/kept/not
// found/refused/no manager/no previous track" ("!" after a failed start-up),
// the odd lines (foreign, misplaced, unfinished, overlong, cut) with the
// lines they were reported at, unfinished checks with their names, and the
// removals with their runs.
std::string Describe(const Result& result, const OddLines& odd) {
  // For example, run 1 with one track start and two removals writes " 1:1/2/0/0/0/0/0", and a
  // failed start-up adds "!".
  std::string text = "runs";
  for (const auto& run : result.runs) {
    text += " " + std::to_string(run.number) + ":" + std::to_string(run.tracksStarted) + "/" +
            std::to_string(run.removed) + "/" + std::to_string(run.keptByMarker) + "/" +
            std::to_string(run.notFound) + "/" + std::to_string(run.refused) + "/" +
            std::to_string(run.managerUnavailable) + "/" + std::to_string(run.noPreviousTrack) +
            (run.startupFailure.empty() ? "" : "!");
  }
  text += "; odd " + std::to_string(odd.foreign.count) + "/" + std::to_string(odd.misplaced.count) + "/" +
          std::to_string(odd.unfinishedBlocks) + "/" + std::to_string(odd.overlong.count) + "/" +
          (odd.truncatedLastLine ? "cut" : "-") + " at";
  // Foreign, misplaced, overlong and cut lines are merged into one sorted list. Unfinished checks
  // are listed after it with their own line and names.
  std::vector<std::uint64_t> at = odd.foreign.lines;
  for (const OddKind* kind : {&odd.misplaced, &odd.overlong}) at.insert(at.end(), kind->lines.begin(), kind->lines.end());
  // truncatedLastLine is 0 when the last line was whole, so it is added only when nonzero.
  if (odd.truncatedLastLine) at.push_back(odd.truncatedLastLine);
  std::sort(at.begin(), at.end());
  for (auto line : at) text += " " + std::to_string(line);
  for (const auto& check : odd.unfinished) {
    text += "; unfinished at " + std::to_string(check.line) + " " + check.previousFile + ">" + check.fileName;
  }
  text += "; removed";
  for (const auto& removal : result.removals) text += " " + std::to_string(removal.run) + ":" + removal.fileName;
  return text;
}

// 32,767 UTF-16 units of a three-byte character after "C:\": the longest
// name the plug-in can log, as UTF-8.
std::string LongName() {
  std::string name = "C:\\";
  // i runs from 3 to 32766, giving 32764 characters. With the three units of "C:\" that makes
  // 32767 UTF-16 units and 3 + 32764*3 = 98295 UTF-8 bytes.
  for (int i = 3; i < 32767; ++i) name += "\xE6\x97\xA5";
  return name;
}

// The same text as UTF-16 (little-endian after FF FE, big-endian after FE FF).
std::string Utf16(const std::string& mark, const std::string& utf8) {
  // The first call only measures, returning the unit count for the buffer that the second call
  // fills.
  const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], units);
  std::string bytes = mark;
  // Any mark other than FF FE gives big-endian order.
  const bool little = mark == "\xFF\xFE";
  for (wchar_t unit : wide) {
    // For example, unit 0x00E9 is written as E9 00 in little-endian and as 00 E9 in big-endian.
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>((unit >> 8) & 0xFF);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

// Drops every LF, so CR LF line ends become lone CRs.
std::string CrOnly(const std::string& crlf) {
  std::string text;
  for (char c : crlf) {
    if (c != '\n') text += c;
  }
  return text;
}

// Logs that the plug-in's versions and their surroundings really write:
// checks nested in checks, the plug-in's own lines inside a check, outcomes
// without a check, other programs' lines in the banner, a byte order mark,
// a last line without its end, removals before the first banner, a failed
// start-up, a check cut off.
TEST(LogScanner, OddLogsAreCountedRight) {
  // The plug-in's lines for a track start, put inside an open check in the nested rows.
  const std::vector<std::string> trackStart = {"REMOTE: AIMP_RA_NOTIFY_TRACK_START",
                                               "CURRENT TRACK FILE: UPDATED.", "CURRENT TRACK: c.mp3"};
  // A check that has reached DELETING ITEM and PHYSICAL DELETE: NO but has no outcome yet; a later
  // `success` closes it.
  auto open = [](const std::string& file) {
    return Lines({"", kEq, "PLAYLIST DELETE CHECK", "PREVIOUS FILE: " + file, "PLAYLIST ITEM COUNT: 4",
                  "PLAYLIST DELETE: FOUND.", "INDEX: 1", "FILENAME: " + file, "DISPLAYTEXT: T",
                  "PLAYLIST DELETE: DELETING ITEM.", "PHYSICAL DELETE: NO."});
  };
  // A NEW TRACK STARTED block, which is what each run's started count counts.
  auto newTrack = [](const std::string& from, const std::string& to) {
    return Lines({"", kEq, "NEW TRACK STARTED", "PREVIOUS: " + from, "CURRENT: " + to, kEq});
  };
  // An outcome with no check of its own closes the innermost open check. So in the nested rows the
  // inner file is removed first: "1:b.mp3 1:a.mp3".
  const std::string success = Lines({"PLAYLIST DELETE: SUCCESS.", kEq});
  // The plug-in's current-track report. Inside an open check it must neither close the check nor
  // count as foreign.
  const std::string report =
      Lines({"", std::string(40, '-'), "CURRENT TRACK", std::string(40, '-'), "TITLE: C", "ARTIST: ",
             "ALBUM: ", "FILENAME: C:\\report.mp3", "GENRE: ", "DATE: ", "DURATION: 1 ms", "BITRATE: 1 kbps",
             "SAMPLE RATE: 1", "CHANNELS: 2", std::string(40, '-')});
  struct Row {
    const char* name;
    std::string log;
    std::string expected;
  } rows[] = {
      {"a check inside a check: both removals count",
       Banner() + open("a.mp3") + Lines(trackStart) + newTrack("b.mp3", "c.mp3") + Check("b.mp3", kSuccess) +
           success,
       "runs 1:1/2/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:b.mp3 1:a.mp3"},
      {"two levels deep",
       Banner() + open("a.mp3") + newTrack("b.mp3", "c.mp3") + open("b.mp3") + newTrack("c.mp3", "d.mp3") +
           Check("c.mp3", kSuccess) + success + success,
       "runs 1:2/3/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:c.mp3 1:b.mp3 1:a.mp3"},
      {"a refused and a not-found check around a nested one",
       Banner() + open("a.mp3") + newTrack("b.mp3", "c.mp3") + Check("b.mp3", kSuccess) +
           Lines({"PLAYLIST DELETE: FAILED.", "HRESULT: 0x80004005", kEq}) +
           Lines({"", kEq, "PLAYLIST DELETE CHECK", "PREVIOUS FILE: c.mp3", "PLAYLIST ITEM COUNT: 3"}) +
           newTrack("c.mp3", "d.mp3") + Check("c.mp3", kSuccess) +
           Lines({"PLAYLIST DELETE: previous track NOT FOUND.", kEq}),
       "runs 1:2/2/0/1/1/0/0; odd 0/0/0/0/- at; removed 1:b.mp3 1:c.mp3"},
      {"the plug-in's own track lines and report inside a check",
       Banner() + open("a.mp3") + Lines(trackStart) + report + success,
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3"},
      {"outcomes without a check",
       Banner() + Lines({"PLAYLIST DELETE: no previous track.", "PLAYLIST DELETE: playlist manager unavailable."}),
       "runs 1:0/0/0/0/0/1/1; odd 0/0/0/0/- at; removed"},
      {"another program's line inside the banner",
       Banner() + Check("a.mp3", kSuccess) +
           Lines({"", kEq, "AIMP Dislist", "[other] hello", kEq, "Plugin initialized."}) + Check("b.mp3", kSuccess),
       "runs 1:0/1/0/0/0/0/0 2:0/1/0/0/0/0/0; odd 1/0/0/0/- at 23; removed 1:a.mp3 2:b.mp3"},
      {"a byte order mark", "\xEF\xBB\xBF" + Banner() + Check("a.mp3", kSuccess),
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3"},
      {"a whole outcome as the last line, without its line end",
       Banner() + open("a.mp3") + "PLAYLIST DELETE: SUCCESS.",
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3"},
      {"a last line cut inside its text", Banner() + open("a.mp3") + "PLAYLIST DELETE: SUCC",
       "runs 1:0/0/0/0/0/0/0; odd 0/0/1/0/cut at 18; unfinished at 9 a.mp3>a.mp3; removed"},
      {"removals before the first banner", Check("a.mp3", kSuccess) + Banner() + Check("b.mp3", kSuccess),
       "runs 0:0/1/0/0/0/0/0 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 0:a.mp3 1:b.mp3"},
      {"a failed start-up",
       Banner() + Lines({"REMOTE: AIMP Remote Access window NOT FOUND.", "REMOTE: registration FAILED."}) +
           Banner() + Lines({"PLUGIN READY."}),
       "runs 1:0/0/0/0/0/0/0! 2:0/0/0/0/0/0/0; odd 0/0/0/0/- at; removed"},
      {"a check cut off by the next start-up, reported at its title line",
       Banner() + Lines({"", kEq, "PLAYLIST DELETE CHECK", "PREVIOUS FILE: a.mp3", "PLAYLIST ITEM COUNT: 1",
                         "PLAYLIST DELETE: FOUND.", "INDEX: 0", "FILENAME: A.MP3"}) +
           Banner(),
       "runs 1:0/0/0/0/0/0/0 2:0/0/0/0/0/0/0; odd 0/0/1/0/- at; unfinished at 9 a.mp3>A.MP3; removed"},
      {"a file name of Windows' longest path, in three-byte characters",
       Banner() + Check(LongName(), kSuccess),
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:" + LongName()},
      {"the log saved again as UTF-16 with its byte order mark",
       Utf16("\xFF\xFE", Banner() + Check("a.mp3", kSuccess) + Check("C:\\\xC3\xA9\xF0\x9F\x8E\xB5.mp3", kSuccess)),
       "runs 1:0/2/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3 1:C:\\\xC3\xA9\xF0\x9F\x8E\xB5.mp3"},
      {"big-endian UTF-16", Utf16("\xFE\xFF", Banner() + Check("a.mp3", kSuccess)),
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3"},
      {"UTF-16 saved without its byte order mark", Utf16("\xFF\xFE", Banner() + Check("C:\\\xC3\xA9.mp3", kSuccess)).substr(2),
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:C:\\\xC3\xA9.mp3"},
      {"big-endian UTF-16 without it", Utf16("\xFE\xFF", Banner() + Check("a.mp3", kSuccess)).substr(2),
       "runs 1:0/1/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3"},
      {"saved again in Windows-1252: a name outside ASCII read in that code page",
       Banner() + Check("C:\\caf\xE9.mp3", kSuccess, "Caf\xE9") + Check("b.mp3", kSuccess),
       "runs 1:0/2/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:C:\\caf\xC3\xA9.mp3 1:b.mp3"},
      {"the log saved again with lone CR line ends",
       CrOnly(Banner() + Check("a.mp3", kSuccess) + Check("b.mp3", kSuccess)),
       "runs 1:0/2/0/0/0/0/0; odd 0/0/0/0/- at; removed 1:a.mp3 1:b.mp3"},
      {"lone CR line ends, the first ending a chunk",
       CrOnly(Lines({"[other] x", "[other] y"}) + Banner() + Check("a.mp3", kSuccess)),
       "runs 0:0/0/0/0/0/0/0 1:0/1/0/0/0/0/0; odd 2/0/0/0/- at 1 2; removed 1:a.mp3"},
      {"CR LF line ends, the first CR ending a chunk", Lines({"[other] x"}) + Banner() + Check("a.mp3", kSuccess),
       "runs 0:0/0/0/0/0/0/0 1:0/1/0/0/0/0/0; odd 1/0/0/0/- at 1; removed 1:a.mp3"},
  };
  // Every row runs at chunk sizes 1 and 4096 with FromWindows1252 as the decoder. That is how the
  // 1252 row's byte outside ASCII comes out as the UTF-8 pair in its expected text.
  for (const Row& row : rows) {
    // A chunk of 1 puts every byte at a chunk edge, including the CR and LF of each pair.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
      const Result result = ScanBytes(row.log, chunk, FromWindows1252);
      EXPECT_EQ(Describe(result, result.odd), row.expected) << row.name << ", read " << chunk << " at a time";
    }
  }
}

}  // namespace
}  // namespace dislist_log
