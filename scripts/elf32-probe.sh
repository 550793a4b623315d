# shellcheck shell=bash
# Whether this machine's kernel runs 32-bit x86 programs, found without any
# 32-bit package: a 93-byte Linux program that only exits is written and run.
# Source it, then:
#   dislist_kernel_runs_32bit   true unless the kernel refused the program
#                               ("Exec format error"); a probe that cannot be
#                               written or fails otherwise counts as true, so
#                               a missing 32-bit Wine is then still an error
#   dislist_elf32_probe         prints the probe's own result
#   dislist_i386_handler        prints the interpreter of an enabled
#                               binfmt_misc handler for 32-bit i386 programs
#                               (an emulator such as qemu-i386-static), or
#                               nothing: where one is, every 32-bit program
#                               runs through it, whatever the kernel could do
#   dislist_emulator_why        why no emulator runs 32-bit programs here
#                               (for a kernel that refuses them)
# DISLIST_ELF32_PROBE names a program to run in the probe's place, and
# DISLIST_BINFMT_DIR the binfmt_misc folder (/proc/sys/fs/binfmt_misc) and
# DISLIST_FILESYSTEMS the kernel's list of file systems (/proc/filesystems):
# the scripts' tests force every answer with them.
DISLIST_BINFMT_DIR=${DISLIST_BINFMT_DIR:-/proc/sys/fs/binfmt_misc}
DISLIST_FILESYSTEMS=${DISLIST_FILESYSTEMS:-/proc/filesystems}
# The emulator's handler for i386 executables and libraries, as the
# kernel's binfmt_misc reads it: a name, M for magic, the magic and the mask
# (ELF, 32-bit, little-endian, an executable or a library, machine i386),
# the interpreter, and F: the interpreter is opened once, at registration,
# so that it runs in any mount namespace.
dislist_i386_registration() {
  printf ':qemu-i386:M::%s:%s:%s:F' \
    '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00' \
    '\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff' "$1"
}

# The probe's bytes: an ELF header (32-bit, i386, executable, entry
# 0x08048054), one loadable segment of the whole file at 0x08048000, and the
# code `mov eax, 1; xor ebx, ebx; int 0x80`, which is exit(0).
dislist_elf32_bytes() {
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
  printf '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
  printf '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
}

# Prints what became of the probe: runs, refused (the kernel's "Exec format
# error"), or unknown and why.
dislist_elf32_probe() {
  local probe=${DISLIST_ELF32_PROBE:-} folder="" refusal status
  if [ -z "$probe" ]; then
    folder=$(mktemp -d "${TMPDIR:-/tmp}/dislist-elf32.XXXXXX") || { echo "unknown: no folder for the probe"; return; }
    probe=$folder/probe
    if ! dislist_elf32_bytes >"$probe" || ! chmod +x "$probe"; then
      rm -rf "$folder"
      echo "unknown: the probe could not be written"
      return
    fi
  fi
  refusal=$( (LC_ALL=C "$probe" >/dev/null) 2>&1 )
  status=$?
  [ -z "$folder" ] || rm -rf "$folder"
  if [ "$status" -eq 0 ]; then
    echo runs
  elif [ "$status" -eq 126 ] && LC_ALL=C grep -q 'Exec format error' <<<"$refusal"; then
    echo refused
  else
    echo "unknown: exit $status${refusal:+: $refusal}"
  fi
}

dislist_kernel_runs_32bit() { [ "$(dislist_elf32_probe)" != refused ]; }

# A handler's file reads "enabled", then "interpreter PATH", the flags, the
# offset, and "magic HEX": the bytes of an ELF header's first 20, with
# e_machine (bytes 18 and 19) 3, i386.
dislist_i386_handler() {
  local entry interpreter first
  for entry in "$DISLIST_BINFMT_DIR"/*; do
    case ${entry##*/} in register | status | '*') continue ;; esac
    first=""
    [ -f "$entry" ] && read -r first <"$entry" 2>/dev/null
    [ "$first" = enabled ] || continue
    LC_ALL=C grep -Eq '^magic 7f454c460101.{24}0300' "$entry" || continue
    interpreter=$(LC_ALL=C sed -n 's/^interpreter //p' "$entry")
    echo "${interpreter:-${entry##*/}}"
    return 0
  done
}

dislist_emulator_why() {
  if [ "${DISLIST_EMULATOR:-}" = no ]; then
    echo "the emulator is refused by DISLIST_EMULATOR=no"
  elif ! LC_ALL=C grep -qw binfmt_misc "$DISLIST_FILESYSTEMS" 2>/dev/null; then
    echo "the kernel has no binfmt_misc to run them through an emulator"
  elif ! command -v qemu-i386-static >/dev/null; then
    echo "the emulator qemu-i386-static is not installed (bash scripts/setup.sh wine32 installs it, as root or through sudo)"
  else
    echo "the emulator is not registered for them (bash scripts/setup.sh wine32 registers it, as root or through sudo)"
  fi
}
