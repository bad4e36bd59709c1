#!/bin/sh
# Assembles dist/: the programs and the shipped BkList data folder.
set -eu
dist=$1
programs=$2
mkdir -p "$dist/BkList"
for exe in "$programs"/*.exe; do
  [ -e "$exe" ] && cp "$exe" "$dist/"
done
exit 0
