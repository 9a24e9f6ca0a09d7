# shellcheck shell=bash disable=SC2034 # the names it sets are for the scenarios that source it
# Sourced by every Wine scenario: its arguments, the prefix, and the checks the
# scenarios share. Arguments (CMakeLists.txt passes them):
#   --state <dir>  --inspector <inspector.exe>  --tests <tests.exe>  --gds32 <gds32.dll>
#   --gds32-nosqlcode <gds32.dll>  --probe <error_box_probe.exe>  [--dpi <n>]  [--screenshot <png>]
#   [--gds32-i686 <the i686 gds32.dll>]  [--gds32-x86_64 <the x86_64 gds32.dll>]
#   [--gds32-missing-dependency <a gds32.dll importing a DLL not there>]
#   [--loader-probe <loader-probe.exe>]  [--scripted-mpr <the stand-in mpr.dll>]  [--regvalue <regvalue.exe>]
#   [--scripted-netapi32 <the stand-in netapi32.dll>]
#   [--program-bits 32]  the program is the i686 build, run under WoW64 (slow starts)
#   [--planted-dll <a DLL that logs its loading>]  [--client-dependency <the DLL that the
#   missing-dependency client imports>]  [--kit <the stand-in Firebird kit's folder>]
# Texts that the program shows are compared byte for byte in Windows-1252; captions
# on the inspector's command line are written in UTF-8 (Wine hands them on in CP1252).

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/standard-fixture.sh"

readonly MAIN_CAPTION='Tests réseau logiciels KVT Krovan'
readonly STARTUP_BOX_CAPTION="Erreur d'application"
readonly BUTTON_TESTS=1 BUTTON_QUIT=2 # the buttons, from left to right
readonly APP_TITLE='Tests du fonctionnement réseau des logiciels KVT Krovan' # the application's error box
readonly BOX_CLASS='#32770'                                                 # a message box's window class
# The identity settings' two keys, as reg.exe names them.
readonly USER_KEY='HKCU\Software\Krovan\KVT\Tests'
readonly MACHINE_KEY='HKLM\Software\Krovan\KVT\Tests'

SCENARIO_DPI=96
SCENARIO_SCREENSHOT=
SCENARIO_PROGRAM_BITS=64
while [[ $# -gt 0 ]]; do
  [[ $# -ge 2 ]] || wine_fail "option $1 needs a value"
  case $1 in
    --state) SCENARIO_STATE=$2 ;;
    --inspector) INSPECTOR_EXE=$2 ;;
    --tests) TESTS_EXE=$2 ;;
    --gds32) GDS32_DLL=$2 ;;
    --gds32-nosqlcode) GDS32_NOSQLCODE_DLL=$2 ;;
    --gds32-i686) GDS32_I686_DLL=$2 ;;
    --gds32-missing-dependency) GDS32_MISSING_DEPENDENCY_DLL=$2 ;;
    --gds32-x86_64) GDS32_X86_64_DLL=$2 ;;
    --program-bits) SCENARIO_PROGRAM_BITS=$2 ;;
    --probe) PROBE_EXE=$2 ;;
    --dpi) SCENARIO_DPI=$2 ;;
    --screenshot) SCENARIO_SCREENSHOT=$2 ;;
    --protect) PROTECT_EXE=$2 ;;
    --launch) LAUNCH_EXE=$2 ;;
    --loader-probe) LOADER_PROBE_EXE=$2 ;;
    --scripted-mpr) SCRIPTED_MPR_DLL=$2 ;;
    --scripted-netapi32) SCRIPTED_NETAPI32_DLL=$2 ;;
    --regvalue) REGVALUE_EXE=$2 ;;
    --firebird-script) FIREBIRD_SCRIPT=$2 ;;
    --bridge-script) BRIDGE_SCRIPT=$2 ;;
    --planted-dll) PLANTED_DLL=$2 ;;
    --client-dependency) CLIENT_DEPENDENCY_DLL=$2 ;;
    --kit) KIT_DIR=$2 ;;
    *) wine_fail "unknown option $1" ;;
  esac
  shift 2
done
for file in "$INSPECTOR_EXE" "$TESTS_EXE" "$GDS32_DLL" "$GDS32_NOSQLCODE_DLL" "$PROBE_EXE"; do
  [[ -f $file ]] || wine_fail "$file is missing: build the mingw-x86_64 preset first"
done
# Wine's desktop kept between one program and the next (scripts/wine-env.sh).
WINE_DESKTOP_HOLDER=("$PROBE_EXE" --hold-desktop)

# Each start of a 32-bit program under WoW64 spends over a minute in the
# emulated 32-bit loader before the program's first instruction (55-90 s here,
# more on a busy machine); once started it is quick.
case $SCENARIO_PROGRAM_BITS in
  64) readonly START_SECONDS=30 EXIT_SECONDS=15 ;; # a program's window or box appears; it ends once told to
  32)
    readonly START_SECONDS=400 EXIT_SECONDS=90
    WINE_WOW64=1
    ;;
  *) wine_fail "--program-bits is 64 or 32" ;;
esac
readonly INSPECTOR_SECONDS=$((START_SECONDS + 30)) # beyond its own waits: Wine itself stuck
# A code address in the start-up box: two hexadecimal digits a byte of a pointer.
readonly ADDRESS_DIGITS=$((SCENARIO_PROGRAM_BITS / 4))

# Fails the scenario; a picture of the screen at that moment is left in the work folder.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${WORK:-} ]] && import -window root "$WORK/failure.png" 2>/dev/null; then
    echo "the screen then: $WORK/failure.png" >&2
  fi
  exit 1
}

# Starts the scenario: the prefix, its wineserver, and an empty work folder
# WORK=<state>/work/<name>, kept afterwards for a look at what failed.
scenario_begin() {
  SCENARIO_NAME=$1
  wine_env_init "$SCENARIO_STATE"
  WORK=$WINE_STATE_DIR/work/$SCENARIO_NAME
  rm -rf "$WORK"
  mkdir -p "$WORK"
  wine_server_start
  echo "scenario $SCENARIO_NAME: work folder $WORK"
}

scenario_passed() {
  echo "PASS: $SCENARIO_NAME"
}

# Both identity settings' keys removed; like every process started here,
# without the prefix lock's descriptor 9.
remove_settings() {
  wine_reg --may-fail delete "$USER_KEY" /f
  wine_reg --may-fail delete "$MACHINE_KEY" /f
}

# For a scenario that writes identity settings: both keys removed now and when
# it ends, the share \\127.0.0.1\<share> whose folder Appli is the standard
# program folder with the fake client, and the report of a run whose four
# attempts succeed in $WORK/good.txt.
settings_share() {
  trap 'status=$?; remove_settings; (exit $status); wine_env_cleanup' EXIT
  remove_settings
  standard_program_folder "$WORK/share/Appli" "$GDS32_DLL"
  wine_share 127.0.0.1 "$1" "$WORK/share"
  standard_report "$WORK/good.txt" ok ok ok ok
}

# protect <name> <password> [--machine]: the password's protected text, as
# the program reads it from the registry, in $WORK/<name>.protected: for this
# user, or for the machine (needs --protect <protect.exe>).
protect() {
  wine_run --tool 30 "$WORK/protect.out" "$PROTECT_EXE" ${3:+"$3"} "$2" "$(windows_path "$WORK/$1.protected")" || true
  [[ $WINE_EXIT -eq 0 && -s $WORK/$1.protected ]] && return
  wine_log_tail "$WORK/protect.out"
  fail "protect.exe $1 ${3:-} ended with exit code $WINE_EXIT$([[ -s $WORK/$1.protected ]] || echo ", no $1.protected written")"
}

# The Windows name of a Linux path (drive Z: is /).
windows_path() {
  local path
  path=$(realpath -m "$1")
  printf 'Z:%s' "${path//\//\\}"
}

# inspector.exe <args>: its output in $WORK/inspector.out, its failure message in
# $WORK/inspector.err. inspect fails the scenario when it fails; try_inspect tells.
try_inspect() {
  wine_run --tool --stderr "$WORK/inspector.err" "$INSPECTOR_SECONDS" "$WORK/inspector.out" "$INSPECTOR_EXE" "$@"
}

inspect() {
  local status=0
  try_inspect "$@" || status=$?
  ((status == 0)) && return
  cat "$WORK/inspector.err" >&2
  ((status != 124)) || fail "inspector $* did not end within $INSPECTOR_SECONDS s"
  # Status 1 here only means the program still runs: not a reason to end unheard.
  tell_if_program_ended || true
  [[ -s $WORK/inspector.err ]] || wine_log_tail "$WORK/inspector.out"
  fail "inspector $* failed, $(wine_exit_meaning "$status")"
}

# When the program under test (PROGRAM_NAME, PROGRAM_PID) has ended: its exit
# code and what it means, its output and the prefix's other Wine processes, on
# stderr; its exit code in PROGRAM_ENDED_CODE. Status 1 while it runs.
tell_if_program_ended() {
  [[ -n ${PROGRAM_PID:-} ]] && ! kill -0 "$PROGRAM_PID" 2>/dev/null || return 1
  PROGRAM_ENDED_CODE=0
  wait "$PROGRAM_PID" 2>/dev/null || PROGRAM_ENDED_CODE=$?
  # 127: not this shell's child, or one whose end was already waited for and told.
  ((PROGRAM_ENDED_CODE != 127)) || return 1
  local name=${PROGRAM_NAME:-the program}
  echo "--- $name has ended, $(wine_exit_meaning "$PROGRAM_ENDED_CODE")" >&2
  [[ -z ${PROGRAM_NAME:-} ]] || wine_log_tail "$WORK/$PROGRAM_NAME.out"
  echo "--- the prefix's Wine processes then:" >&2
  wine_prefix_processes | sed 's/^/  | /' >&2
  PROGRAM_PID=
}

# A file of lines, each ended by CR LF; the lines are given as bytes
# (Windows-1252: use $'\xe9' and the like).
crlf_file() {
  local file=$1
  shift
  : >"$file"
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$file"; done
}

# A start-up box's text with its address replaced by <address> once it has
# exactly the program's number of uppercase hexadecimal digits.
box_text_with_address() {
  LC_ALL=C sed -E "1s/ dans [0-9A-F]{$ADDRESS_DIGITS}\.(\r|\$)/ dans <address>.\1/" "$1"
}

# The start-up box's text when no client library is found.
STARTUP_NO_CLIENT=$'La biblioth\xe8que cliente d\'InterBase est introuvable dans le chemin de recherche.'
STARTUP_NO_CLIENT+=$' Installez InterBase pour utiliser cette fonctionnalit\xe9.'
readonly STARTUP_NO_CLIENT

# Starts <exe> (from the current directory <cwd> when given, with the
# arguments that follow it), checks the start-up box (one button, the error
# icon; its facts in $WORK/<name>.facts, its text with the address replaced in
# $WORK/<name>.box), presses OK and expects exit code 1 with no main window
# ever shown.
check_startup_failure() {
  local name=$1 exe=$2 cwd=${3:-$PWD} here=$PWD
  shift $(($# < 3 ? $# : 3))
  echo "case: $name"
  cd "$cwd" || fail "$name: no folder $cwd"
  wine_run --background "$WORK/$name.out" "$exe" "$@"
  PROGRAM_PID=$WINE_PID PROGRAM_NAME=$name
  cd "$here" || fail "$name: no folder $here"
  inspect box "$STARTUP_BOX_CAPTION" "$WORK/$name.raw" --never "$MAIN_CAPTION" --timeout "$START_SECONDS"
  cp "$WORK/inspector.out" "$WORK/$name.facts"
  expect_equal "$name: box buttons" 1 "$(fact "$WORK/$name.facts" button_ids)"
  expect_equal "$name: box icon" error "$(fact "$WORK/$name.facts" icon)"
  box_text_with_address "$WORK/$name.raw" >"$WORK/$name.box"
  inspect box-ok "$STARTUP_BOX_CAPTION"
  expect_exit 1
  inspect absent "$MAIN_CAPTION"
}

# The start-up box's text for a failure of that class, address replaced, in $WORK/expected.box.
expected_box() {
  printf 'Exception %s dans le module tests.exe dans <address>.\r%s' "$1" "$2" >"$WORK/expected.box"
}

# Readable form of a Windows-1252 text with CR shown, for failure output.
readable() {
  iconv -f CP1252 -t UTF-8 "$1" | sed 's/\r/\\r/g'
}

expect_same_file() {
  local expected=$1 actual=$2 what=$3
  if ! cmp -s "$expected" "$actual"; then
    { echo "--- expected $what" && readable "$expected" && echo; } >&2
    { echo "--- actual $what" && readable "$actual" && echo; } >&2
    echo "--- difference" >&2
    diff <(readable "$expected") <(readable "$actual") >&2 || true
    fail "$what differs from the expected text"
  fi
}

expect_equal() {
  local what=$1 expected=$2 actual=$3
  [[ $expected == "$actual" ]] || fail "$what: expected \"$expected\", got \"$actual\""
}

# A picture of the screen as a PNG, once the window <caption> has painted all it
# had to and the screen has stopped changing (two grabs alike: Wine hands the
# painted window to the X server after the paint).
take_screenshot() {
  local caption=$1 png=$2 grab=$WORK/screen-grab tries
  inspect painted "$caption" --timeout 20
  mkdir -p "$(dirname "$png")"
  import -window root "ppm:$grab.0" || fail "import could not take the screenshot"
  for ((tries = 0; tries < 50; tries++)); do
    import -window root "ppm:$grab.1" || fail "import could not take the screenshot"
    if cmp -s "$grab.0" "$grab.1"; then
      convert "ppm:$grab.1" "$png" || fail "no PNG made of the screenshot"
      rm -f "$grab.0" "$grab.1"
      return
    fi
    mv "$grab.1" "$grab.0"
  done
  fail "the screen kept changing over 50 grabs"
}

# Starts a program (Wine output in $WORK/<name>.out) and waits for its window.
start_program() {
  local name=$1 caption=$2
  shift 2
  wine_run --background "$WORK/$name.out" "$@"
  PROGRAM_PID=$WINE_PID PROGRAM_NAME=$name
  try_inspect wait "$caption" --timeout "$START_SECONDS" && return
  cat "$WORK/inspector.err" >&2
  tell_if_program_ended && fail "$name ended with exit code $PROGRAM_ENDED_CODE before its window showed"
  fail "the window of $name did not show"
}

expect_exit() {
  local expected=$1
  wine_wait_exit "$PROGRAM_PID" "$EXIT_SECONDS"
  [[ $WINE_EXIT -eq $expected ]] || fail "the program ended with exit code $WINE_EXIT, not $expected"
}

# The memo's text once it equals the expected file (bounded wait), compared byte for byte.
expect_memo() {
  local caption=$1 expected=$2 what=$3
  inspect memo "$caption" "$WORK/memo.txt" --until "$expected" --timeout 20
  expect_same_file "$expected" "$WORK/memo.txt" "$what"
}

# The value of one "key=value" line of a facts file.
fact() {
  local line
  line=$(LC_ALL=C grep -a -m1 "^$2=" "$1") || fail "no fact \"$2\" in $1"
  printf '%s' "${line#*=}"
}

# MulDiv(value, measured, design) as Windows rounds it (half away from zero).
scaled() {
  local value=$1 measured=$2 design=$3
  echo $(((value * measured + design / 2) / design))
}

# The database names of the fake client's attach calls, one a line.
attached_names() {
  LC_ALL=C sed -n 's/^isc_attach_database name=\(.*\) dpb=.*$/\1/p' "$1"
}

# A program folder: tests.exe, a client library as gds32.dll (unless "none"), and
# a rep.ini made of the remaining arguments, lines as bytes (none: no rep.ini).
make_program_folder() {
  local folder=$1 client=$2
  shift 2
  mkdir -p "$folder"
  cp "$TESTS_EXE" "$folder/tests.exe"
  [[ $client == none ]] || cp "$client" "$folder/gds32.dll"
  [[ $# -eq 0 ]] || crlf_file "$folder/rep.ini" "$@"
}

# The expected report of a run that reached the four attempts:
#   write_report <file> <server> <application path> <banks path> <outcome> x4
# each outcome "ok", or the failure message's parts joined by "|".
write_report() {
  local file=$1 server=$2 application=$3 banks=$4
  shift 4
  [[ $# -eq 4 ]] || wine_fail "write_report needs four outcomes"
  local -a headings=(
    $'Structure des catalogues, ouverture avec identification syst\xe8me'
    'Structure des catalogues, ouverture avec identification KVT'
    $'Biblioth\xe8que, ouverture avec identification syst\xe8me'
    $'Biblioth\xe8que, ouverture avec identification KVT')
  local -a lines=("Nom du serveur : $server" ''
    "Chemin de l'application sur le serveur : $application"
    "Chemin des banques sur le serveur : $banks" '')
  local attempt outcome
  local -a parts
  for attempt in 0 1 2 3; do
    outcome=$1
    shift
    [[ $attempt -ne 2 ]] || lines+=('')
    lines+=("${headings[attempt]}")
    if [[ $outcome == ok ]]; then
      lines+=('--> OK')
    else
      IFS='|' read -r -a parts <<<"$outcome"
      lines+=($'--> \xc9CHEC' "${parts[@]}")
    fi
  done
  lines+=('' 'Fin')
  crlf_file "$file" "${lines[@]}"
}

# The standard program folder (test/wine/standard-fixture.sh): tests.exe, the
# client given as gds32.dll and the standard rep.ini.
standard_program_folder() {
  make_program_folder "$1" "$2" "${STANDARD_REP_INI[@]}"
}

# The report of a run from the standard folder on \\127.0.0.1\<share>: its four outcomes as write_report takes them.
standard_report() {
  local file=$1
  shift
  write_report "$file" "${SHARE_REPORT_PLACES[@]}" "$@"
}

# What is left of that report when a run stops before its first attempt: the locator's lines.
standard_stopped_report() {
  crlf_file "$1" "Nom du serveur : 127.0.0.1" '' "${STANDARD_LOCATOR_LINES[@]}"
}

# The fake client's log (FAKE_CLIENT_LOG) and script (FAKE_CLIENT_SCRIPT, lines as
# given) for the programs started from now on.
use_fake_client() {
  FAKE_LOG=$WORK/fake-client.log
  : >"$FAKE_LOG"
  printf '%s\n' "$@" >"$WORK/fake-client.script"
  export FAKE_CLIENT_LOG FAKE_CLIENT_SCRIPT
  FAKE_CLIENT_LOG=$(windows_path "$FAKE_LOG")
  FAKE_CLIENT_SCRIPT=$(windows_path "$WORK/fake-client.script")
}

# The attach calls in the fake client's log: their database names, one a line, as expected.
expect_attaches() {
  local what=$1
  shift
  if (($# > 0)); then printf '%s\n' "$@"; fi >"$WORK/attaches.expected"
  attached_names "$FAKE_LOG" >"$WORK/attaches.actual"
  if ! cmp -s "$WORK/attaches.expected" "$WORK/attaches.actual"; then
    diff "$WORK/attaches.expected" "$WORK/attaches.actual" >&2 || true
    fail "$what: the fake client's attach calls differ from the expected ones"
  fi
}

# A private Firebird server on 127.0.0.1, stopped when the scenario ends, and the
# share \\127.0.0.1\Partage whose folder Appli is the standard program folder
# with the gds32.dll that forwards to the Linux client.
# Needs --firebird-script and --bridge-script. A scenario's own clean-up, if it
# defines the function scenario_at_exit, runs first.
real_server_share() {
  [[ -f ${FIREBIRD_SCRIPT:-} && -f ${BRIDGE_SCRIPT:-} ]] || wine_fail "--firebird-script and --bridge-script are needed"
  REAL_SERVER_DIR=$WORK/server
  trap real_server_cleanup EXIT
  # Like every process started here, without the prefix lock's descriptor 9.
  bash "$BRIDGE_SCRIPT" "$WORK/bridge" "$SCENARIO_PROGRAM_BITS" >"$WORK/bridge.log" 2>&1 9>&- || {
    wine_log_tail "$WORK/bridge.log" 100
    fail "the Wine gds32.dll could not be built"
  }
  bash "$FIREBIRD_SCRIPT" start "$REAL_SERVER_DIR" 9>&-
  # The Linux client reads the private server's port from $FIREBIRD/firebird.conf.
  export FIREBIRD=$REAL_SERVER_DIR/client
  standard_program_folder "$WORK/share/Appli" "$WORK/bridge/gds32.dll"
  wine_share 127.0.0.1 Partage "$WORK/share"
}

real_server_cleanup() {
  local status=$?
  if declare -F scenario_at_exit >/dev/null; then scenario_at_exit || true; fi
  bash "$FIREBIRD_SCRIPT" stop "$REAL_SERVER_DIR" 9>&- || true
  (exit "$status")
  wine_env_cleanup
}
