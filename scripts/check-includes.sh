#!/usr/bin/env bash
# Checks that the program's includes point downward: each folder of src/ stands
# on a floor and includes only its own floor and those below it,
#   common < platform < db < nettest < ui < the entry and the main window,
# a folder's win32/ or posix/ side on its folder's floor.
#   bash scripts/check-includes.sh   lists the includes that point upward, fails if any
set -euo pipefail
cd "$(dirname "$0")/.."

floor() {
  case $1 in
    common) echo 0 ;;
    platform) echo 1 ;;
    db) echo 2 ;;
    nettest) echo 3 ;;
    ui) echo 4 ;;
    *) echo 5 ;;
  esac
}

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h')
((${#files[@]})) || { echo "check-includes: no sources found" >&2; exit 1; }
upward=()
for file in "${files[@]}"; do
  relative=${file#src/}
  [[ $relative == */* ]] && own=$(floor "${relative%%/*}") || own=$(floor "")
  while IFS= read -r included; do
    [[ $included == */* ]] || continue
    if (($(floor "${included%%/*}") > own)); then
      upward+=("$file includes $included")
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done
if ((${#upward[@]})); then
  echo "check-includes: includes that point upward:" >&2
  printf '  %s\n' "${upward[@]}" >&2
  exit 1
fi
echo "check-includes: the includes of ${#files[@]} sources point downward"
