#!/usr/bin/env bash
# A private Firebird 3 server for the real-server tests, kept apart from the
# system instance (its port 3050, /etc/firebird, /var/lib/firebird).
#
#   firebird-server.sh start  <dir>                    build <dir> afresh, start, wait until it listens
#   firebird-server.sh stop   <dir>                    stop it (no error when not running)
#   firebird-server.sh resume <dir>                    start it again after a stop, same port and data
#   firebird-server.sh passwd <dir> <user> <password>  change a password on the running server
#   firebird-server.sh dropuser <dir> <user> [<plugin>]  remove a user from the running server (for
#                                                      one plugin only when it is named)
#   firebird-server.sh adduser <dir> <user> <password> <plugin>
#                                                      a user for one plugin only (Srp, Legacy_UserManager)
#   firebird-server.sh conf <dir> <key> [<value>]      set (no value: remove) a line of the server's
#                                                      firebird.conf; a running server is restarted
#   firebird-server.sh clientconf <dir> <key> [<value>]
#                                                      the same in the client's firebird.conf, read by
#                                                      each client process when it starts
#   firebird-server.sh shutdown|online <dir> <database>
#                                                      shut a database down (no one may attach), or
#                                                      bring it back; <database> as a client names it
#
# After start, <dir>/server.env holds FIREBIRD_TEST_PORT, FIREBIRD_TEST_CLIENT and
# FIREBIRD_TEST_ROOT; a client process given FIREBIRD=<dir>/client reaches the server
# through 127.0.0.1:<database>.
set -euo pipefail
shopt -s globasciiranges # byte ranges in patterns, whatever the locale

# Debian 12 installs the engine's programs as /usr/sbin/firebird, isql-fb and gfix; Debian 13
# keeps them in /usr/lib/firebird/3.0/bin and puts scripts of those names in their place,
# which set FIREBIRD to the system's root over ours.
readonly REAL_BIN=/usr/lib/firebird/3.0/bin
firebird_program() {
  if [[ -x $REAL_BIN/$1 ]]; then readlink -f -- "$REAL_BIN/$1"; else readlink -f -- "$2"; fi
}
SERVER_BIN=$(firebird_program firebird /usr/sbin/firebird)
ISQL_BIN=$(firebird_program isql-fb /usr/bin/isql-fb)
GFIX_BIN=$(firebird_program gfix /usr/bin/gfix)
readonly SERVER_BIN ISQL_BIN GFIX_BIN
readonly SECURITY_SQL=/usr/share/firebird/3.0/security.sql
readonly SYSDBA_PASSWORD=quartzfen
readonly KVT_PASSWORD=PEMRAVO
readonly LISTEN_WAIT_TENTHS=100 # 10 s
readonly STOP_WAIT_TENTHS=50    # 5 s

die() {
  echo "firebird-server.sh: $*" >&2
  exit 1
}

usage() {
  die "usage: firebird-server.sh start|stop|resume <dir> | passwd <dir> <user> <password> | dropuser <dir> <user> [<plugin>]" \
    "| adduser <dir> <user> <password> <plugin> | conf|clientconf <dir> <key> [<value>]" \
    "| shutdown|online <dir> <database>"
}

# The engine's own files (intl, plugins, plugins.conf) live in a multiarch folder;
# another architecture's client brings a folder of that name with its messages only.
engine_lib_dir() {
  local candidate
  for candidate in /usr/lib/*/firebird/3.0; do
    if [[ -f $candidate/plugins.conf && -d $candidate/plugins ]]; then
      echo "$candidate"
      return
    fi
  done
  die "no Firebird 3.0 engine files under /usr/lib/*/firebird/3.0 (firebird3.0-server installed?)"
}

# The messages: the engine's own (Debian 12), or those of the 4.0 client beside it
# (Debian 13, whose 3.0 engine brings none).
messages_file() {
  local candidate
  for candidate in "$1/firebird.msg" "${1%/3.0}"/4.0/firebird.msg; do
    if [[ -f $candidate ]]; then
      echo "$candidate"
      return
    fi
  done
  die "no firebird.msg in $1 nor in ${1%/3.0}/4.0"
}

# Absolute path without requiring it to exist; refuses the empty name and /.
server_dir() {
  [[ -n ${1:-} ]] || die "no server directory given"
  local dir
  dir=$(realpath -m -- "$1")
  [[ $dir != / ]] || die "refusing / as server directory"
  echo "$dir"
}

# Quote a string as an SQL literal.
sql_string() {
  printf "'%s'" "${1//\'/\'\'}"
}

# Alive and not yet a zombie (init reaps the orphaned server only later); builtins only,
# so that polling costs little.
is_alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# True while <pid> is our server: its executable is the server and its lock dir is ours,
# so a recycled pid or the system instance is never signalled.
is_our_server() {
  local pid=$1 dir=$2
  [[ $pid =~ ^[0-9]+$ ]] && is_alive "$pid" || return 1
  [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$SERVER_BIN" ]] || return 1
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD_LOCK=$dir/lock"
}

port_in_use() {
  [[ -n $(ss -tanH "sport = :$1") ]]
}

# A random free port well away from 3050 and from the ephemeral range.
pick_port() {
  local attempt port
  for attempt in {1..50}; do
    port=$((20000 + SRANDOM % 12000))
    if ! port_in_use "$port"; then
      echo "$port"
      return
    fi
  done
  die "no free TCP port found on 127.0.0.1 after $attempt tries"
}

listening_pid_is() {
  local port=$1 pid=$2
  ss -ltnpH "sport = :$port" | grep -q "pid=$pid,"
}

# Waits until <pid> has left. About one SIGTERM in three is taken but never acted on, at
# any uptime, and sending it again does not help: SIGKILL once the bound is reached.
terminate() {
  local pid=$1 tenth
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((tenth = 0; tenth < STOP_WAIT_TENTHS; tenth++)); do
    is_alive "$pid" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  for ((tenth = 0; tenth < STOP_WAIT_TENTHS; tenth++)); do
    is_alive "$pid" || return 0
    sleep 0.1
  done
  die "server pid $pid survived SIGKILL"
}

cmd_stop() {
  local dir pid
  dir=$(server_dir "${1:-}")
  [[ -f $dir/server.pid ]] || return 0
  pid=$(<"$dir/server.pid")
  if is_our_server "$pid" "$dir"; then
    terminate "$pid"
  fi
  rm -f -- "$dir/server.pid"
}

write_server_conf() {
  local root=$1 port=$2 tmp=$3
  cat >"$root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
DatabaseAccess = Full
ServerMode = Super
AuthServer = Srp, Legacy_Auth
AuthClient = Srp, Legacy_Auth
UserManager = Srp, Legacy_UserManager
WireCrypt = Enabled
TempDirectories = $tmp
Providers = Remote, Engine12, Loopback
EOF
}

# Aliases as a Windows workstation spells them; the Manquant ones point at files that do not exist.
write_aliases() {
  local root=$1 data=$2 folder
  : >"$root/databases.conf"
  for folder in Appli Dialecte1 Manquant; do
    printf '%s = %s\n' \
      "D:\\$folder\\structurecatalogue.fdb" "$data/$folder/structurecatalogue.fdb" \
      "D:\\$folder\\Bibliotheque\\bibliotheque.kvt" "$data/$folder/Bibliotheque/bibliotheque.kvt" \
      >>"$root/databases.conf"
  done
}

# One embedded isql session (no server yet): security database with both users for both
# plugins (the server falls back to Legacy_Auth when Srp refuses), then the fixture databases.
create_databases() {
  local dir=$1 root=$1/root data=$1/data name password
  {
    echo "create database $(sql_string "$root/security3.fdb");"
    cat "$SECURITY_SQL"
    while read -r name password; do
      echo "create or alter user $name password $(sql_string "$password") using plugin Srp;"
      echo "create or alter user $name password $(sql_string "$password") using plugin Legacy_UserManager;"
    done <<<"SYSDBA $SYSDBA_PASSWORD
KVT $KVT_PASSWORD"
    echo "commit;"
    echo "create database $(sql_string "$data/Appli/structurecatalogue.fdb") user 'SYSDBA';"
    echo "create database $(sql_string "$data/Appli/Bibliotheque/bibliotheque.kvt") user 'SYSDBA';"
    echo "set sql dialect 1;"
    echo "create database $(sql_string "$data/Dialecte1/structurecatalogue.fdb") user 'SYSDBA';"
    echo "create database $(sql_string "$data/Dialecte1/Bibliotheque/bibliotheque.kvt") user 'SYSDBA';"
  } | "$ISQL_BIN" -q -bail -user SYSDBA >"$dir/isql.log" 2>&1 ||
    die "creating the databases failed: $(cat "$dir/isql.log")"
}

cmd_start() {
  local dir root data lock tmp lib port
  dir=$(server_dir "${1:-}")
  lib=$(engine_lib_dir)
  [[ -x $SERVER_BIN ]] || die "$SERVER_BIN not found"

  # A server left running from this dir would hold files about to be removed.
  cmd_stop "$dir"
  mkdir -p -- "$dir"
  find "$dir" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} +

  root=$dir/root data=$dir/data lock=$dir/lock tmp=$dir/tmp
  mkdir -p "$root" "$lock" "$tmp" "$dir/client" \
    "$data/Appli/Bibliotheque" "$data/Dialecte1/Bibliotheque"
  cp "$lib/plugins.conf" "$(messages_file "$lib")" "$root/"
  ln -s "$lib/intl" "$root/intl" # without it the log floods with "Can't load INTL module"
  # Copied, not linked: the engine refuses a module whose real path is not the one it
  # asked for ("Actual module name does not match requested").
  cp -r "$lib/plugins" "$root/plugins"

  port=$(pick_port)
  write_server_conf "$root" "$port" "$tmp"
  write_aliases "$root" "$data"

  # Own root, lock and temp dirs: nothing is shared with the system instance.
  export FIREBIRD=$root FIREBIRD_LOCK=$lock FIREBIRD_TMP=$tmp
  create_databases "$dir"

  launch "$dir" "$port"
  echo "$SYSDBA_PASSWORD" >"$dir/sysdba.password"
}

# Starts the server of <dir> on <port> and waits until it listens; writes the client's
# configuration and server.env.
launch() {
  local dir=$1 port=$2 root=$1/root pid tenth
  # Not the inherited stdout/stderr: a runner such as ctest waits until they are closed.
  FIREBIRD=$root FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp \
    "$SERVER_BIN" </dev/null >"$dir/server.out" 2>&1 &
  pid=$!
  echo "$pid" >"$dir/server.pid"
  # Whatever fails from here on, no half-started server is left behind.
  # shellcheck disable=SC2064 # expanded now, on purpose
  trap "cmd_stop $(printf %q "$dir")" EXIT

  for ((tenth = 0; tenth < LISTEN_WAIT_TENTHS; tenth++)); do
    listening_pid_is "$port" "$pid" && break
    is_alive "$pid" || die "server exited before listening on port $port: $(cat "$dir/server.out")"
    sleep 0.1
  done
  ((tenth < LISTEN_WAIT_TENTHS)) ||
    die "server not listening on 127.0.0.1:$port after $((LISTEN_WAIT_TENTHS / 10)) s"

  # The client reads $FIREBIRD/firebird.conf: this line sends 127.0.0.1:<db> to our port;
  # settings made with clientconf stay.
  set_conf_line "$dir/client/firebird.conf" RemoteServicePort "$port"
  printf 'FIREBIRD_TEST_PORT=%s\nFIREBIRD_TEST_CLIENT=%s\nFIREBIRD_TEST_ROOT=%s\n' \
    "$port" "$dir/client" "$dir" >"$dir/server.env"
  trap - EXIT
}

# The server of <dir>, stopped earlier, started again with its databases, users and port,
# as a server machine that comes back after a failure.
cmd_resume() {
  local dir port
  dir=$(server_dir "${1:-}")
  [[ -f $dir/server.env && -f $dir/root/firebird.conf ]] || die "no server was ever started from $dir"
  if [[ -f $dir/server.pid ]] && is_our_server "$(<"$dir/server.pid")" "$dir"; then
    return 0
  fi
  port=$(sed -n 's/^FIREBIRD_TEST_PORT=//p' "$dir/server.env")
  # Connections of the stopped server may linger in TIME_WAIT: only a listener is in the way.
  [[ -z $(ss -ltnH "sport = :$port") ]] || die "port $port is taken by another program"
  launch "$dir" "$port"
}

# SQL given to the running server of <dir> as SYSDBA (through the server: both plugins'
# user lists live in its security database).
server_sql() {
  local dir=$1 port sysdba_password
  if [[ ! -f $dir/server.pid ]] || ! is_our_server "$(<"$dir/server.pid")" "$dir"; then
    die "no server running from $dir"
  fi
  port=$(sed -n 's/^FIREBIRD_TEST_PORT=//p' "$dir/server.env")
  sysdba_password=$(<"$dir/sysdba.password")
  FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp \
    "$ISQL_BIN" -q -bail -user SYSDBA -password "$sysdba_password" \
      "127.0.0.1/$port:D:\\Appli\\structurecatalogue.fdb" >"$dir/sql.log" 2>&1 ||
    die "the server refused: $(cat "$dir/sql.log")"
}

# A user removed for both plugins, as an administrator who drops an account; or for
# one, leaving the user known to the other only.
cmd_dropuser() {
  local dir user plugin
  local -a plugins=(Srp Legacy_UserManager)
  dir=$(server_dir "${1:-}")
  user=${2:-}
  [[ $user =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] || die "invalid user name: '$user'"
  [[ ${user^^} != SYSDBA ]] || die "SYSDBA cannot be dropped"
  if (($# == 3)); then
    [[ $3 == Srp || $3 == Legacy_UserManager ]] || die "the plugin is Srp or Legacy_UserManager, not '$3'"
    plugins=("$3")
  fi
  {
    for plugin in "${plugins[@]}"; do echo "drop user $user using plugin $plugin;"; done
    echo "commit;"
  } | server_sql "$dir"
}

# Through the server, for both plugins: the legacy password would still log in otherwise.
cmd_passwd() {
  local dir user password
  dir=$(server_dir "${1:-}")
  user=${2:-}
  password=${3:-}
  [[ $user =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] || die "invalid user name: '$user'"
  # The client converts non-ASCII passwords by the locale, so they would not log in reliably.
  [[ -n $password && $password != *[!\ -~]* ]] || die "the password must be printable ASCII, not empty"
  {
    echo "alter user $user password $(sql_string "$password") using plugin Srp;"
    echo "alter user $user password $(sql_string "$password") using plugin Legacy_UserManager;"
    echo "commit;"
  } | server_sql "$dir"
  # SYSDBA's current password is kept so that a broken one can be restored too.
  if [[ ${user^^} == SYSDBA ]]; then
    echo "$password" >"$dir/sysdba.password"
  fi
}

# Sets <key> = <value> in a firebird.conf-style file, or removes the key when no value is
# given; the file's other lines stay as they are.
set_conf_line() {
  local file=$1 key=$2 value=${3:-} line
  local -a kept=()
  if [[ -f $file ]]; then
    while IFS= read -r line; do
      [[ $line =~ ^[[:space:]]*([A-Za-z]+)[[:space:]]*= && ${BASH_REMATCH[1]} == "$key" ]] || kept+=("$line")
    done <"$file"
  fi
  [[ -z $value ]] || kept+=("$key = $value")
  if ((${#kept[@]} > 0)); then printf '%s\n' "${kept[@]}"; fi >"$file"
}

check_conf_setting() {
  [[ $1 =~ ^[A-Za-z]+$ ]] || die "invalid setting name: '$1'"
  [[ $2 != *[!\ -~]* ]] || die "the value of $1 must be printable ASCII"
}

# The server reads its firebird.conf when it starts: a running one is started again.
cmd_conf() {
  local dir key=${2:-} value=${3:-} running=
  dir=$(server_dir "${1:-}")
  check_conf_setting "$key" "$value"
  [[ -f $dir/root/firebird.conf ]] || die "no server was ever started from $dir"
  [[ $key != RemoteServicePort ]] || die "the port is the script's own"
  if [[ -f $dir/server.pid ]] && is_our_server "$(<"$dir/server.pid")" "$dir"; then
    running=1
    cmd_stop "$dir"
  fi
  set_conf_line "$dir/root/firebird.conf" "$key" "$value"
  [[ -z $running ]] || cmd_resume "$dir"
}

cmd_clientconf() {
  local dir key=${2:-} value=${3:-}
  dir=$(server_dir "${1:-}")
  check_conf_setting "$key" "$value"
  [[ -f $dir/client/firebird.conf ]] || die "no server was ever started from $dir"
  [[ $key != RemoteServicePort ]] || die "the port is the script's own"
  set_conf_line "$dir/client/firebird.conf" "$key" "$value"
}

# A user known to one plugin only, as a server whose users were made before or after a
# change of its authentication.
cmd_adduser() {
  local dir user password plugin
  dir=$(server_dir "${1:-}")
  user=${2:-}
  password=${3:-}
  plugin=${4:-}
  [[ $user =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] || die "invalid user name: '$user'"
  [[ -n $password && $password != *[!\ -~]* ]] || die "the password must be printable ASCII, not empty"
  [[ $plugin == Srp || $plugin == Legacy_UserManager ]] || die "the plugin is Srp or Legacy_UserManager, not '$plugin'"
  {
    echo "create or alter user $user password $(sql_string "$password") using plugin $plugin;"
    echo "commit;"
  } | server_sql "$dir"
}

# As an administrator's maintenance does it: a full shutdown, attachments ended at once.
cmd_dbstate() {
  local state=$1 dir database=${3:-} port sysdba_password
  dir=$(server_dir "${2:-}")
  [[ -n $database && $database != *[[:cntrl:]]* ]] || die "invalid database name: '$database'"
  if [[ ! -f $dir/server.pid ]] || ! is_our_server "$(<"$dir/server.pid")" "$dir"; then
    die "no server running from $dir"
  fi
  port=$(sed -n 's/^FIREBIRD_TEST_PORT=//p' "$dir/server.env")
  sysdba_password=$(<"$dir/sysdba.password")
  local -a change=(-online)
  [[ $state == online ]] || change=(-shut full -force 0)
  FIREBIRD=$dir/root FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp \
    "$GFIX_BIN" -user SYSDBA -password "$sysdba_password" "${change[@]}" "127.0.0.1/$port:$database" \
    >"$dir/gfix.log" 2>&1 || die "gfix refused: $(cat "$dir/gfix.log")"
}

main() {
  local command=${1:-}
  shift || true
  case $command in
    start) (($# == 1)) || usage; cmd_start "$1" ;;
    stop) (($# == 1)) || usage; cmd_stop "$1" ;;
    resume) (($# == 1)) || usage; cmd_resume "$1" ;;
    passwd) (($# == 3)) || usage; cmd_passwd "$@" ;;
    dropuser) (($# == 2 || $# == 3)) || usage; cmd_dropuser "$@" ;;
    adduser) (($# == 4)) || usage; cmd_adduser "$@" ;;
    conf) (($# == 2 || $# == 3)) || usage; cmd_conf "$@" ;;
    clientconf) (($# == 2 || $# == 3)) || usage; cmd_clientconf "$@" ;;
    shutdown | online) (($# == 2)) || usage; cmd_dbstate "$command" "$@" ;;
    *) usage ;;
  esac
}

main "$@"
