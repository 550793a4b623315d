// The library loaded as Windows may load it: somewhere other than its
// preferred base, with its relocations applied. Wine otherwise always puts
// it at that base, so no other test would notice a missing or wrong
// relocation.
#include <windows.h>

#include <cstdint>

#include "loaded_plugin.h"
#include "support/e2e_fixture.h"

namespace testing_support {
namespace {

using standin::RecordFor;

TEST(RelocatedLoad, PlaysAPlaylistThroughALibraryTheLoaderHadToMove) {
  TempDir dir;
  LogCapture log;
  const std::wstring dll = CopyDllInto(dir.path());
  const standin::PreferredRangeTaken taken(dll);
  ASSERT_TRUE(taken.ok()) << taken.error();
  {
    standin::Player player(dll);
    ASSERT_TRUE(player.plugin.ok()) << player.plugin.error();
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(player.plugin.module()), taken.base());

    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
      player.objects.AddItem(std::wstring(L"C:\\Music\\") + name + L".mp3",
                             std::wstring(name) + (name[0] == L'c' ? L" !delete" : L""));
    }
    ASSERT_EQ(player.Start(), S_OK);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
      player.Play(RecordFor(std::wstring(L"C:\\Music\\") + name + L".mp3"));
    }
    EXPECT_EQ(player.objects.FileNames(), (std::vector<std::wstring>{L"C:\\Music\\c.mp3", L"C:\\Music\\d.mp3"}));
    EXPECT_EQ(ReadFileBytes(dir.path() + kCurrentTrackFile), "d.mp3");
    EXPECT_EQ(player.Stop(), S_OK);
    player.plugin.Unload();
    EXPECT_EQ(player.objects.Unbalanced(), "");
  }
  int removed = 0, kept = 0;
  for (const std::string& line : log.NewLines()) {
    removed += line == "PLAYLIST DELETE: SUCCESS.";
    kept += line == "PLAYLIST DELETE: SKIPPED.";
  }
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace testing_support
