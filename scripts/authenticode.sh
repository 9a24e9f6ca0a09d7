# shellcheck shell=bash
# Sourced by scripts/release.sh and the tests of signed exes: Authenticode
# signing with osslsigncode, from the publisher's PKCS#12 file and its password
# in a file of its own. The password is only ever read from that file
# (openssl's -passin file:, osslsigncode's -readpass): never on a command line,
# where any user's ps would show it, and never printed.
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

authenticode_check() {
  local pfx=$1 password_file=$2 work=$3
  [[ -f $pfx && -r $pfx ]] || authenticode_fail "the certificate file $pfx is not a readable file" || return 1
  [[ -f $password_file && -r $password_file ]] ||
    authenticode_fail "the password file $password_file is not a readable file" || return 1
  mkdir -p "$work"
  local signer=$work/signer.pem errors=$work/openssl.log
  # The signer's certificate only (-clcerts: the one that goes with the key).
  if ! authenticode_pkcs12 "$pfx" "$password_file" "$signer" "$errors" -clcerts -nokeys; then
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
  osslsigncode sign -pkcs12 "$pfx" -readpass "$password_file" -h sha256 "${when[@]}" -in "$in" -out "$out" >/dev/null ||
    authenticode_fail "osslsigncode could not sign $in" || return 1
}
