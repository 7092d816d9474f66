#!/usr/bin/env bash
# Re-records the golden runs of tests/replays: the bot plays each run headless
# from a fresh data folder with its input and the game's state hash (once a
# second) recorded; tests/app/Replays_test.cpp replays them all and compares.
#
#   scripts/record_replays.sh [path/to/sugarline]     (default: build/app/sugarline)
#
# Re-record after any change to game logic, content or timing that alters play,
# and review `git diff tests/replays/OUTCOMES.md` before committing: one line per
# run says how it ended, so a change of play shows as a changed line.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/app/sugarline}"
out="$root/tests/replays"
if [[ ! -x "$game" ]]; then
  echo "record_replays: no game at '$game' (build it first, or pass its path)" >&2
  exit 1
fi

# name | options. Levels are 0-based indices into content/levels/levels.json (30 levels).
# Runs stop after --seconds of frame time, or when --levels N levels are completed
# (the full-skill runs play their level to the end). All but the splash_ run skip the splash.
RUNS=(
  "l00_seed1_full|--level 0 --seed 1 --bot-skill 1 --seconds 60"
  "l01_seed2_casual|--level 1 --seed 2 --bot-skill 0.5 --seconds 40"
  "l03_seed3_clumsy_noads|--level 3 --seed 3 --bot-skill 0.2 --ads never --seconds 40"
  "l04_seed4_full|--level 4 --seed 4 --bot-skill 1 --levels 1 --seconds 90"
  "l06_seed5_casual|--level 6 --seed 5 --bot-skill 0.6 --seconds 40"
  "l08_seed6_full_noads|--level 8 --seed 6 --bot-skill 1 --ads never --levels 1 --seconds 90"
  "l09_seed7_clumsy|--level 9 --seed 7 --bot-skill 0.3 --seconds 40"
  "l11_seed8_full|--level 11 --seed 8 --bot-skill 0.9 --seconds 40"
  "l13_seed9_casual_flaky|--level 13 --seed 9 --bot-skill 0.5 --ads flaky --seconds 40"
  "l14_seed10_full|--level 14 --seed 10 --bot-skill 1 --levels 1 --seconds 90"
  "l16_seed11_clumsy_noads|--level 16 --seed 11 --bot-skill 0.2 --ads never --seconds 40"
  "l18_seed12_full|--level 18 --seed 12 --bot-skill 1 --levels 1 --seconds 90"
  "l19_seed13_casual|--level 19 --seed 13 --bot-skill 0.5 --seconds 40"
  "l21_seed14_full_noads|--level 21 --seed 14 --bot-skill 1 --ads never --levels 1 --seconds 90"
  "l23_seed15_clumsy|--level 23 --seed 15 --bot-skill 0.3 --seconds 40"
  "l26_seed16_full|--level 26 --seed 16 --bot-skill 0.8 --levels 1 --seconds 90"
  "l29_seed17_casual|--level 29 --seed 17 --bot-skill 0.5 --seconds 40"
  "l02_seed18_two_levels|--level 2 --seed 18 --bot-skill 1 --levels 2"
  "l24_seed19_two_levels_noads|--level 24 --seed 19 --bot-skill 1 --ads never --levels 2"
  "splash_seed20_two_levels|--seed 20 --bot-skill 0.7 --levels 2"
)

mkdir -p "$out"
rm -f "$out"/*.txt
outcomes="$out/OUTCOMES.md"
{
  echo "# Golden runs: how each recorded run ended"
  echo
  echo "Written by scripts/record_replays.sh; review its diff when re-recording."
  echo
  echo "| run | options | state at the end | coins | levels ended (numbered as on screen) | seconds | size |"
  echo "|---|---|---|---|---|---|---|"
} >"$outcomes"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for run in "${RUNS[@]}"; do
  name="${run%%|*}"
  read -r -a args <<<"${run#*|}"
  splash=(--skip-splash)
  [[ "$name" == splash_* ]] && splash=()  # starts at the splash (terms, consent) as the shipped game does
  data="$scratch/$name"
  mkdir -p "$data"
  "$game" --headless --autoplay --quiet "${splash[@]}" --data-dir "$data" --content "$root/content" \
    --record "$out/$name.txt" --report "$scratch/$name.json" "${args[@]}"
  python3 - "$scratch/$name.json" "$name" "$out/$name.txt" "${run#*|}" <<'PY' | tee -a "$outcomes"
import json, os, sys
report_file, name, recording, options = sys.argv[1:5]
report = json.load(open(report_file))
ended = ", ".join(f"{l['level']} {l['state']}" for l in report.get("levels", [])) or "none"
size = os.path.getsize(recording)
print(f"| {name} | `{options}` | {report['state']} | {report['coins']} | {ended} | {report['seconds']:.1f} | {size // 1024} KB |")
PY
done
du -sh "$out"
