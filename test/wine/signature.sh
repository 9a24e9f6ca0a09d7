#!/usr/bin/env bash
# tests.exe signed as scripts/release.sh signs it (scripts/authenticode.sh),
# with certificates of throw-away authorities, judged by WinVerifyTrust
# (verify-trust.exe), as Explorer's "Signatures numériques" judges it.
#
# What Wine 8's wintrust checks, and so all that this can show: the file's
# Authenticode digest against the signed one (TRUST_E_BAD_DIGEST once one byte
# of the code is changed), the signer's signature over it, that there is a
# signature (TRUST_E_NOSIGNATURE), and the chain up to a trusted root with each
# certificate's validity period, at the time-stamp's time or else at the file's
# own time (Windows: now). The chain's policy is judged only for certificates
# signed with SHA-1: for a SHA-256 one, as every code-signing certificate now
# is, Wine cannot compute the property that its final policy step reads first
# (CERT_SIGNATURE_HASH_PROP_ID, hashed with its default provider, which has no
# SHA-256), and then accepts the chain unjudged, trusted root or not (seen in
# its +wintrust trace: SoftpubAuthenticode fails with no error). So:
#   - a SHA-256 chain, as a publisher's: trusted once its authority is among
#     the user's trusted roots, the publisher's name read from the signature;
#     one byte changed: TRUST_E_BAD_DIGEST; the unsigned exe: TRUST_E_NOSIGNATURE;
#   - a SHA-1 chain, for the roots only: CERT_E_UNTRUSTEDROOT until its
#     authority is among the trusted roots, trusted once it is.
# Not checked by Wine: the code-signing usage (its chain is asked for no
# usage), revocation (nor asked here: the tests reach no network), nor an
# RFC 3161 time-stamp, the kind that release.sh asks for: Wine reads only the
# older Authenticode counter-signature, for its time, and leaves its signature
# unchecked.
set -euo pipefail
# Options of this scenario, before those of every scenario.
rest=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --verify-trust) VERIFY_TRUST_EXE=$2 ;;
    --authenticode-script) AUTHENTICODE_SCRIPT=$2 ;;
    --throwaway-ca-script) THROWAWAY_CA_SCRIPT=$2 ;;
    *) rest+=("$1" "$2") ;;
  esac
  shift 2
done
set -- "${rest[@]}"
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -f ${VERIFY_TRUST_EXE:-} && -f ${AUTHENTICODE_SCRIPT:-} && -f ${THROWAWAY_CA_SCRIPT:-} ]] ||
  wine_fail "--verify-trust <verify-trust.exe>, --authenticode-script and --throwaway-ca-script are needed"
# shellcheck source=scripts/authenticode.sh
source "$AUTHENTICODE_SCRIPT"
# shellcheck source=test/signing/throwaway-ca.sh
source "$THROWAWAY_CA_SCRIPT"
scenario_begin signature

now=$(date -u +%Y%m%d%H%M%SZ)
in_a_week=$(date -u -d '+7 days' +%Y%m%d%H%M%SZ)
# A signed copy of tests.exe by a new authority (<dir>/ca.der) signing with <digest>: <dir>/signed.exe.
signed_by_new_authority() {
  local dir=$1 digest=$2
  throwaway_ca "$dir" "$digest"
  throwaway_pfx "$dir" publisher codeSigning "$now" "$in_a_week"
  authenticode_check "$dir/publisher.pfx" "$dir/publisher.password" "$dir/check" >/dev/null
  authenticode_sign "$dir/publisher.pfx" "$dir/publisher.password" "$(date +%s)" "" "$TESTS_EXE" "$dir/signed.exe"
}
signed_by_new_authority "$WORK/sha256" sha256
signed_by_new_authority "$WORK/sha1" sha1
cp "$WORK/sha256/signed.exe" "$WORK/changed.exe"
printf '\x5a' | dd of="$WORK/changed.exe" bs=1 seek=4096 conv=notrunc status=none
! cmp -s "$WORK/sha256/signed.exe" "$WORK/changed.exe" || fail "the byte at 4096 of the signed exe was already 0x5a"

# verify-trust.exe trust|untrust <the authority's folder>
roots() {
  wine_run --tool 30 "$WORK/roots.out" "$VERIFY_TRUST_EXE" "$1" "$(windows_path "$2/ca.der")"
}
signature_cleanup() {
  local status=$?
  roots untrust "$WORK/sha256" || true
  roots untrust "$WORK/sha1" || true
  (exit "$status")
  wine_env_cleanup
}
trap signature_cleanup EXIT

# verify-trust.exe on a file: its line as expected, and its exit code.
expect_trust() {
  local what=$1 file=$2 expected=$3 code=0
  wine_run --tool 60 "$WORK/trust.out" "$VERIFY_TRUST_EXE" "$(windows_path "$file")" || code=$WINE_EXIT
  local line
  line=$(tr -d '\r' <"$WORK/trust.out")
  expect_equal "$what: WinVerifyTrust" "$expected" "$line"
  if [[ $expected == trusted* ]]; then ((code == 0)) || fail "$what: exit code $code"; fi
  if [[ $expected == not* ]]; then ((code == 1)) || fail "$what: exit code $code"; fi
  echo "$what: $line"
}

publisher='Éditeur de test'
expect_trust "SHA-1 chain, its authority not trusted" "$WORK/sha1/signed.exe" \
  "not trusted 0x800B0109 CERT_E_UNTRUSTEDROOT $publisher"
roots trust "$WORK/sha1" || wine_fail_log "$WORK/roots.out" "an authority could not be added to the trusted roots"
expect_trust "SHA-1 chain, its authority trusted" "$WORK/sha1/signed.exe" "trusted 0x00000000 $publisher"
roots trust "$WORK/sha256" || wine_fail_log "$WORK/roots.out" "an authority could not be added to the trusted roots"
expect_trust "SHA-256 chain, its authority trusted" "$WORK/sha256/signed.exe" "trusted 0x00000000 $publisher"
expect_trust "SHA-256 chain, one byte changed" "$WORK/changed.exe" "not trusted 0x80096010 TRUST_E_BAD_DIGEST"
expect_trust "unsigned" "$TESTS_EXE" "not trusted 0x800B0100 TRUST_E_NOSIGNATURE"
scenario_passed
