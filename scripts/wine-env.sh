# shellcheck shell=bash disable=SC2034 # WINE_PID, WINE_EXIT: for the scripts that source it
# Sourced by the Wine scenario scripts (bash, set -euo pipefail): a private Wine
# prefix under the build tree, shares and a network drive inside it, one
# persistent wineserver per scenario, and bounded runs of Windows programs.
#
#   wine_env_init <state dir>      prefix <state dir>/prefix (made once, then reused),
#                                  exclusive use of it, clean-up on exit; with
#                                  WINE_WOW64=1 a WoW64 prefix for 32-bit programs
#   wine_server_start              wineserver -p (fast starts of small programs), and
#                                  WINE_DESKTOP_HOLDER's program when that array is set
#   wine_server_restart            after a setting that Wine reads only at start
#   wine_server_stop               wineserver -k, then -k9 if need be
#   wine_share <server> <share> <linux dir>       \\server\share
#   wine_network_drive <letter> <server> <share>  letter: mapped to \\server\share
#   wine_set_dpi <n>               LogPixels n until the end of the scenario
#   wine_reg [--may-fail] <reg.exe arguments>     reg.exe, bounded; a failure fails the
#                                  scenario (with reg's output) unless --may-fail
#   wine_fail_log <log> <message>  fails with the message and the end of the log it names
#   wine_exit_meaning <code>       what a Windows program's exit code under wine_run says
#   wine_prefix_processes          the prefix's Wine processes, one a line: what a program
#                                  that ended at start-up found running beside it
#
# Every Windows program is started by wine_run, the one way:
#
#   wine_run [--stderr <file>] [--tool | --locale <name>] <seconds> <out file> <program> [args...]
#       runs it to its end, at most <seconds> (then it is killed): its exit code in
#       WINE_EXIT and as the status (124: it was killed for time)
#   wine_run --background [--stderr <file>] [--tool | --locale <name>] <out file> <program> [args...]
#       starts it: WINE_PID; wine_wait_exit <pid> <seconds> then waits for its
#       end (killing it and failing the scenario after <seconds>): WINE_EXIT
#
#   <program> is an exe's Linux or Windows path, or a program of Wine's own (reg,
#   wineboot); it runs under $WINELOADER with no input, without the prefix lock's
#   descriptor, its stdout and stderr in <out file> (stderr in its own file with
#   --stderr), in the locale of the program under test (see WINE_WOW64_LOCALE);
#   --tool: a 64-bit helper whose command line may hold UTF-8 text (the
#   inspector, reg.exe), in the UTF-8 locale also in a WoW64 scenario;
#   --locale <name>: in that locale, whose code pages Wine then takes (a
#   workstation of another ANSI code page).
#
#   Earlier call sites, ported:
#     wine_start <out> <exe> args            wine_run --background <out> <exe> args
#     timeout <s> "$WINELOADER" <exe> args >out 2>&1 9>&-   wine_run <s> <out> <exe> args
#     "$WINELOADER" reg <args> ... || true   wine_reg --may-fail <args>
#     wine_wait_exit <pid> <seconds>         unchanged
#
# Wine's output always goes to files: a pipe stays open as long as the
# persistent wineserver's children inherit it.
#
# WINE_DESKTOP_HOLDER (an array: a program and its arguments): a program that
# stays, started in the background with the wineserver. Wine closes its desktop
# one second after the last program on it has ended (the wineserver's desktop
# close timeout), and its desktop process (explorer.exe) then quits; a program
# that starts meanwhile can find no desktop and fail to make its windows, the
# more likely the busier the machine. Windows keeps its desktop: with a program
# that stays, so does Wine.
#
# The prefix draws its windows in a Wine virtual desktop of WINE_SCREEN_SIZE,
# the size of the Xvfb screen that scripts/with-xvfb.sh starts: title bars and
# frames are drawn as Windows draws them, and no window waits for a window
# manager that Xvfb does not have (Wine waits 2 s for one at each hidden
# top-level window otherwise).

export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" # no Mono/Gecko prompt, no crash dialog
export WINEDEBUG=-all
export WINEARCH=win64
# Wine takes its code pages from the locale: UTF-8 on the Unix side, so that
# command-line texts in UTF-8 reach programs in Windows-1252.
export LC_ALL=C.UTF-8
# Except for a 32-bit Wine process under qemu: the files of the C.UTF-8 locale,
# mapped before Wine reserves its address space, can take the address that
# Windows' shared user data must have, and the process fails to start ("failed
# to map the shared user data"). Programs of a WoW64 scenario, and the making of
# its prefix, run in the C locale: their command lines are ASCII.
readonly WINE_WOW64_LOCALE=C

readonly WINE_SCREEN_SIZE=1024x768
readonly WINE_LOCK_WAIT_SECONDS=300 WINE_REG_SECONDS=60
# The 32-bit half of a WoW64 prefix is set up by 32-bit programs, emulated by qemu
# (the kernel here runs no 32-bit code): minutes instead of seconds.
readonly WINE_BOOT_SECONDS=120 WINE_WOW64_BOOT_SECONDS=900
readonly WINE_BINFMT=/proc/sys/fs/binfmt_misc
readonly WINE_I386_MAGIC=7f454c4601010100000000000000000002000300 # an i386 ELF file, as binfmt_misc shows it
WINE_WOW64=${WINE_WOW64:-0}
declare -a WINE_DESKTOP_HOLDER=()

wine_fail() {
  echo "wine-env: $*" >&2
  exit 1
}

# The last lines of a log, indented, on stderr: what a failure message points to.
wine_log_tail() {
  local log=$1 lines=${2:-40}
  if [[ -s $log ]]; then
    echo "--- the last lines of $log:" >&2
    tail -n "$lines" -- "$log" | sed 's/^/  | /' >&2
  else
    echo "--- $log is empty or missing" >&2
  fi
}

wine_fail_log() {
  local log=$1
  shift
  echo "wine-env: $*" >&2
  wine_log_tail "$log"
  exit 1
}

wine_exit_meaning() {
  local code=$1
  case $code in
    0) echo "exit code 0: the program ended by itself" ;;
    1) echo "exit code 1: the program's own start-up failure (its start-up box closed, or refused by the system), or Wine's failure to start it (said in its output when so)" ;;
    124) echo "exit code 124: killed when its time was up" ;;
    126 | 127) echo "exit code $code: $WINELOADER could not be run" ;;
    *)
      if ((code > 128)); then
        echo "exit code $code: the Wine process was ended by signal $((code - 128)) ($(kill -l "$((code - 128))" 2>/dev/null || echo unknown))"
      else
        echo "exit code $code: the program's own code, or the low byte of the exception that ended it (0x05: access violation)"
      fi
      ;;
  esac
}

wine_prefix_processes() {
  local proc command
  for proc in /proc/[0-9]*; do
    grep -qzxF "WINEPREFIX=${WINEPREFIX:-}" "$proc/environ" 2>/dev/null || continue
    command=$(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null) || continue
    [[ -z $command ]] || echo "${proc#/proc/} $command"
  done
}

wine_env_init() {
  [[ $# -eq 1 ]] || wine_fail "usage: wine_env_init <state dir>"
  [[ -x $WINELOADER ]] || wine_fail "$WINELOADER not found (Debian package wine64)"
  [[ -n ${DISPLAY:-} ]] || wine_fail "no X display: run the scenario through scripts/with-xvfb.sh"
  mkdir -p "$1"
  WINE_STATE_DIR=$(cd "$1" && pwd)
  export WINEPREFIX=$WINE_STATE_DIR/prefix
  WINE_SETTINGS_MARK=$WINE_STATE_DIR/settings-changed

  # The prefix is shared by every scenario: one at a time, whoever starts them.
  # Every Wine process is started with the lock's descriptor closed ("9>&-"):
  # one that inherited it (the persistent wineserver) would hold the lock on.
  exec 9>"$WINE_STATE_DIR/prefix.lock"
  flock -w "$WINE_LOCK_WAIT_SECONDS" 9 || wine_fail "the Wine prefix stayed in use for ${WINE_LOCK_WAIT_SECONDS} s"
  trap wine_env_cleanup EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # What a scenario stopped without its clean-up left running.
  wine_server_stop

  local boot_seconds=$WINE_BOOT_SECONDS
  if ((WINE_WOW64)); then
    boot_seconds=$WINE_WOW64_BOOT_SECONDS
    wine_qemu_i386_enabled ||
      wine_fail "32-bit programs need qemu's i386 entry enabled (scripts/qemu-i386.sh enable)"
  elif wine_qemu_i386_enabled && [[ ! -f $WINEPREFIX/.prefix-ready ]]; then
    echo "wine-env: qemu's i386 entry is enabled: this 64-bit prefix sets up a 32-bit half too (minutes)" >&2
    boot_seconds=$WINE_WOW64_BOOT_SECONDS
  fi
  if [[ ! -f $WINEPREFIX/.prefix-ready ]]; then
    rm -rf "$WINEPREFIX"
    echo "wine-env: creating the Wine prefix $WINEPREFIX"
    local started=$SECONDS
    wine_run "$boot_seconds" "$WINE_STATE_DIR/wineboot.log" wineboot --init ||
      wine_fail_log "$WINE_STATE_DIR/wineboot.log" "wineboot --init failed (exit code $WINE_EXIT)"
    wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$WINE_SCREEN_SIZE" /f
    wine_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    # wineboot returns before the set-up it started (the 32-bit half's) has ended.
    timeout "$boot_seconds" "$WINESERVER" -w || wine_fail "the wineserver did not end after wineboot"
    if ((WINE_WOW64)); then
      [[ -f $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]] ||
        wine_fail "the prefix has no 32-bit half (no syswow64\kernel32.dll): is wine32:i386 installed?"
    fi
    touch "$WINEPREFIX/.prefix-ready"
    echo "wine-env: the prefix was made in $((SECONDS - started)) s"
  fi
  # A scenario that was stopped before its clean-up left a setting behind.
  if [[ -f $WINE_SETTINGS_MARK ]]; then
    wine_reset_settings
    wine_server_stop
  fi
}

wine_env_cleanup() {
  local status=$?
  if [[ -n ${WINEPREFIX:-} ]]; then
    [[ ! -f ${WINE_SETTINGS_MARK:-} ]] || wine_reset_settings
    wine_server_stop
  fi
  exit "$status"
}

wine_server_start() {
  "$WINESERVER" -p </dev/null >/dev/null 2>&1 9>&- || wine_fail "wineserver -p failed"
  ((${#WINE_DESKTOP_HOLDER[@]} == 0)) && return
  local program_pid=${WINE_PID:-}
  wine_run --background --tool "$WINE_STATE_DIR/desktop-holder.out" "${WINE_DESKTOP_HOLDER[@]}"
  WINE_PID=$program_pid
}

wine_program_locale() {
  if ((WINE_WOW64)); then echo "$WINE_WOW64_LOCALE"; else echo "$LC_ALL"; fi
}

# Whether some binfmt_misc entry runs i386 ELF files now: the machine's
# qemu-i386, or the one a run of scripts/wow64-root.sh added.
wine_qemu_i386_enabled() {
  local entry
  for entry in "$WINE_BINFMT"/*; do
    [[ $entry != */register && $entry != */status && -r $entry ]] || continue
    [[ $(head -n 1 "$entry") == enabled ]] && grep -qx "magic $WINE_I386_MAGIC" "$entry" && return 0
  done
  return 1
}

# Ends the prefix's wineserver and its Wine processes; by SIGKILL when they do
# not end when asked.
wine_server_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  if timeout 15 "$WINESERVER" -w 2>/dev/null; then
    wine_end_emulated
    return
  fi
  "$WINESERVER" -k9 2>/dev/null || true
  timeout 15 "$WINESERVER" -w 2>/dev/null || wine_fail "the wineserver of $WINEPREFIX does not end"
  wine_end_emulated
}

# An emulated 32-bit Wine process of this prefix that a session stopped midway
# left behind is not ended by the wineserver: ended here, by its process id.
wine_end_emulated() {
  ((WINE_WOW64)) || return 0
  local proc exe
  for proc in /proc/[0-9]*; do
    # Debian 12's qemu-i386-static, or Debian 13's qemu-i386 (its -static is a link to it).
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    [[ ${exe##*/} == qemu-i386 || ${exe##*/} == qemu-i386-static ]] || continue
    if grep -qzxF "WINEPREFIX=$WINEPREFIX" "$proc/environ" 2>/dev/null; then
      kill -9 "${proc#/proc/}" 2>/dev/null || true
    fi
  done
}

wine_server_restart() {
  wine_server_stop
  wine_server_start
}

# reg.exe, its output in a file; fails the scenario when it does, unless
# --may-fail (a value to delete that may not be there; also in a clean-up,
# which must go on: a time-out is then only told).
wine_reg() {
  local may_fail=0
  if [[ ${1:-} == --may-fail ]]; then
    may_fail=1
    shift
  fi
  local log=${WINE_STATE_DIR:?wine_env_init first}/reg.log
  wine_run --tool "$WINE_REG_SECONDS" "$log" reg "$@" && return 0
  # reg.exe once ended with exit code 1 and no word at all, on a loaded
  # machine: then it is run once more with Wine's error messages on, and
  # both outcomes are told.
  if ((WINE_EXIT == 1)) && [[ ! -s $log ]]; then
    echo "wine-env: reg $1 ended with exit code 1 and no output; once more, with WINEDEBUG=err+all" >&2
    WINEDEBUG=err+all wine_run --tool "$WINE_REG_SECONDS" "$log" reg "$@" && { wine_log_tail "$log"; return 0; }
  fi
  if ((!may_fail)); then
    wine_fail_log "$log" "reg $* failed (exit code $WINE_EXIT)"
  elif ((WINE_EXIT == 124)); then
    echo "wine-env: reg $* did not end within $WINE_REG_SECONDS s" >&2
    wine_log_tail "$log"
  fi
  return 0
}

# Back to the prefix's own settings after wine_set_dpi and wine_set_desktop_size.
wine_reset_settings() {
  wine_reg --may-fail delete 'HKCU\Control Panel\Desktop' /v LogPixels /f
  wine_reg --may-fail add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$WINE_SCREEN_SIZE" /f
  rm -f "$WINE_SETTINGS_MARK"
}

# The virtual desktop at another size (WxH), no larger than the Xvfb screen
# (with-xvfb.sh: WINE_XVFB_SIZE).
wine_set_desktop_size() {
  touch "$WINE_SETTINGS_MARK"
  wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f
  wine_server_restart # the desktop is made at start only
}

wine_set_dpi() {
  touch "$WINE_SETTINGS_MARK"
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
  wine_server_restart # read at start only
}

wine_share() {
  [[ $# -eq 3 ]] || wine_fail "usage: wine_share <server> <share> <linux dir>"
  local server_dir=$WINEPREFIX/dosdevices/unc/$1
  mkdir -p "$server_dir"
  ln -sfn "$3" "$server_dir/$2"
}

# Wine's WNetGetConnectionA answers for a drive whose dosdevices link leads into
# unc/ and whose registry type is "network".
wine_network_drive() {
  [[ $# -eq 3 ]] || wine_fail "usage: wine_network_drive <letter> <server> <share>"
  local letter=${1,,}
  ln -sfn "unc/$2/$3" "$WINEPREFIX/dosdevices/$letter:"
  if ! grep -qi "^\"$letter:\"=\"network\"" "$WINEPREFIX/system.reg" 2>/dev/null; then
    wine_reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d network /f
    wine_server_restart # the mount manager reads the drive types at start
  fi
}

wine_run() {
  local background=0 err='' locale
  locale=$(wine_program_locale)
  while [[ ${1:-} == --* ]]; do
    case $1 in
      --background) background=1 ;;
      --tool) locale=$LC_ALL ;;
      --locale)
        [[ $# -ge 2 ]] || wine_fail "wine_run: --locale needs a locale name"
        locale=$2
        shift
        ;;
      --stderr)
        [[ $# -ge 2 ]] || wine_fail "wine_run: --stderr needs a file"
        err=$2
        shift
        ;;
      *) wine_fail "wine_run: unknown option $1" ;;
    esac
    shift
  done
  local seconds=
  if ((!background)); then
    seconds=${1:-}
    shift || true
    [[ $seconds =~ ^[0-9]+$ ]] || wine_fail "wine_run: a time limit in seconds first, not \"$seconds\""
  fi
  [[ $# -ge 2 ]] || wine_fail "usage: wine_run [--background] [--stderr <file>] [--tool | --locale <name>] [<seconds>] <out file> <program> [args...]"
  local out=$1
  shift
  local -a run=("$WINELOADER")
  ((background)) || run=(timeout -k 10 "$seconds" "$WINELOADER")
  WINE_EXIT=0
  if ((background)) && [[ -n $err ]]; then
    LC_ALL=$locale "${run[@]}" "$@" </dev/null >"$out" 2>"$err" 9>&- &
  elif ((background)); then
    LC_ALL=$locale "${run[@]}" "$@" </dev/null >"$out" 2>&1 9>&- &
  elif [[ -n $err ]]; then
    LC_ALL=$locale "${run[@]}" "$@" </dev/null >"$out" 2>"$err" 9>&- || WINE_EXIT=$?
  else
    LC_ALL=$locale "${run[@]}" "$@" </dev/null >"$out" 2>&1 9>&- || WINE_EXIT=$?
  fi
  if ((background)); then
    WINE_PID=$!
    return 0
  fi
  ((WINE_EXIT != 137)) || WINE_EXIT=124 # killed after the time-out's TERM went unheeded
  return "$WINE_EXIT"
}

wine_wait_exit() {
  local pid=$1 seconds=$2 tenths=$(($2 * 10))
  while kill -0 "$pid" 2>/dev/null && ((tenths-- > 0)); do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wine_fail "process $pid was still running after $seconds s"
  fi
  WINE_EXIT=0
  wait "$pid" || WINE_EXIT=$?
}
