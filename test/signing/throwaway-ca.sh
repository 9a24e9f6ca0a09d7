# shellcheck shell=bash
# Sourced by the tests of signed exes: a throw-away certificate authority and
# certificates it issues, made with openssl in a folder of the test's own.
#
#   throwaway_ca <dir> [<digest>]  <dir>/ca.pem (and ca.der, ca.key): a root "Autorité de test";
#                               it signs itself and what it issues with <digest> (sha256 unless told)
#   throwaway_pfx <dir> <name> <extended key usage> <start> <end>
#       <dir>/<name>.pfx, a certificate "Éditeur de test" with its key, for
#       the usage given ("codeSigning", "serverAuth", ...), valid from <start>
#       to <end> (YYYYMMDDHHMMSSZ), the authority's certificate with it;
#       its password in <dir>/<name>.password (one line, LF, mode 600)
#   throwaway_tsa <dir>         <dir>/tsa.pem and tsa.key, a time-stamping authority's
#                               certificate, and <dir>/tsa.cnf, openssl ts's settings for it
# They fail the calling test (exit 1) with openssl's messages.

throwaway_openssl() {
  local log=$1
  shift
  openssl "$@" >>"$log" 2>&1 || {
    cat "$log" >&2
    echo "throwaway-ca: openssl $1 failed" >&2
    exit 1
  }
}

throwaway_ca() {
  local dir=$1 digest=${2:-sha256}
  mkdir -p "$dir/issued"
  : >"$dir/index.txt"
  cat >"$dir/ca.cnf" <<CNF
[ca]
default_ca = throwaway
[throwaway]
dir = $dir
database = \$dir/index.txt
new_certs_dir = \$dir/issued
certificate = \$dir/ca.pem
private_key = \$dir/ca.key
rand_serial = yes
default_md = $digest
policy = anything
unique_subject = no
copy_extensions = none
[anything]
commonName = supplied
organizationName = optional
[codeSigning]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[timeStamping]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[serverAuth]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF
  throwaway_openssl "$dir/openssl.log" req -x509 -newkey rsa:2048 -nodes "-$digest" -days 30 \
    -keyout "$dir/ca.key" -out "$dir/ca.pem" -subj "/CN=Autorité de test/O=Krovan (tests)" -utf8 \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -addext "subjectKeyIdentifier=hash"
  throwaway_openssl "$dir/openssl.log" x509 -in "$dir/ca.pem" -outform DER -out "$dir/ca.der"
}

throwaway_pfx() {
  local dir=$1 name=$2 usage=$3 start=$4 end=$5
  throwaway_openssl "$dir/openssl.log" req -newkey rsa:2048 -nodes -keyout "$dir/$name.key" -out "$dir/$name.csr" \
    -subj "/CN=Éditeur de test/O=Krovan (tests)" -utf8
  throwaway_openssl "$dir/openssl.log" ca -batch -config "$dir/ca.cnf" -utf8 -extensions "$usage" \
    -startdate "$start" -enddate "$end" -in "$dir/$name.csr" -out "$dir/$name.pem" -notext
  (umask 077 && printf '%s\n' "mot de passe de $name" >"$dir/$name.password")
  throwaway_openssl "$dir/openssl.log" pkcs12 -export -inkey "$dir/$name.key" -in "$dir/$name.pem" \
    -certfile "$dir/ca.pem" -out "$dir/$name.pfx" -passout "file:$dir/$name.password"
  rm -f "$dir/$name.key" "$dir/$name.csr"
}

throwaway_tsa() {
  local dir=$1
  throwaway_openssl "$dir/openssl.log" req -newkey rsa:2048 -nodes -keyout "$dir/tsa.key" -out "$dir/tsa.csr" \
    -subj "/CN=Horodatage de test/O=Krovan (tests)" -utf8
  throwaway_openssl "$dir/openssl.log" ca -batch -config "$dir/ca.cnf" -utf8 -extensions timeStamping -days 7 \
    -in "$dir/tsa.csr" -out "$dir/tsa.pem" -notext
  cat >"$dir/tsa.cnf" <<CNF
[tsa]
default_tsa = throwaway
[throwaway]
serial = $dir/tsa.serial
signer_cert = $dir/tsa.pem
signer_key = $dir/tsa.key
certs = $dir/ca.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha1
accuracy = secs:1
ess_cert_id_alg = sha256
CNF
  echo 01 >"$dir/tsa.serial"
}
