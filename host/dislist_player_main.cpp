// dislist-player: the stand-in player as a program. It loads the built
// AIMP_Dislist.dll, plays a playlist through it the way AIMP announces
// tracks, and shows what the plug-in did to the playlist at every step.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/full_path.h"
#include "base/names.h"
#include "base/text_rules.h"
#include "base/utf16.h"
#include "dislist_player_usage.h"
#include "host_text.h"
#include "log_scanner.h"
#include "log_tail.h"
#include "m3u.h"
#include "player.h"

namespace {

using standin::Player;

const char kSamplePlaylist[] =
    "#EXTM3U\n"
    "#EXTINF:215,Nightcall Ensemble - Opening Lights\n"
    "Music\\Nightcall Ensemble\\01 Opening Lights.mp3\n"
    "#EXTINF:198,Nightcall Ensemble - Slow Harbour\n"
    "Music\\Nightcall Ensemble\\02 Slow Harbour.mp3\n"
    "#EXTINF:240,Marta Quell - Keep This One !delete\n"
    "Music\\Marta Quell\\Keep This One.flac\n"
    "#EXTINF:187,Marta Quell - Caf\xC3\xA9 Sunrise\n"
    "Music\\Marta Quell\\Caf\xC3\xA9 Sunrise.flac\n"
    "#EXTINF:301,The Last Tram - Terminus\n"
    "Music\\The Last Tram\\Terminus.ogg\n";

// Anything containing "://" passes untouched; other paths resolve against the current folder, and
// a path dislist::FullPath cannot resolve is kept as given rather than lost.
std::string FullPath(const std::string& path) {
  if (path.find("://") != std::string::npos) return path;
  const std::wstring full = dislist::FullPath(standin::ToWide(path));
  return full.empty() ? path : standin::ToUtf8(full);
}

// Copied into a string because NamePart returns a view into `path`, which the caller may pass as a
// temporary.
std::string NameOf(const std::string& path) { return std::string(dislist::NamePart(path)); }

// "what (detail)"
std::string WithDetail(std::string what, const std::string& detail) {
  // `what` is taken by value and appended in place, so WithDetail("x", "y") gives "x (y)".
  what += " (";
  what += detail;
  what += ')';
  return what;
}

// What the plug-in said of the previous track at one outcome; `lines` are
// the step's, for the HRESULT line after a failure.
std::string Words(const dislist_log::Outcome& outcome, const std::vector<std::string>& lines) {
  using dislist_log::LineRole;
  const std::string name = NameOf(std::string(outcome.fileName));
  // An index past the step's lines gives an empty detail rather than an out-of-range read.
  const std::string next = outcome.line < lines.size() ? lines[outcome.line] : "";
  switch (outcome.role) {
    case LineRole::kFirstTrack:
      return "first track: nothing to remove";
    case LineRole::kSuccess:
      return "removed " + name;
    case LineRole::kSkipped:
      return "kept " + name + " (protected by !delete)";
    case LineRole::kNotFound:
      return "previous track not in the playlist";
    case LineRole::kNoPlaylist:
      return WithDetail("playing playlist unavailable", next);
    case LineRole::kFailed:
      return WithDetail("AIMP refused to remove " + name, next);
    // Any other role gives an empty text, which Outcome treats as nothing said yet.
    default:
      return "";
  }
}

// What the plug-in said about the previous track in the lines of one step,
// read as dislist-log reads the log.
std::string Outcome(const std::vector<std::string>& lines) {
  std::string said;
  dislist_log::LogScanner scanner([&](const dislist_log::Outcome& outcome) {
    // Only the first non-empty wording is kept, so a later outcome in the same step cannot replace
    // it, while an outcome Words has no text for leaves room for the next one.
    if (said.empty()) said = Words(outcome, lines);
  });
  for (const std::string& line : lines) scanner.OnLine(line);
  // Called once every line of the step is fed; `said` stays empty when no outcome came.
  scanner.Finish({});
  return said;
}

void PrintPlaylist(standin::HostObjects& objects) {
  const auto& items = objects.playlist().items;
  // One line per call, e.g. "    playlist (2): [A] [B]", the count and then each item's display
  // text.
  std::printf("    playlist (%u):", static_cast<unsigned>(items.size()));
  for (const auto* item : items) std::printf(" [%s]", standin::ToUtf8(item->displayText).c_str());
  std::printf("\n");
}

// The host broken on purpose, by name (--fault).
struct Fault {
  const wchar_t* name;
  void (*breakHost)(Player& player);
};
// Each entry changes the player after FillPlaylist and before Start, so start-up and every step
// meet the broken host.
constexpr Fault kFaults[] = {
    {L"no-remote-window", [](Player& player) { player.remote.reset(); }},
    {L"no-playing-playlist", [](Player& player) { player.objects.manager().playingResult = E_FAIL; }},
    {L"delete-refused", [](Player& player) { player.objects.playlist().deleteResult = E_ACCESSDENIED; }},
};

const Fault* FaultNamed(const std::wstring& name) {
  for (const Fault& fault : kFaults) {
    // Exact comparison; an empty or unknown name finds nothing, which Run relies on to apply no
    // fault when --fault was not given.
    if (name == fault.name) return &fault;
  }
  return nullptr;
}

struct Options {
  std::wstring playlistPath;  // empty: the bundled sample
  std::wstring dllPath = standin::ProgramFolder() + L"AIMP_Dislist.dll";
  std::wstring fault;
};

// Reads the command line into `options`. Returns -1 to go on, else the exit
// code (after printing the usage or what is wrong).
int ParseOptions(int argc, wchar_t** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    // Help wins over whatever follows it: the usage goes to stdout with exit code 0, and later
    // arguments are not checked.
    if (arg == L"--help" || arg == L"-h" || arg == L"/?") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // A flag that takes a value consumes the next argument; --fault or --dll given last has none
    // and falls to the unknown-option branch, exiting 2.
    if ((arg == L"--fault" || arg == L"--dll") && i + 1 < argc) {
      (arg == L"--fault" ? options.fault : options.dllPath) = argv[++i];
    } else if (!arg.empty() && arg[0] == L'-') {
      std::fprintf(stderr, "dislist-player: unknown option %s\n\n%s", standin::ToUtf8(arg).c_str(), kUsage);
      return 2;
    } else if (options.playlistPath.empty()) {
      // The first argument that is not an option is the playlist; an empty argument leaves the
      // path empty, so the sample is still played.
      options.playlistPath = arg;
    } else {
      std::fprintf(stderr, "dislist-player: only one playlist, please\n");
      return 2;
    }
  }
  // Checked after the loop, so --fault may stand anywhere on the command line.
  if (!options.fault.empty() && FaultNamed(options.fault) == nullptr) {
    std::fprintf(stderr, "dislist-player: unknown fault %s\n\n%s", standin::ToUtf8(options.fault).c_str(), kUsage);
    return 2;
  }
  // -1 because 0 and 2 are real exit codes; Run goes on only for a negative result.
  return -1;
}

// The playlist to play, named for the messages. False, having said why,
// when it cannot be read or holds no tracks.
bool LoadPlaylist(const std::wstring& path, standin::ParsedPlaylist& parsed, std::string& name) {
  std::string bytes = kSamplePlaylist;
  std::string folder = "C:\\";
  name = "the bundled sample playlist";
  if (!path.empty()) {
    bytes.clear();
    if (!standin::ReadFileFrom(path, 0, bytes)) {
      std::fprintf(stderr, "dislist-player: cannot read playlist %s (error %lu)\n", standin::ToUtf8(path).c_str(),
                   ::GetLastError());
      return false;
    }
    name = FullPath(standin::ToUtf8(path));
    // The playlist's folder with its separator, e.g. "D:\Lists\" for "D:\Lists\mix.m3u8", for
    // ParseM3u to resolve relative entries against.
    folder = name.substr(0, name.find_last_of("\\/") + 1);
  }
  parsed = standin::ParseM3u(bytes, folder);
  // Problems are only printed; the play stops only when no entry is left.
  for (const auto& problem : parsed.problems) std::printf("playlist %s\n", problem.c_str());
  if (parsed.entries.empty()) {
    std::fprintf(stderr, "dislist-player: %s holds no tracks\n", name.c_str());
    return false;
  }
  return true;
}

// Puts the entries into the player's playlist; one record each, to announce.
std::vector<standin::TrackRecord> FillPlaylist(const standin::ParsedPlaylist& parsed, Player& player) {
  std::vector<standin::TrackRecord> tracks;
  for (const auto& entry : parsed.entries) {
    // The same full path feeds the playlist item and the announced record, so what is announced
    // matches an item that is in the playlist.
    const std::string path = FullPath(entry.path);
    const std::string title = entry.title.empty() ? NameOf(path) : entry.title;
    player.objects.AddItem(standin::ToWide(path), standin::ToWide(title));
    tracks.push_back(standin::RecordFor(standin::ToWide(path), standin::ToWide(title)));
  }
  return tracks;
}

// Each track in turn, with what the plug-in did at its start.
void PlayAll(const std::vector<standin::TrackRecord>& tracks, Player& player) {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // Taken before Play, so its NewLines afterwards holds only what was logged for this step.
    const standin::LogTail step;
    player.Play(tracks[i]);
    std::printf("[%u] started: %s\n", static_cast<unsigned>(i + 1), standin::ToUtf8(tracks[i].title).c_str());
    const std::string outcome = Outcome(step.NewLines());
    // A step with no recognised outcome, such as when nothing was logged, prints no line.
    if (!outcome.empty()) std::printf("    %s\n", outcome.c_str());
    PrintPlaylist(player.objects);
  }
}

void PrintWhatIsLeft(const std::wstring& dllPath, Player& player, const standin::LogTail& run) {
  std::printf("\nLeft in the playlist:\n");
  for (const auto* item : player.objects.playlist().items) {
    std::printf("  %s\n", standin::ToUtf8(item->fileName).c_str());
  }
  std::string current;
  // The current-track file is read from the DLL's folder; if reading fails `current` stays empty
  // and prints as "".
  standin::ReadFileFrom(dllPath.substr(0, dllPath.find_last_of(L"\\/") + 1) + dislist::kCurrentTrackFileName, 0,
                        current);
  const std::wstring_view fileName = dislist::kCurrentTrackFileName, log = dislist::kLogFilePath;
  std::printf("\n%s: \"%s\"\n", dislist::WideToUtf8(fileName.data(), fileName.size()).c_str(), current.c_str());
  std::printf("\nNew in %s:\n", dislist::WideToUtf8(log.data(), log.size()).c_str());
  for (const auto& line : run.NewLines()) std::printf("  | %s\n", line.c_str());
}

int Run(int argc, wchar_t** argv) {
  Options options;
  const int parsed = ParseOptions(argc, argv, options);
  if (parsed >= 0) return parsed;
  standin::ParsedPlaylist playlist;
  std::string name;
  if (!LoadPlaylist(options.playlistPath, playlist, name)) return 1;
  // Only a note: the play goes on without a log, and every step then shows no outcome.
  if (::GetFileAttributesW(dislist::kLogFolder) == INVALID_FILE_ATTRIBUTES) {
    std::printf("note: C:\\AIMPPlugin does not exist, so the plug-in logs nothing.\n");
  }

  Player player(options.dllPath);
  if (!player.plugin.ok()) {
    std::fprintf(stderr, "dislist-player: cannot load %s: %s\n", standin::ToUtf8(options.dllPath).c_str(),
                 player.plugin.error().c_str());
    return 1;
  }
  const std::vector<standin::TrackRecord> tracks = FillPlaylist(playlist, player);
  // After FillPlaylist, since two faults change the playlist objects filled there, and before
  // Start.
  if (const Fault* fault = FaultNamed(options.fault)) fault->breakHost(player);

  std::printf("Playing %u tracks of %s through %s\n", static_cast<unsigned>(tracks.size()), name.c_str(),
              standin::ToUtf8(options.dllPath).c_str());
  // Taken before Start, so the lines PrintWhatIsLeft shows include the start-up.
  const standin::LogTail run;
  const HRESULT started = player.Start();
  std::printf("plug-in start-up: %s\n", started == S_OK ? "ready" : "FAILED (see the log below)");
  PrintPlaylist(player.objects);
  // After a failed start-up no track is played, but Stop and Unload still run and the exit code
  // stays 0.
  if (started == S_OK) PlayAll(tracks, player);
  player.Stop();
  // Unloaded before PrintWhatIsLeft, so the plug-in has shut down before its current-track file
  // and log are read back.
  player.plugin.Unload();
  PrintWhatIsLeft(options.dllPath, player, run);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    // Any std::exception out of Run becomes one message on stderr and exit code 1.
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dislist-player: %s\n", error.what());
    return 1;
  }
}
