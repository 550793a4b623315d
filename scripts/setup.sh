#!/usr/bin/env bash
# Installs what the builds and the tests need on a Debian machine, when
# missing. Usage: bash scripts/setup.sh [GROUP...]; without one, all:
#   build   CMake, the MinGW-w64 cross compilers (x64 and x86, each in the
#           posix-threads flavour for the tests and the win32-threads one
#           for the plug-in), zip tools, git
#   wine    Wine for 64-bit programs (with its preloader)
#   wine32  Wine for 32-bit programs (with its preloader), from the i386
#           architecture (added if need be). Where the kernel runs no 32-bit
#           programs (elf32-probe.sh asks it), also the emulator
#           qemu-user-static, registered with the kernel's binfmt_misc for
#           32-bit i386 programs (mounted if need be) unless a handler for
#           them is registered already; the registration lasts until the
#           next boot. DISLIST_EMULATOR=no refuses the emulator: 32-bit Wine
#           is then left out there, and said so
#   checks  GoogleTest's sources, clang for the fuzzers, clang-tidy,
#           python3 and shellcheck
# As root it runs apt-get itself, otherwise through sudo, with the
# environment apt-get needs passed on explicitly (sudo drops it). apt waits
# for a lock that another apt holds (a fresh machine's automatic updates),
# and package lists that fail to download are fetched again, a few times (a
# mirror being synchronised serves a wrong one for a while).
# DISLIST_SETUP=print prints the commands instead of running them.
set -euo pipefail
# shellcheck source=scripts/elf32-probe.sh
source "$(dirname "$0")/elf32-probe.sh"

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build wine wine32 checks)
packages=() emulate=no
for group in "${groups[@]}"; do
  case $group in
    build) packages+=(cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-win32
                     g++-mingw-w64-i686-win32 zip unzip git) ;;
    # Without the preloader, the 64-bit loader sometimes cannot reserve the
    # shared user data's address, and a program fails before it runs.
    wine) packages+=(wine wine64 wine64-preloader) ;;
    wine32)
      if dislist_kernel_runs_32bit; then
        packages+=(wine32:i386 wine32-preloader:i386)
      elif [ "${DISLIST_EMULATOR:-}" = no ]; then
        echo "setup.sh: this machine's kernel runs no 32-bit programs and DISLIST_EMULATOR=no refuses the emulator: 32-bit Wine is left out"
      else
        # Without the preloader, 32-bit Wine under the emulator cannot map
        # the shared user data and every program fails.
        packages+=(qemu-user-static wine32:i386 wine32-preloader:i386)
        emulate=yes
      fi ;;
    checks) packages+=(googletest clang clang-tidy libclang-rt-dev shellcheck python3) ;;
    *) echo "setup.sh: no group '$group': build, wine, wine32 or checks" >&2; exit 2 ;;
  esac
done
missing=()
for package in "${packages[@]+"${packages[@]}"}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || [ "$emulate" = yes ] || exit 0

mode=${DISLIST_SETUP:-install}
case $mode in
  install | print) ;;
  *) echo "setup.sh: DISLIST_SETUP is '$mode': leave it unset, or set it to print" >&2; exit 2 ;;
esac
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
retries=${DISLIST_APT_RETRIES:-3} pause=${DISLIST_APT_PAUSE:-30}

# setup_step CMD...: runs CMD, or prints it.
setup_step() {
  if [ "$mode" = print ]; then
    local line
    line=$(printf '%q ' "$@")
    echo "${line% }"
  else
    "$@"
  fi
}

# register_emulator: 32-bit programs through qemu-i386-static, where the
# kernel's binfmt_misc takes it; says what it did, or why it could not.
register_emulator() {
  local emulator
  emulator=$(command -v qemu-i386-static) || emulator=/usr/bin/qemu-i386-static
  if [ ! -e "$DISLIST_BINFMT_DIR/register" ]; then
    if ! LC_ALL=C grep -qw binfmt_misc "$DISLIST_FILESYSTEMS" 2>/dev/null; then
      echo "setup.sh: this machine's kernel runs no 32-bit programs and has no binfmt_misc to run them through an emulator: the x86 tests cannot run here" >&2
      return 1
    fi
    setup_step "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$DISLIST_BINFMT_DIR" ||
      { echo "setup.sh: cannot mount binfmt_misc on $DISLIST_BINFMT_DIR: the x86 tests cannot run here" >&2; return 1; }
  fi
  if [ "$mode" = install ] && [ -n "$(dislist_i386_handler)" ]; then
    echo "setup.sh: 32-bit programs run here through $(dislist_i386_handler), registered already"
    return 0
  fi
  setup_step "${as_root[@]}" sh -c 'printf "%s\n" "$1" >"$2"' register "$(dislist_i386_registration "$emulator")" \
    "$DISLIST_BINFMT_DIR/register" ||
    { echo "setup.sh: the kernel refused the emulator's registration: the x86 tests cannot run here" >&2; return 1; }
  echo "setup.sh: this machine's kernel runs no 32-bit programs: they will run through the emulator $emulator, registered with binfmt_misc until the next boot"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [[ " ${missing[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    setup_step "${as_root[@]}" dpkg --add-architecture i386
  fi
  try=1
  until setup_step "${apt[@]}" update; do
    if [ "$try" -ge "$retries" ]; then
      echo "setup.sh: apt-get update failed $try times: installing from the package lists it has" >&2
      break
    fi
    echo "setup.sh: apt-get update failed; again in $pause s (try $((try + 1)) of $retries)" >&2
    sleep "$pause"
    try=$((try + 1))
  done
  if ! setup_step "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    echo "setup.sh: apt-get could not install: ${missing[*]}" >&2
    exit 1
  fi
fi
[ "$emulate" = no ] || register_emulator || exit 1
