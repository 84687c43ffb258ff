#!/usr/bin/env bash
# Every command line of the README runs as written, in the README's order, on a demo plant made
# today (a cluster of its own through PCP_RUN_DIR, on ports of its own), its pictures written to a
# temporary folder; a line that fails, or that prints other than the README says, fails the test.
# Lines that open the live screen or stop the cluster are listed as skipped.
#   readme_lines_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1
build=$2
cd "$src" || exit 1
tmp=$(mktemp -d /tmp/pcp-readme.XXXXXX)
chmod 755 "$tmp"
pics=$tmp/pictures
mkdir -p "$pics"
export PCP_RUN_DIR=$tmp/run PCP_BUILD_DIR=$build QT_QPA_PLATFORM=offscreen
export PCP_PGPORT=$((20000 + RANDOM % 20000)) PCP_INTEGRATION_PORT=$((40000 + RANDOM % 20000))
cleanup() {
  local place
  place=$(readlink -f "$PCP_RUN_DIR/pg")
  scripts/run --stop >/dev/null 2>&1
  rm -rf "$tmp"
  [ "$place" != "$PCP_RUN_DIR/pg" ] && rm -rf "$(dirname "$place")"
}
trap cleanup EXIT

failed=0
ran=0
while IFS= read -r entry; do
  case "$entry" in
    "set "*) eval "${entry#set }" ;;
    "skip "*) echo "skipped (${entry#skip }" | sed 's/: /): /' ;;
    "run "*)
      line=${entry#run }
      expected=$(sed -nE 's/.*# prints "([^"]*)".*/\1/p' <<<"$line")
      picture=$(sed -nE 's/.*--screenshot ([^ ]+).*/\1/p' <<<"$line")
      run=$(sed -E 's|--screenshot ([^ ]+)|--screenshot "$pics"/\1|' <<<"$line")
      echo "== $line"
      ran=$((ran + 1))
      output=$(eval "$run" 2>&1)
      status=$?
      printf '%s\n' "$output" | grep -v '^\[\|^ninja: no work to do' | sed 's/^/   /'
      if [ "$status" != 0 ]; then
        echo "FAILED (exit status $status): $line"
        failed=$((failed + 1))
      elif [ -n "$picture" ] && [ ! -s "$pics/$picture" ]; then
        echo "FAILED (no picture $picture): $line"
        failed=$((failed + 1))
      elif [ -n "$expected" ] && [ "$(printf '%s\n' "$output" | tail -n 1)" != "$expected" ]; then
        echo "FAILED (the README says it prints \"$expected\"): $line"
        failed=$((failed + 1))
      fi ;;
  esac
done < <(python3 tests/readme/readme_lines.py README.md)
echo "$ran README lines run, $failed failed"
[ "$ran" -gt 0 ] && [ "$failed" = 0 ]
