#!/bin/sh
# endrun.exe from a fresh dist/ over a mirror list whose destination holds links (Unix
# symbolic links, which Wine shows as folders with a reparse point) to folders outside it:
# the changed, new and lost files and the lost subfolder of the linked folder write and
# delete nothing behind the link and are reported; a lost folder whose copy is a link loses
# at most the link. What the links point at stays byte for byte.
. "$(dirname "$0")/e2e_common.sh"
. "$(dirname "$0")/endrun_common.sh"

src=$(e2e_fresh_drive P)
dest=$(e2e_fresh_drive Q)
outside=$(e2e_fresh_drive R)
rm -f "$bk"/*.ini "$bk/err.txt" "$report"
printf '*\nQ:\\BK\n*\nQ:\\BK\n*\n*\n1\n' >"$bk/ToDrive.txt"
printf '07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n' >"$bk/SizePos.txt"

# Behind the links: files with the names the mirror works on, and a temporary copy's name.
mkdir -p "$outside/linked/sub" "$outside/lost"
printf 'outside a' >"$outside/linked/a.txt"
printf 'outside b' >"$outside/linked/b.txt"
printf 'outside c' >"$outside/linked/sub/c.txt"
printf 'not ours' >"$outside/linked/~\$bk1.tmp"
printf 'outside g' >"$outside/lost/g.txt"
touch -d '2020-01-02 03:04:05' "$outside/linked/a.txt" "$outside/linked/b.txt" \
  "$outside/linked/sub/c.txt" "$outside/linked/~\$bk1.tmp" "$outside/lost/g.txt"
mkdir -p "$dest/BK"
ln -s "$outside/linked" "$dest/BK/docs"
ln -s "$outside/lost" "$dest/BK/gone"
snapshot() { (cd "$outside" && find . -printf '%p %y %s %T@ %m\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)

# The source: a.txt changed since, n.txt new, b.txt and sub lost, the folder gone lost.
mkdir -p "$src/docs"
printf 'alpha, changed' >"$src/docs/a.txt"
printf 'new' >"$src/docs/n.txt"
printf '2P:\\docs\ta.txt\t30000000000005\n2P:\\docs\tb.txt\t30000000000004\n2P:\\docs\\sub\tc.txt\t30000000000001\n2P:\\gone\tg.txt\t30000000000001\n' \
  >"$bk/QBK3.ini"

e2e_start endrun.exe
e2e_run "$ui" overlay click 60 || e2e_fail "no countdown overlay"
e2e_wait || e2e_fail "endrun.exe ended with status $?"

[ "$(snapshot)" = "$before" ] || e2e_fail "behind the links: $(snapshot)"
[ -L "$dest/BK/docs" ] || e2e_fail "the linked folder's link is gone"
# Wine cannot remove a folder link through the Win32 calls (they reach the folder it names),
# so there the Win32 layer leaves it; Windows removes it. Never is it replaced or entered.
[ ! -e "$dest/BK/gone" ] || [ -L "$dest/BK/gone" ] || e2e_fail "the lost folder's link was replaced"
[ -f "$report" ] || e2e_fail "no error report"
text=$(iconv -f CP932 -t UTF-8 "$report")
for path in 'Q:\BK\docs\a.txt' 'Q:\BK\docs\n.txt' 'Q:\BK\docs\b.txt' 'Q:\BK\docs\sub'; do
  printf '%s\n' "$text" | grep -F "$path" | grep -q '^(SYS)' || e2e_fail "no (SYS) line for $path: $text"
done
# The lines follow the source: a.txt and n.txt registered, the lost ones gone.
printf '2P:\\docs\ta.txt\t30000000000014\n2P:\\docs\tn.txt\t30000000000003\n' >"$E2E_TMP/want"
cmp -s "$bk/QBK3.ini" "$E2E_TMP/want" || e2e_fail "list: $(od -c "$bk/QBK3.ini" | head)"
echo "links: nothing behind them changed; $(printf '%s\n' "$text" | grep -c '^(SYS)') (SYS) lines"
