#!/usr/bin/env bash
# The archive a technician downloads, built from the last commit's sources in
# clean build folders:
#   tests-<version>/32-bits/tests.exe, tests-<version>/64-bits/tests.exe (stripped),
#   tests-<version>/LISEZMOI.txt (release/LISEZMOI.txt, kept in UTF-8 in the
#   sources, shipped in Windows-1252 with CR LF), tests-<version>/SHA256SUMS;
#   beside the archive, not in it, the link map of each exe, tests-<version>-32-bits.map
#   and tests-<version>-64-bits.map, where the start-up box's address is found.
# Reproducible: the same commit gives the same bytes. Every date (the
# files' in the archive, and the link time stamp that ld writes into each exe,
# which it takes from SOURCE_DATE_EPOCH) is the last commit's.
#
#   bash scripts/release.sh [--work-tree]        -> <root>/tests-<version>.zip and its .sha256
#   bash scripts/release.sh --check-reproducible [--work-tree]
#                                                builds it twice, from two copies of the sources
#                                                in two clean folders, and fails unless both
#                                                archives are byte-identical
# --work-tree builds the work tree as it is (tracked and new files) instead of
# the last commit, to try changes before they are committed.
# Environment: RELEASE_ROOT, the folder of its builds and archive (default build/release-archive).
# Signing (Authenticode, SHA-256; scripts/authenticode.sh): RELEASE_SIGN_PFX, the
# publisher's PKCS#12 file, RELEASE_SIGN_PASSWORD_FILE, a file that holds its
# password (one line, readable by you alone: scripts/authenticode.sh refuses
# any other before anything is built), and optionally RELEASE_SIGN_TIMESTAMP_URL,
# an RFC 3161 time-stamping server. Without RELEASE_SIGN_PFX the exes are not
# signed. Signed with no time-stamp, the signature carries the commit's date as
# its signing time and the archive stays reproducible (--check-reproducible then
# compares the unsigned archives, then the signed ones); a time-stamp makes each
# signing different.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${RELEASE_ROOT:-build/release-archive}
# Its folder is emptied first: never the work tree or /.
case $(realpath -m "$root") in
  / | "$PWD" | "$PWD/build") echo "release.sh: RELEASE_ROOT=$root would empty $(realpath -m "$root")" >&2; exit 2 ;;
esac
check=false
work_tree=false
for option in "$@"; do
  case $option in
    --check-reproducible) check=true ;;
    --work-tree) work_tree=true ;;
    *) echo "usage: release.sh [--check-reproducible] [--work-tree]" >&2; exit 2 ;;
  esac
done

step() { printf '=== %s\n' "$*" >&2; }
die() { echo "release.sh: $*" >&2; exit 1; }

sign_pfx=${RELEASE_SIGN_PFX:-}
sign_password_file=${RELEASE_SIGN_PASSWORD_FILE:-}
sign_timestamp_url=${RELEASE_SIGN_TIMESTAMP_URL:-}
signing=false
if [[ -n $sign_pfx ]]; then
  signing=true
  # Named from where the script was started.
  [[ $sign_pfx == /* ]] || sign_pfx=$OLDPWD/$sign_pfx
  [[ -z $sign_password_file || $sign_password_file == /* ]] || sign_password_file=$OLDPWD/$sign_password_file
  [[ -n $sign_password_file ]] ||
    die "RELEASE_SIGN_PFX is set but not RELEASE_SIGN_PASSWORD_FILE, the file that holds its password"
  ! { $check && [[ -n $sign_timestamp_url ]]; } ||
    die "a time-stamp differs at each signing: --check-reproducible signs without RELEASE_SIGN_TIMESTAMP_URL"
  # shellcheck source=scripts/authenticode.sh
  source scripts/authenticode.sh
elif [[ -n $sign_password_file || -n $sign_timestamp_url ]]; then
  die "RELEASE_SIGN_PASSWORD_FILE or RELEASE_SIGN_TIMESTAMP_URL is set but not RELEASE_SIGN_PFX, the certificate"
fi

bash scripts/install-deps.sh # zip and osslsigncode among them

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
revision=$(git rev-parse --short=12 HEAD)
revision_text="révision $revision" # for LISEZMOI.txt

# The sources, taken once: every build starts from this tar file, so that
# the others' edits in the work tree meanwhile change nothing.
rm -rf "$root"
mkdir -p "$root"
sources=$root/sources.tar
if $work_tree; then
  revision="$revision + work tree"
  revision_text="$revision_text modifiée"
  # Tracked files deleted in the work tree are left out.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi; done |
    tar --null --no-recursion -T - -cf "$sources"
else
  git archive --format=tar -o "$sources" HEAD
fi
version=$(tar -xOf "$sources" CMakeLists.txt | sed -n 's/^project(tests VERSION \([0-9.]*\).*/\1/p')
[[ -n $version ]] || die "no version in CMakeLists.txt"
tar -tf "$sources" release/LISEZMOI.txt >/dev/null 2>&1 ||
  die "release/LISEZMOI.txt is not in the sources (not committed yet? --work-tree takes the work tree)"
name=tests-$version

# The certificate is checked before anything is built: a release that cannot be
# signed stops at once.
if $signing; then
  authenticode_check "$sign_pfx" "$sign_password_file" "$root/certificate" >&2 || die "no release: it cannot be signed"
fi

# TimeDateStamp of a PE file's COFF header: 8 bytes past the "PE\0\0" that
# the 32-bit offset at 0x3c points to.
link_time_stamp() {
  local header
  header=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -tu4 -j $((header + 8)) -N 4 "$1" | tr -d ' '
}

# Builds the exes from scratch into <dir>'s stage, with LISEZMOI.txt.
build_stage() {
  local dir arch preset exe
  dir=$(realpath -m "$1")
  mkdir -p "$dir/source"
  tar -xf "$sources" -C "$dir/source"
  local stage=$dir/stage/$name
  mkdir -p "$stage/32-bits" "$stage/64-bits"
  for arch in x86_64 i686; do
    preset=mingw-$arch
    step "Building tests.exe ($preset) in $dir/$arch"
    { (cd "$dir/source" && cmake --preset "$preset" -B "$dir/$arch") && cmake --build "$dir/$arch" -j 2 --target tests; } \
      >"$dir/build-$arch.log" 2>&1 || { tail -n 40 "$dir/build-$arch.log" >&2; die "the $preset build failed"; }
  done
  x86_64-w64-mingw32-strip -o "$stage/64-bits/tests.exe" "$dir/x86_64/src/tests.exe"
  i686-w64-mingw32-strip -o "$stage/32-bits/tests.exe" "$dir/i686/src/tests.exe"
  # Stripping moves no code: the maps of the unstripped exes name the shipped ones' addresses.
  cp "$dir/x86_64/src/tests.map" "$dir/$name-64-bits.map"
  cp "$dir/i686/src/tests.map" "$dir/$name-32-bits.map"
  for exe in "$stage"/*/tests.exe; do
    [[ $(link_time_stamp "$exe") == "$SOURCE_DATE_EPOCH" ]] ||
      die "$exe carries the link time stamp $(link_time_stamp "$exe"), not the commit's date $SOURCE_DATE_EPOCH"
  done
  # iconv fails on any character that Windows-1252 cannot hold.
  sed -e "s/@VERSION@/$version ($revision_text)/" -e 's/$/\r/' "$dir/source/release/LISEZMOI.txt" |
    iconv -f UTF-8 -t CP1252 >"$stage/LISEZMOI.txt"
}

# Signs both exes of <dir>'s stage, each into <dir>/signing first: the stage's
# exes are replaced only once both are signed.
sign_exes() {
  local dir=$1 bits
  local stage=$dir/stage/$name signed=$dir/signing
  rm -rf "$signed"
  for bits in 32-bits 64-bits; do
    mkdir -p "$signed/$bits"
    authenticode_sign "$sign_pfx" "$sign_password_file" "$SOURCE_DATE_EPOCH" "$sign_timestamp_url" \
      "$stage/$bits/tests.exe" "$signed/$bits/tests.exe" 2>"$dir/signing-$bits.log" || {
      cat "$dir/signing-$bits.log" >&2
      rm -rf "$signed"
      die "$bits/tests.exe could not be signed: no archive"
    }
  done
  for bits in 32-bits 64-bits; do mv -f "$signed/$bits/tests.exe" "$stage/$bits/tests.exe"; done
  rm -rf "$signed"
}

# <dir>/$name.zip from <dir>'s stage, with the sums of the files as they are.
pack_archive() {
  local dir=$1
  local stage=$dir/stage/$name
  rm -f "$dir/$name.zip"
  (cd "$stage" && sha256sum 32-bits/tests.exe 64-bits/tests.exe LISEZMOI.txt >SHA256SUMS)

  # Fixed modes and dates; names in a fixed order; no extra fields (owner, time zone).
  find "$dir/stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$dir/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$dir/stage" && TZ=UTC LC_ALL=C zip -X -q -9 "../$name.zip" \
    "$name/" "$name/32-bits/" "$name/32-bits/tests.exe" "$name/64-bits/" "$name/64-bits/tests.exe" \
    "$name/LISEZMOI.txt" "$name/SHA256SUMS")
}

started=$SECONDS
if ! $check; then
  build_stage "$root"
  if $signing; then sign_exes "$root"; fi
  pack_archive "$root"
  (cd "$root" && sha256sum "$name.zip" >"$name.zip.sha256")
  echo
  (cd "$root/stage" && find "$name" -type f -printf '%10s  %p\n' | sort -k2)
  echo
  cat "$root/$name.zip.sha256"
  if $signing; then echo "Both exes signed (Authenticode, SHA-256)${sign_timestamp_url:+, time-stamped by $sign_timestamp_url}"; fi
  echo "Archive: $root/$name.zip (${SECONDS}s); link maps: $root/$name-32-bits.map, $root/$name-64-bits.map"
  exit 0
fi

# The two archives' hashes, or the names of the files that differ and exit 1.
compare_archives() {
  local what=$1
  first=$(sha256sum <"$root/check-1/$name.zip" | cut -d' ' -f1)
  second=$(sha256sum <"$root/check-2/$name.zip" | cut -d' ' -f1)
  [[ $first != "$second" ]] || return 0
  echo "NOT reproducible: two clean builds of $revision give different $what archives" >&2
  local file same=true
  for file in 32-bits/tests.exe 64-bits/tests.exe LISEZMOI.txt SHA256SUMS; do
    cmp -s "$root/check-1/stage/$name/$file" "$root/check-2/stage/$name/$file" || { echo "  differs: $file" >&2; same=false; }
  done
  if $same; then echo "  the files are the same: the archives' dates, modes or order differ" >&2; fi
  exit 1
}

build_stage "$root/check-1"
build_stage "$root/check-2"
pack_archive "$root/check-1"
pack_archive "$root/check-2"
compare_archives unsigned
unsigned=$first
if $signing; then
  sign_exes "$root/check-1"
  sign_exes "$root/check-2"
  pack_archive "$root/check-1"
  pack_archive "$root/check-2"
  compare_archives signed
fi
elapsed=$((SECONDS - started))
echo "Reproducible: two clean builds of $revision give the same $name.zip, sha256 $unsigned (${elapsed}s)"
if $signing; then echo "Reproducible signed too: the same signed $name.zip, sha256 $first"; fi
