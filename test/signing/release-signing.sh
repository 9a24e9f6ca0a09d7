#!/usr/bin/env bash
# The signed release, with a throw-away certificate authority:
#   - release.sh refuses, each with its own message and before anything is
#     built or written, a wrong password, a certificate that is not for code
#     signing, an expired one, a certificate without its password file, a
#     password file with a second line (the right password on its first), and
#     one that its group or others can read;
#   - release.sh --check-reproducible, signing with a password file saved with
#     CRLF: the unsigned archives of two clean builds are the same, and so are
#     the signed ones;
#   - both signed exes verify against the authority (osslsigncode verify), their
#     sums in SHA256SUMS are those of the signed files; neither verifies against
#     another authority, nor once one byte of it is changed;
#   - the password never reached a command line of openssl or osslsigncode, nor
#     the output; both read it from the same private copy (mode 600), which is
#     gone once the script ends;
#   - a time-stamp, as release.sh asks one (RELEASE_SIGN_TIMESTAMP_URL), from a
#     time-stamping server of our own on 127.0.0.1, on one of the release's exes
#     (release.sh refuses a time-stamp with --check-reproducible, and a third
#     build would cost minutes).
set -euo pipefail
cd "$(dirname "$0")/../.."
source test/signing/throwaway-ca.sh
source scripts/authenticode.sh

work=$(mktemp -d)
server_pid=
trap 'if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; fi; rm -rf -- "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

ca=$work/ca
throwaway_ca "$ca"
now=$(date -u +%Y%m%d%H%M%SZ)
in_a_week=$(date -u -d '+7 days' +%Y%m%d%H%M%SZ)
throwaway_pfx "$ca" publisher codeSigning "$now" "$in_a_week"
throwaway_pfx "$ca" server serverAuth "$now" "$in_a_week"
throwaway_pfx "$ca" expired codeSigning 20200101000000Z 20210101000000Z
password_file() { # <name> <mode> <content>
  printf '%s' "$3" >"$ca/$1.password"
  chmod "$2" "$ca/$1.password"
}
publisher_password=$(<"$ca/publisher.password")
password_file wrong 600 $'pas le bon\n'
password_file two-lines 600 "$publisher_password"$'\nune seconde ligne\n'
password_file readable 644 "$publisher_password"$'\n'
password_file crlf 600 "$publisher_password"$'\r\n'
other=$work/other-ca
throwaway_ca "$other"

# Every openssl and osslsigncode that release.sh starts, its arguments logged,
# and the mode and content of the password file each was given (-passin
# file:<f>, -readpass <f>).
mkdir -p "$work/bin" "$work/tmp"
for tool in openssl osslsigncode; do
  cat >"$work/bin/$tool" <<WRAPPER
#!/bin/bash
printf '%s\\n' "\$*" >>"$work/command-lines.log"
previous=
for argument in "\$@"; do
  file=
  [[ \$argument != file:* ]] || file=\${argument#file:}
  [[ \$previous != -readpass ]] || file=\$argument
  [[ -z \$file ]] || printf '%s %s %s\\n' "\$(stat -c %a "\$file")" "\$(od -An -tx1 -v "\$file" | tr -d ' \\n')" "\$file" >>"$work/password-reads.log"
  previous=\$argument
done
exec "$(command -v "$tool")" "\$@"
WRAPPER
  chmod +x "$work/bin/$tool"
done
export PATH=$work/bin:$PATH
# The private copies of the password are made here, to see that none is left.
export TMPDIR=$work/tmp
passwords=("$(cat "$ca/publisher.password")" "$(cat "$ca/server.password")" "$(cat "$ca/expired.password")")
expect_no_password() {
  local file=$1 password
  for password in "${passwords[@]}"; do
    ! grep -qF -- "$password" "$file" || fail "the password \"$password\" is in $file"
  done
}

# certificate, password file ("" for none), the message expected
refusals=(
  "publisher.pfx|wrong.password|wrong password: the password in"
  "server.pfx|server.password|not a code-signing certificate: the certificate of \"O=Krovan (tests),CN=Éditeur de test\""
  "expired.pfx|expired.password|expired certificate: the certificate of \"O=Krovan (tests),CN=Éditeur de test\" in $ca/expired.pfx expired on Jan  1 00:00:00 2021 GMT"
  "publisher.pfx||RELEASE_SIGN_PFX is set but not RELEASE_SIGN_PASSWORD_FILE"
  "publisher.pfx|two-lines.password|the password file $ca/two-lines.password has more than one line"
  "publisher.pfx|readable.password|the password file $ca/readable.password can be read by its group or by others (mode 0644)"
)
# Refused before anything is built: there, a build stops at once, told.
mkdir -p "$work/no-build"
printf '#!/bin/sh\necho "cmake started: release.sh went on to build" >&2\nexit 1\n' >"$work/no-build/cmake"
chmod +x "$work/no-build/cmake"
for refusal in "${refusals[@]}"; do
  IFS='|' read -r pfx password expected <<<"$refusal"
  root=$work/refused-${pfx%.pfx}-${password%.password}
  status=0
  PATH=$work/no-build:$PATH RELEASE_ROOT=$root RELEASE_SIGN_PFX=$ca/$pfx RELEASE_SIGN_PASSWORD_FILE=${password:+$ca/$password} \
    bash scripts/release.sh >"$root.log" 2>&1 || status=$?
  ((status != 0)) || fail "release.sh made a release with $pfx and ${password:-no password file}"
  ! grep -F 'cmake started' "$root.log" || fail "release.sh began to build with $pfx and ${password:-no password file}"
  grep -qF -- "$expected" "$root.log" || {
    cat "$root.log" >&2
    fail "release.sh refused $pfx and ${password:-no password file} without saying \"$expected\""
  }
  leftovers=$(find "$root" \( -name '*.zip' -o -name '*.exe' -o -name '*.sha256' \) 2>/dev/null || true)
  [[ -z $leftovers ]] || fail "release.sh refused $pfx but left $leftovers"
  expect_no_password "$root.log"
  echo "refused as it should: $pfx, ${password:-no password file}: $(grep -F -- "$expected" "$root.log" | head -n 1)"
done
expect_no_password "$work/command-lines.log"

: >"$work/password-reads.log"
status=0
RELEASE_SIGN_PFX=$ca/publisher.pfx RELEASE_SIGN_PASSWORD_FILE=$ca/crlf.password \
  bash scripts/release.sh --check-reproducible >"$work/release.log" 2>&1 || status=$?
cat "$work/release.log"
((status == 0)) || fail "release.sh failed (status $status) with a password file saved with CRLF"
grep -q '^Reproducible signed too' "$work/release.log" || fail "release.sh signed nothing with a CRLF password file"
expect_no_password "$work/release.log"
expect_no_password "$work/command-lines.log"
grep -q -- '-readpass' "$work/command-lines.log" || fail "osslsigncode was not started through the wrapper"
# Each tool was given the password alone, without a line ending, in a file of
# mode 600 that is not the user's.
expected_read="600 $(printf '%s' "$publisher_password" | od -An -tx1 -v | tr -d ' \n')"
reads=$(grep -F -- "$work/tmp/" "$work/password-reads.log" || true)
[[ -n $reads ]] || fail "neither tool read a private copy of the password: $(cat "$work/password-reads.log")"
! grep -F -- "$ca/" "$work/password-reads.log" || fail "a tool was given the user's password file itself"
while read -r read; do
  [[ ${read% *} == "$expected_read" ]] || fail "a tool read \"${read% *}\" where \"$expected_read\" was due"
done <<<"$reads"
leftovers=$(find "$work/tmp" -mindepth 1)
[[ -z $leftovers ]] || fail "copies of the password were left: $leftovers"

stage=$(find build/release-archive/check-1/stage -mindepth 1 -maxdepth 1 -type d)
(cd "$stage" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold the sums of the signed files"
for bits in 32-bits 64-bits; do
  exe=$stage/$bits/tests.exe
  osslsigncode verify -CAfile "$ca/ca.pem" -in "$exe" >"$work/verify-$bits.log" 2>&1 || {
    cat "$work/verify-$bits.log" >&2
    fail "$bits/tests.exe does not verify against the authority that issued its certificate"
  }
  grep -q 'Message digest algorithm *: SHA256' "$work/verify-$bits.log" || fail "$bits/tests.exe: no SHA-256 digest"
  # Not the time of the signing: the commit's date, that the same commit signs alike.
  signed_at=$(sed -n 's/^[[:space:]]*Signing time: //p' "$work/verify-$bits.log")
  [[ -n $signed_at && $(date -u -d "$signed_at" +%s) == "$(git log -1 --format=%ct)" ]] ||
    fail "$bits/tests.exe: its signing time \"$signed_at\" is not the commit's date, $(date -u -d "@$(git log -1 --format=%ct)")"
  grep -q 'Subject: /CN=\\xC3\\x89diteur de test' "$work/verify-$bits.log" || fail "$bits/tests.exe: not signed by the publisher"
  ! osslsigncode verify -CAfile "$other/ca.pem" -in "$exe" >"$work/other-$bits.log" 2>&1 ||
    fail "$bits/tests.exe verifies against an authority that did not issue its certificate"
  # A byte of the code, well before the signature at the end of the file.
  cp "$exe" "$work/changed.exe"
  printf '\x5a' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
  ! cmp -s "$exe" "$work/changed.exe" || fail "the byte at 4096 of $bits/tests.exe was already 0x5a"
  if osslsigncode verify -CAfile "$ca/ca.pem" -in "$work/changed.exe" >"$work/changed-$bits.log" 2>&1; then
    fail "$bits/tests.exe with one byte changed still verifies"
  fi
  grep -q 'MISMATCH' "$work/changed-$bits.log" || fail "$bits/tests.exe with one byte changed: no digest mismatch told"
  echo "$bits/tests.exe: signed, verified against the authority; not against another one, nor with a byte changed"
done

throwaway_tsa "$ca"
python3 test/signing/time-stamp-server.py "$ca/tsa.cnf" "$work/tsa.port" 2>"$work/tsa.log" &
server_pid=$!
for _ in $(seq 100); do
  [[ ! -s $work/tsa.port ]] || break
  sleep 0.1
done
[[ -s $work/tsa.port ]] || fail "the time-stamping server did not start: $(cat "$work/tsa.log")"
osslsigncode remove-signature -in "$stage/64-bits/tests.exe" -out "$work/unsigned.exe" >/dev/null
# Straight to 127.0.0.1, whatever proxy the environment names.
(
  unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY
  export no_proxy='*'
  authenticode_sign "$ca/publisher.pfx" "$ca/publisher.password" 0 "http://127.0.0.1:$(cat "$work/tsa.port")/" \
    "$work/unsigned.exe" "$work/time-stamped.exe"
) || fail "no time-stamped signature: $(cat "$work/tsa.log")"
kill "$server_pid"
server_pid=
osslsigncode verify -CAfile "$ca/ca.pem" -TSA-CAfile "$ca/ca.pem" -in "$work/time-stamped.exe" >"$work/verify-tsa.log" 2>&1 || {
  cat "$work/verify-tsa.log" >&2
  fail "the time-stamped exe does not verify"
}
grep -q 'Timestamp Server Signature verification: ok' "$work/verify-tsa.log" || fail "the time-stamp was not verified"
echo "64-bits/tests.exe: time-stamped by a local server at $(sed -n 's/^[[:space:]]*Timestamp time: //p' "$work/verify-tsa.log" | head -n 1)"
