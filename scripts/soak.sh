#!/usr/bin/env bash
# A long bot session under the sanitizers: the bot plays LEVELS levels from a fresh data
# folder, menu errands included (the shop, upgrades, gifts), with a build made with
# AddressSanitizer and UndefinedBehaviorSanitizer. Reports the sanitizer errors (and leaks
# at exit) and the memory after the 100th completed level and at the end, as the game
# measured it at each level's end (--memory): the heap the game holds (the allocator's count
# of bytes in use) and the resident memory. Exits 1 on any sanitizer error, a failed run, or
# a heap in use that grew more than 5 MB from level 100 to the end. Growth is judged on the
# heap because resident memory also holds what the allocator keeps back for itself (the
# sanitizers' quarantine and size-class caches), which the game does not control.
#
#   scripts/soak.sh BUILD_DIR [LEVELS]     LEVELS defaults to 2000
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/soak.sh BUILD_DIR [LEVELS]" >&2
  exit 2
fi
game="$1/app/sugarline"
levels="${2:-2000}"
if [ ! -x "$game" ]; then
  echo "soak: no game program at $game (build it first)" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/sugarline-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# ASan's quarantine holds freed memory back (256 MB by default) and would fill slowly over
# the first levels; a small one keeps the resident figure about the game's own memory.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# Every UB report is counted, not only the first.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=0${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

start=$SECONDS
status=0
"$game" --headless --autoplay --skip-splash --levels "$levels" --memory --quiet \
  --data-dir "$work/data" --report "$work/report.json" >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
wall=$((SECONDS - start))

errors="$(grep -cE 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$work/stderr.txt" || true)"
if [ "$errors" -gt 0 ]; then
  echo "soak: sanitizer reports (first ones):"
  grep -E -A12 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$work/stderr.txt" | head -60
fi
if [ "$status" -ne 0 ]; then
  echo "soak: the game exited with status $status; the end of its error output:"
  tail -20 "$work/stderr.txt"
fi

memory_ok=0
if [ -f "$work/report.json" ]; then
  python3 - "$work/report.json" "$levels" <<'EOF' || memory_ok=$?
import json, sys

report = json.load(open(sys.argv[1]))
asked = int(sys.argv[2])
attempts = report.get("levels", [])
completed = [a for a in attempts if a["state"] == "complete"]
print(f"soak: {len(completed)} of {asked} levels completed in {len(attempts)} attempts")
if not attempts or "residentKB" not in attempts[-1]:
    print("soak: the report has no memory figures")
    sys.exit(1)

def mb(kb):
    return kb / 1024

def line(name, attempt):
    heap = f"heap in use {mb(attempt['heapInUseKB']):.1f} MB, " if "heapInUseKB" in attempt else ""
    return (f"soak: {name}: {heap}resident {mb(attempt['residentKB']):.1f} MB, "
            f"peak {mb(attempt['peakResidentKB']):.1f} MB")

# The trend: resident MB after completed levels 1, 10, 20, 50, 100, 200, 500, 1000, ... and the last.
marks = [n for n in (1, 10, 20, 50, 100, 200, 500, 1000, 1500, 2000, 5000) if n < len(completed)]
marks.append(len(completed))
def trend(key):
    return ", ".join(f"{n}: {mb(completed[n - 1][key]):.1f}" for n in marks if n > 0 and key in completed[n - 1])

if "heapInUseKB" in attempts[-1]:
    print(f"soak: heap in use MB after level {trend('heapInUseKB')}")
print(f"soak: resident MB after level {trend('residentKB')}")
last = attempts[-1]
if len(completed) >= 100:
    at100 = completed[99]
    print(line("after level 100", at100))
    print(line(f"at the end ({len(attempts)} attempts)", last))
    resident = mb(last["residentKB"] - at100["residentKB"])
    print(f"soak: resident memory from level 100 to the end: {resident:+.1f} MB")
    key = "heapInUseKB" if "heapInUseKB" in last and "heapInUseKB" in at100 else "residentKB"
    growth = mb(last[key] - at100[key])
    judged = "heap in use" if key == "heapInUseKB" else "resident memory"
    print(f"soak: {judged} from level 100 to the end: {growth:+.1f} MB (the goal: within 5 MB)")
    sys.exit(1 if growth > 5 else 0)
print(line(f"at the end ({len(attempts)} attempts)", last))
print("soak: fewer than 100 levels: no growth figure")
EOF
else
  echo "soak: the game wrote no report"
  memory_ok=1
fi

echo "soak: $levels levels asked, $errors sanitizer errors, game status $status, ${wall} s"
if [ "$errors" -gt 0 ] || [ "$status" -ne 0 ] || [ "$memory_ok" -ne 0 ]; then exit 1; fi
