#!/usr/bin/env bash
# Runs every fuzz target of a build for FUZZ_SECONDS each (default 30), FUZZ_JOBS
# at a time (default 1). Seeds come from the shipped files at run time: content/
# and the test fixtures are read in place (linked, never copied), and a short
# headless bot run of the built game records a preferences file and a replay.
# New inputs that reach new code are kept in <build>/fuzz/corpus/<target> for the
# next run; a crashing input is written to <build>/fuzz/artifacts/.
#
#   bash fuzz/run.sh build-fuzz            # what `make fuzz` runs
#   FUZZ_SECONDS=3600 FUZZ_JOBS=4 bash fuzz/run.sh build-fuzz
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
jobs="${FUZZ_JOBS:-1}"
bin="$build/fuzz"
work="$build/fuzz"
game="$build/app/sugarline"

for t in content_loader material_library preferences remote_config remote_difficulty replay_file; do
  [ -x "$bin/fuzz_$t" ] || { echo "fuzz: $bin/fuzz_$t is not built (make fuzz builds it)"; exit 1; }
done

# --- Seeds ---
seeds="$work/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{materials,recorded,remote_config,remote_difficulty} "$work/artifacts" "$work/logs"
ln -s "$root/content/materials.json" "$seeds/materials/materials.json"
# A bot run writes a real preferences file and records its input.
if ! "$game" --headless --autoplay --quiet --seconds 3 --data-dir "$seeds/recorded" \
    --record "$seeds/recorded/replay.txt" --remote LvlDif=3579 >"$work/logs/seed-run.log" 2>&1; then
  echo "fuzz: the seeding run of $game failed (see $work/logs/seed-run.log)"
  exit 1
fi
mkdir -p "$seeds/preferences" "$seeds/replay"
mv "$seeds/recorded/prefs.sqlite" "$seeds/preferences/"
mv "$seeds/recorded/replay.txt" "$seeds/replay/"
printf '{"LvlDif": "3579"}' >"$seeds/remote_config/difficulty.json"
printf '{"LvlDif": "0123456789", "Interstitial": 30, "Rated": true}' >"$seeds/remote_config/mixed.json"
for s in 3579 0123456789 9x 5; do printf '%s' "$s" >"$seeds/remote_difficulty/$s"; done

seedsFor() {
  case "$1" in
    content_loader) echo "$root/content $root/tests/fixtures/content" ;;
    material_library) echo "$seeds/materials" ;;
    preferences) echo "$seeds/preferences" ;;
    remote_config) echo "$seeds/remote_config" ;;
    remote_difficulty) echo "$seeds/remote_difficulty" ;;
    replay_file) echo "$seeds/replay" ;;
  esac
}

# --- Runs ---
runOne() {
  local t="$1" corpus="$work/corpus/$1" log="$work/logs/$1.log"
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  "$bin/fuzz_$t" "$corpus" $(seedsFor "$t") -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" >"$log" 2>&1
  local rc=$?
  local execs cov
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ $rc -eq 0 ]; then
    echo "fuzz: $t: ok, ${execs:-?} inputs in ${seconds}s, ${cov:-cov: ?}"
  else
    echo "fuzz: $t: FAILED (status $rc), see $log; the input is in $work/artifacts/"
    grep -m 5 -E 'ERROR|runtime error|broken promise|SUMMARY' "$log" | sed 's/^/  /'
  fi
  return $rc
}

failed=0
pids=()
names=()
for t in content_loader material_library preferences remote_config remote_difficulty replay_file; do
  runOne "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
