#!/usr/bin/env bash
# The test command. Installs what is missing, then runs, in this order:
#  1. the scripts' own tests, and shellcheck over every script;
#  2. both builds (x86, x64) with their tests, any compiler warning an error;
#     clang-tidy over both; the fuzzers of the record parser and the log
#     reader (natively, once); the release package made from two clean
#     clones of HEAD and compared byte for byte;
#  3. every test of each build under Wine, each in a fresh throwaway prefix
#     (the x86 ones where 32-bit programs can run; it says so where not),
#     and before the x64 ones one test as a developer runs it: the mingw
#     test preset, no Wine variable set, the prefix made on first use;
#  4. both branches of the Wine loader, whatever this machine is: its own,
#     and the one for a kernel that runs no 32-bit programs
#     (DISLIST_WINE32=no), with what the x86 build gets there;
#  5. the README's demo command.
# It ends with one line per stage and a total; the exit code is non-zero if
# anything failed. DISLIST_CTEST_TIMEOUT limits each build's Wine tests
# (seconds, default 1800).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
# The caller's PATH, before any script puts its Wine shims first: the
# one-test stage runs ctest as a developer's shell would.
developer_path=$PATH
# shellcheck source=scripts/builds.sh
source scripts/builds.sh || exit 2
ctest_limit=${DISLIST_CTEST_TIMEOUT:-1800}

summary=() passed=0 failed=0 skipped=0

# record NAME STATUS [TEXT]: one stage's line; a stage counts as one check.
record() {
  if [ "$2" -eq 0 ]; then
    summary+=("$1: ${3:-ok}"); passed=$((passed + 1))
  else
    summary+=("$1: FAILED${3:+: $3}"); failed=$((failed + 1))
  fi
}

# stage NAME CMD...: runs CMD as one stage, under its name.
stage() {
  local name=$1
  shift
  echo "== $name"
  "$@"
  record "$name" $?
}

finish() {
  echo
  echo "== summary"
  printf '%s\n' "${summary[@]}"
  echo "total: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
  exit
}

if ! bash scripts/setup.sh build wine checks; then
  record setup 1 "installing what the builds and tests need (see above)"
  finish
fi
# Without it the x86 tests fail, and say why. A machine taken as one whose
# kernel runs no 32-bit programs has no use for it (nor has one that is: the
# set-up leaves it out there).
if [ "${DISLIST_WINE32:-}" != no ]; then
  bash scripts/setup.sh wine32 || echo "test.sh: 32-bit Wine could not be installed"
fi

# 1. The scripts: their tests count one by one.
echo "== scripts"
script_output=$(bash tests/scripts/scripts_test.sh 2>&1)
script_status=$?
echo "$script_output"
script_counts=$(echo "$script_output" | tail -n 1 | LC_ALL=C sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p')
if [ -n "$script_counts" ]; then
  read -r script_passed script_failed <<<"$script_counts"
  passed=$((passed + script_passed)) failed=$((failed + script_failed))
  summary+=("scripts: $script_passed passed, $script_failed failed")
  [ "$script_status" -eq 0 ] || [ "$script_failed" -gt 0 ] || record scripts 1 "exit $script_status"
else
  record scripts 1 "no closing count (exit $script_status)"
fi
shell_files=(scripts/*.sh scripts/wine-bin/wine cmake/*.sh tests/scripts/*.sh .ci/run)
stage shellcheck shellcheck -S warning -x -P SCRIPTDIR "${shell_files[@]}"

# 2. Builds and the checks that need no Wine.
build_both() {
  local arch status=0
  for arch in x86 x64; do
    dislist_select "$arch"
    cmake --preset "$preset" -DDISLIST_WARNINGS_AS_ERRORS=ON >/dev/null &&
      cmake --build --preset "$preset" -j"$DISLIST_JOBS" || status=1
  done
  return $status
}
stage "build (warnings are errors)" build_both
stage clang-tidy bash scripts/tidy.sh
stage fuzz bash scripts/fuzz.sh
stage "reproducible package" bash scripts/reproduce.sh

# 3. Under Wine.
# shellcheck source=scripts/wine-prefix.sh
if ! source scripts/wine-prefix.sh; then
  record wine 1 "no Wine can run here (see above)"
  finish
fi
trap dislist_stop_wine EXIT
trap 'exit 130' INT TERM

# The x86 build where 32-bit programs cannot run: only its table check.
x86_without_wine() {
  echo "x86: not run under Wine: $DISLIST_WINE32_WHY"
  dislist_select x86
  cmake -DOBJDUMP="$triple-objdump" -DDLL="$build/bin/AIMP_Dislist.dll" -DFORMAT="$format" \
        -P cmake/check_dll_tables.cmake
}

# ctest's JUnit results: "TOTAL FAILURES SKIPPED" of its one test suite,
# read by an XML reader; nothing when the file is missing or unreadable.
junit_counts() {
  python3 - "$1" <<'PY' 2>/dev/null
import sys
import xml.etree.ElementTree as ElementTree
suite = ElementTree.parse(sys.argv[1]).getroot()
if suite.tag != "testsuite":
    suite = suite.find("testsuite")
print(int(suite.get("tests")), int(suite.get("failures")), int(suite.get("skipped")))
PY
}

# One test the way a developer runs it, right after configuring and
# building: the x64 preset, no Wine variable set, the build's own prefix
# made on first use.
one_test_as_a_developer() {
  local junit="$PWD/build/ctest-one.xml" counts output status
  (export WINEPREFIX="$PWD/build/wineprefix"; dislist_stop_wine)
  rm -rf build/wineprefix build/wineprefix.lock "$junit"
  output=$(env -u WINEPREFIX -u WINELOADER -u WINEARCH -u WINEDEBUG -u DISLIST_WINE -u DISLIST_WINE32 \
             -u DISLIST_WINE32_WHY PATH="$developer_path" \
             timeout "$ctest_limit" ctest --preset mingw -R SameTrackName --output-junit "$junit" 2>&1)
  status=$?
  echo "$output"
  (export WINEPREFIX="$PWD/build/wineprefix"; dislist_stop_wine)
  counts=$(junit_counts "$junit")
  [ "$status" -eq 0 ] && [ "$counts" = "1 0 0" ] && [ -f build/wineprefix/.dislist-ready ] ||
    { echo "ctest --preset mingw -R SameTrackName: exit $status, results '${counts:-none}'"; return 1; }
}

# Tests that die under the emulator through no fault of their own, each
# with why: where 32-bit programs run through it, they are left out of the
# x86 run, said here, and counted as skipped.
emulator_kills=(
  "WriteLogLine.TwoAppendersAtOnceKeepEveryLineWhole: it skips itself under Wine (Wine does not append atomically); a skip is the first result that is no success, so gtest starts there the watcher thread of its per-thread reporter, and under qemu-i386 32-bit Wine cannot run that thread: it dies in Wine's thread start (call_thread_func) of a fault Wine cannot read there (\"segv_handler Got unexpected trap -1\", then an illegal instruction) and the process ends, as a two-line gtest program that only skips does. Natively, and in x64, it runs and skips itself"
)

# One build's tests under Wine, counted one by one.
wine_tests() {
  local arch=$1 label=$1 junit counts total failures skips status left=() entry
  dislist_select "$arch"
  echo "== $arch: every test under Wine"
  if [ "$arch" = x86 ] && [ "$DISLIST_WINE32" = no ]; then
    x86_without_wine
    record "x86 table check" $?
    summary+=("x86: not run: $DISLIST_WINE32_WHY")
    return
  fi
  if [ "$arch" = x86 ] && [ "$DISLIST_WINE32" = missing ]; then
    record x86 1 "$DISLIST_WINE32_WHY"
    return
  fi
  if ! dislist_prefix "$PWD/$build/wineprefix" fresh; then
    record "$arch" 1 "its Wine prefix could not be made"
    return
  fi
  # A persistent server saves Wine's start-up on every test process. Its
  # service processes are started here, away from ctest's output pipes.
  wineserver -p </dev/null >/dev/null 2>&1
  dislist_wine_step "Starting Wine's services" wine cmd /c exit
  if [ "$arch" = x86 ] && [ "$DISLIST_WINE32_EMULATED" = yes ]; then
    label="x86 (emulated)"
    echo "x86: 32-bit programs run here through an emulator: the tests run slower, and these are left out:"
    for entry in "${emulator_kills[@]}"; do
      echo "  ${entry%%: *} (skipped): ${entry#*: }"
      left+=("^${entry%%: *}\$")
    done
  fi
  junit="$PWD/$build/ctest-junit.xml"
  rm -f "$junit"
  local exclude=()
  [ ${#left[@]} -eq 0 ] || exclude=(-E "$(IFS='|'; echo "${left[*]}")")
  timeout "$ctest_limit" ctest --preset "$preset" --output-junit "$junit" "${exclude[@]+"${exclude[@]}"}"
  status=$?
  dislist_stop_wine
  if [ "$status" -eq 124 ]; then
    record "$arch" 1 "no end after $ctest_limit s: stopped"
    return
  fi
  counts=$(junit_counts "$junit")
  read -r total failures skips <<<"$counts"
  if [ -z "$counts" ]; then
    record "$arch" 1 "ctest exited with $status and wrote no results"
    return
  fi
  local ran=$((total - failures - skips))
  skips=$((skips + ${#left[@]}))
  passed=$((passed + ran)) failed=$((failed + failures)) skipped=$((skipped + skips))
  summary+=("$label: $ran passed, $failures failed, $skips skipped")
  if [ "$failures" -eq 0 ] && [ "$status" -ne 0 ]; then record "$label" 1 "ctest exited with $status"; fi
}
wine_tests x86
stage "one test, the CMake way" one_test_as_a_developer
wine_tests x64

# 4. The loader's two branches, each running one small 64-bit program in the
# x64 prefix; the no-32-bit branch also runs what the x86 build gets there.
loader_branch() {
  local mode=$1
  (
    export DISLIST_WINE32=$mode WINEPREFIX="$PWD/build/wineprefix"
    # shellcheck source=scripts/wine-loader.sh
    source scripts/wine-loader.sh || exit 1
    echo "loader: $DISLIST_WINE (32-bit programs: $DISLIST_WINE32)"
    usage=$(timeout 120 wine build/bin/dislist-log.exe --help 2>&1)
    status=$?
    dislist_stop_wine
    if [ $status -ne 0 ] || ! grep -q '^Usage: dislist-log' <<<"$usage"; then
      echo "build/bin/dislist-log.exe --help through this loader gave exit $status:"
      echo "$usage"
      exit 1
    fi
    if [ "$mode" = no ]; then x86_without_wine || exit 1; fi
  )
}
stage "loader, this machine's branch" loader_branch ""
stage "loader, DISLIST_WINE32=no branch" loader_branch no

# 5. The README followed as a newcomer does, in the demo's own prefix made
# afresh: the demo, whose output holds the README's trimmed transcript line
# by line in order ("..." there stands for any text, such as the build's
# path), then the README's command that gives the removed entries back.
readme_block() {  # readme_block LINE-PATTERN: the indented block after it
  python3 - "$1" <<'PY'
import re, sys
lines = open("README.md", encoding="utf-8").read().split("\n")
start = next(i for i, line in enumerate(lines) if re.search(sys.argv[1], line))
block = []
for line in lines[start + 1:]:
    if line.startswith("    "):
        block.append(line[4:])
    elif block and line.strip():
        break
print("\n".join(block))
PY
}
demo() {
  local output status transcript undo
  (export WINEPREFIX="$PWD/build/demo-wineprefix"; dislist_stop_wine)
  rm -rf build/demo-wineprefix build/demo-wineprefix.lock build/back.m3u8
  output=$(bash scripts/demo.sh 2>&1)
  status=$?
  echo "$output"
  [ $status -eq 0 ] || { echo "demo.sh exited with $status"; return 1; }
  transcript=$(readme_block '^What it prints in a fresh clone') || { echo "README.md: no demo transcript"; return 1; }
  python3 - "$transcript" "$output" <<'PY' || return 1
import re, sys
wanted, output = sys.argv[1].split("\n"), sys.argv[2].split("\n")
at = 0
for line in wanted:
    pattern = re.compile("^" + ".*".join(map(re.escape, line.split("..."))) + "$")
    while at < len(output) and not pattern.match(output[at]):
        at += 1
    if at == len(output):
        sys.exit("the demo's output lacks the README's line, in its order: " + line)
    at += 1
PY
  undo=$(readme_block '^Right after the demo' | head -n 1)
  [[ $undo == "bash scripts/wine.sh build/bin/dislist-log.exe "* ]] ||
    { echo "README.md: no undo command after the demo"; return 1; }
  echo "\$ $undo"
  # As a newcomer's shell runs it: none of the test command's Wine settings.
  output=$(env -u WINEPREFIX -u WINELOADER -u WINEARCH -u WINEDEBUG -u DISLIST_WINE -u DISLIST_WINE32 \
             -u DISLIST_WINE32_WHY -u DISLIST_WINE_SETUP PATH="$developer_path" \
             timeout 300 bash -c "$undo" 2>&1 | tr -d '\r')
  status=$?
  echo "$output"
  (export WINEPREFIX="$PWD/build/demo-wineprefix"; dislist_stop_wine)
  [ $status -eq 0 ] && grep -q '^3 entries removed in run ' <<<"$output" && grep -q '^#EXTM3U' build/back.m3u8 ||
    { echo "the README's undo command did not give back the demo's 3 removed entries (exit $status)"; return 1; }
  demo_log_saved_again || return 1
}
# The demo's log as an editor may save it again, UTF-16 without its byte
# order mark and Windows-1252: each still gives back all 3 entries, the
# accented one included.
demo_log_saved_again() {
  local log=build/demo-wineprefix/drive_c/AIMPPlugin/AIMP_Dislist.log encoding names status
  for encoding in UTF-16LE WINDOWS-1252; do
    iconv -f UTF-8 -t "$encoding" "$log" >"build/demo-wineprefix/drive_c/saved-again.log" ||
      { echo "iconv could not save the demo's log as $encoding"; return 1; }
    names=$(WINEPREFIX="$PWD/build/demo-wineprefix" timeout 300 bash scripts/wine.sh build/bin/dislist-log.exe \
              removed --file 'C:\saved-again.log' 2>&1 | tr -d '\r')
    status=$?
    (export WINEPREFIX="$PWD/build/demo-wineprefix"; dislist_stop_wine)
    if [ $status -ne 0 ] || [ "$(grep -c '^C:\\Music\\' <<<"$names")" != 3 ] ||
       ! grep -qx 'C:\\Music\\Marta Quell\\Café Sunrise.flac' <<<"$names"; then
      echo "the demo's log saved again as $encoding did not give back its 3 removed entries (exit $status):"
      echo "$names"
      return 1
    fi
  done
  echo "the demo's log saved again as UTF-16 (no byte order mark) and as Windows-1252: 3 entries each"
}
stage demo demo

finish
