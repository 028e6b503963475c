#!/usr/bin/env bash
# Removes what `make install` installed: the files listed in CMake's
# install_manifest.txt (under $DESTDIR when set, as they were installed),
# then the program's own data folder once it is empty. Shared folders such
# as share/applications stay.
set -eu
manifest="${1:?usage: uninstall.sh <build folder>/install_manifest.txt}"
if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: $manifest is missing (run make install first)." >&2
  exit 1
fi
destdir="${DESTDIR:-}"
folders=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -z "$file" ] && continue
  path="$destdir$file"
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
    echo "Removed: $path"
  fi
  folder="$(dirname -- "$path")"
  [ "$(basename -- "$folder")" = vocabrix ] && folders+=("$folder")
done < "$manifest"
for folder in ${folders[@]+"${folders[@]}"}; do
  rmdir -- "$folder" 2>/dev/null && echo "Removed: $folder/" || true
done
