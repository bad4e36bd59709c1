#!/bin/sh
# Assembles DIST as a user copies it to a PC: the programs of PROGRAMS_DIR and the shipped BkList.
#   sh scripts/make-dist.sh DIST PROGRAMS_DIR
# The shipped BkList is data/BkList of the source tree, copied byte for byte. Its Japanese file
# name is UTF-8 here; Wine shows it to the programs as Shift-JIS.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: sh scripts/make-dist.sh DIST PROGRAMS_DIR" >&2
  exit 2
fi
dist=$1
programs=$2
shipped="$(cd "$(dirname "$0")/.." && pwd)/data/BkList"

# Built beside and swapped in, so dist/ never holds a half copy or files of an earlier build.
fresh="$dist.new"
rm -rf "$fresh"
mkdir -p "$fresh"
for exe in "$programs"/*.exe; do
  [ -e "$exe" ] || continue
  cp -p "$exe" "$fresh/"
done
cp -R "$shipped" "$fresh/BkList"
rm -rf "$dist"
mv "$fresh" "$dist"
