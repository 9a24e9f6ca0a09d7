# shellcheck shell=bash
# Sourced by scripts/release.sh and the tests of signed exes: Authenticode
# signing with osslsigncode, from the publisher's PKCS#12 file and its password
# in a file of its own. The password is only ever read from that file, never
# on a command line, where any user's ps would show it, and never printed.
#
# The file is read by one rule (authenticode_password): readable by its owner
# alone, the password is its whole content less one final LF or CRLF; a file
# with a second line is refused. openssl (-passin file:, which takes the first
# line and strips its LF only) and osslsigncode (-readpass, the whole file less
# every final CR and LF) would read other files differently, so both are given
# the same bytes: a private copy (mode 600) with no line ending, removed after.
#
#   authenticode_check <pfx> <password file> <work dir>
#       refuses, with a message that says why, a file that the password does
#       not open, a certificate that has expired or that is not for code
#       signing; prints the publisher's name (the subject's CN)
#   authenticode_sign <pfx> <password file> <signing time> <time-stamp URL> <in> <out>
#       a SHA-256 signature; with no time-stamp URL ("") the signature carries
#       <signing time> (Unix time): the same input gives the same bytes; with
#       one, an RFC 3161 time-stamp from that server, and the real time
#
# Both return 1 after their message on stderr.

authenticode_fail() {
  echo "signing: $*" >&2
  return 1
}

# openssl pkcs12 on the file, its output in <out>; OpenSSL 3 reads the older
# algorithms (RC2, 3DES: Windows' own exports) only with -legacy.
authenticode_pkcs12() {
  local pfx=$1 password_file=$2 out=$3 errors=$4
  shift 4
  openssl pkcs12 -in "$pfx" -passin "file:$password_file" "$@" -out "$out" 2>"$errors" ||
    openssl pkcs12 -legacy -in "$pfx" -passin "file:$password_file" "$@" -out "$out" 2>>"$errors"
}

# authenticode_password <password file>: prints the name of a new file (mode
# 600) that holds the password alone, by the rule above; the caller removes it.
authenticode_password() {
  local password_file=$1 mode content copy
  [[ -f $password_file && -r $password_file ]] ||
    authenticode_fail "the password file $password_file is not a readable file" || return 1
  mode=$(stat -L -c %a "$password_file") || return 1
  (((8#$mode & 8#044) == 0)) ||
    authenticode_fail "the password file $password_file can be read by its group or by others (mode $(printf '%04o' "$((8#$mode))")): make it readable by you alone (chmod 600)" ||
    return 1
  # The x keeps the final line endings from the command substitution.
  content=$(
    cat -- "$password_file" || exit 1
    printf x
  ) || authenticode_fail "the password file $password_file could not be read" || return 1
  content=${content%x}
  if [[ $content == *$'\r\n' ]]; then
    content=${content%$'\r\n'}
  else
    content=${content%$'\n'}
  fi
  [[ $content != *[$'\r\n']* ]] ||
    authenticode_fail "the password file $password_file has more than one line: it must hold the password alone, on one line" ||
    return 1
  copy=$(umask 077 && mktemp "${TMPDIR:-/tmp}/authenticode.XXXXXX") || return 1
  printf '%s' "$content" >"$copy" || {
    rm -f -- "$copy"
    return 1
  }
  echo "$copy"
}

authenticode_check() {
  local pfx=$1 password_file=$2 work=$3
  [[ -f $pfx && -r $pfx ]] || authenticode_fail "the certificate file $pfx is not a readable file" || return 1
  local password status=0
  password=$(authenticode_password "$password_file") || return 1
  authenticode_check_with "$pfx" "$password_file" "$password" "$work" || status=$?
  rm -f -- "$password"
  return "$status"
}

authenticode_check_with() {
  local pfx=$1 password_file=$2 password=$3 work=$4
  mkdir -p "$work"
  local signer=$work/signer.pem errors=$work/openssl.log
  # The signer's certificate only (-clcerts: the one that goes with the key).
  if ! authenticode_pkcs12 "$pfx" "$password" "$signer" "$errors" -clcerts -nokeys; then
    if grep -qi 'invalid password\|mac verify' "$errors"; then
      authenticode_fail "wrong password: the password in $password_file does not open $pfx" || return 1
    fi
    authenticode_fail "$pfx is not a PKCS#12 file that openssl can read: $(head -n 1 "$errors")" || return 1
  fi
  grep -q 'BEGIN CERTIFICATE' "$signer" ||
    authenticode_fail "$pfx holds no certificate that goes with its private key" || return 1
  local subject not_after usage
  subject=$(openssl x509 -in "$signer" -noout -subject -nameopt RFC2253,-esc_msb | sed 's/^subject=//')
  not_after=$(openssl x509 -in "$signer" -noout -enddate | sed 's/^notAfter=//')
  openssl x509 -in "$signer" -noout -checkend 0 >/dev/null ||
    authenticode_fail "expired certificate: the certificate of \"$subject\" in $pfx expired on $not_after" || return 1
  usage=$(openssl x509 -in "$signer" -noout -ext extendedKeyUsage 2>/dev/null | sed -n '2,$p' | tr -s ' ' | sed 's/^ //')
  [[ $usage == *"Code Signing"* ]] ||
    authenticode_fail "not a code-signing certificate: the certificate of \"$subject\" in $pfx has no code-signing extended key usage (it has: ${usage:-none})" ||
    return 1
  echo "Publisher: $(openssl x509 -in "$signer" -noout -subject -nameopt multiline,-esc_msb,utf8 |
    sed -n 's/^ *commonName *= *//p') (certificate valid until $not_after)"
}

authenticode_sign() {
  local pfx=$1 password_file=$2 signing_time=$3 timestamp_url=$4 in=$5 out=$6
  local -a when=(-time "$signing_time")
  [[ -z $timestamp_url ]] || when=(-ts "$timestamp_url")
  local password status=0
  password=$(authenticode_password "$password_file") || return 1
  osslsigncode sign -pkcs12 "$pfx" -readpass "$password" -h sha256 "${when[@]}" -in "$in" -out "$out" >/dev/null ||
    status=1
  rm -f -- "$password"
  ((status == 0)) || authenticode_fail "osslsigncode could not sign $in" || return 1
}
