#!/bin/sh
# The rooms of src/ and the order of their includes: a file includes headers of its own room
# and of rooms below it, never of a room above it or beside it.
#
#   programs
#   shell  endrun  tools          the programs' screens and tools, side by side
#   list_screen                   the list screen of backup
#   registration                  drop, folder scan, merge
#   engine  dialog                the backup run; the message dialog
#   store                         the data files of BkList
#   platform                      the system, behind one portable interface
#   text                          code page 932 texts
#
# Prints every include that points up or sideways; exits 1 when there is one.
#   sh scripts/check-layers.sh
set -u
cd "$(dirname "$0")/.."

# rank ROOM: the room's level, 0 at the top; empty for a folder that is no room.
rank() {
  case $1 in
    programs) echo 0 ;;
    shell | endrun | tools) echo 1 ;;
    list_screen) echo 2 ;;
    registration) echo 3 ;;
    engine | dialog) echo 4 ;;
    store) echo 5 ;;
    platform) echo 6 ;;
    text) echo 7 ;;
    *) echo ;;
  esac
}

status=0

# Every folder of src/ is a room of the table above.
for dir in src/*/; do
  room=$(basename "$dir")
  if [ -z "$(rank "$room")" ]; then
    echo "check-layers: src/$room/ is no room of scripts/check-layers.sh"
    status=1
  fi
done

# Each project include, from the room of the including file to the room of the header.
includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' src/ |
  sed -E 's|^src/([a-z_]+)/([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([a-z_]+)/([^"]*)".*|\1 \2 \3 \4 \5|')
# shellcheck disable=SC2086
while read -r from file line to header; do
  [ -n "$from" ] || continue
  [ "$from" = "$to" ] && continue
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  if [ -z "$to_rank" ]; then
    echo "src/$from/$file:$line includes $to/$header: $to is no room"
    status=1
  elif [ -n "$from_rank" ] && [ "$to_rank" -le "$from_rank" ]; then
    echo "src/$from/$file:$line includes $to/$header: $to is not below $from"
    status=1
  fi
done <<LINES
$includes
LINES

# The same rule said twice for the two rooms that once included each other: only the
# programs include the shell, and no room below the list screen includes it.
up=$(grep -rn '#include "shell/' src/ | grep -v '^src/shell/\|^src/programs/')
if [ -n "$up" ]; then
  echo "$up"
  status=1
fi
below=$(grep -rln '#include "list_screen/' src/ |
  grep -v '^src/list_screen/\|^src/shell/\|^src/programs/')
if [ -n "$below" ]; then
  echo "$below"
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "check-layers: every include points down"
fi
exit "$status"
