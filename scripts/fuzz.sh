#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for the given number of seconds
# (default 60) each, one core a target under nice, VELMORA_JOBS of them at once (one per core by
# default; the build takes as many jobs). The corpus grows in
# build-fuzz/corpus/<target>; crashes, hangs, leaks and sanitizer reports are kept in
# build-fuzz/findings/<target>/, each log in build-fuzz/logs/<target>.log. A finding, once
# mended, belongs in fuzz/regressions/<target>/, which every test run replays. Where
# fuzz/<target>.dict exists it gives the fuzzer the words of the format.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
source "$root/scripts/jobs.sh"

bash "$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF > /dev/null
nice cmake --build "$build" -j"$velmora_jobs"

# First inputs: the sample data the build just wrote, and a few profiles and player lists.
rm -rf "$build/seeds"
"$build/fuzz/make_fuzz_seeds" "$build/sample" "$build/seeds"

mkdir -p "$build/logs"
rm -f "$build"/logs/*.status
names=()
for target in "$build"/fuzz/fuzz_*; do
  [[ -x $target && -f $target ]] || continue
  # No more targets at once than the jobs allowed.
  while (($(jobs -rp | wc -l) >= velmora_jobs)); do
    wait -n || true
  done
  name=$(basename "$target")
  name=${name#fuzz_}
  mkdir -p "$build/corpus/$name" "$build/findings/$name" "$build/seeds/$name"
  inputs=("$build/corpus/$name" "$build/seeds/$name")
  [[ -d $root/fuzz/regressions/$name ]] && inputs+=("$root/fuzz/regressions/$name")
  options=()
  [[ -f $root/fuzz/$name.dict ]] && options+=(-dict="$root/fuzz/$name.dict")
  (
    cd "$build/findings/$name" || exit 1
    code=0
    nice -n 10 "$target" -fork=0 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
      "${options[@]}" "${inputs[@]}" > "$build/logs/$name.log" 2>&1 || code=$?
    echo "$code" > "$build/logs/$name.status"
  ) &
  names+=("$name")
done
wait

status=0
for name in "${names[@]}"; do
  [[ $(cat "$build/logs/$name.status" 2>/dev/null) == 0 ]] || status=1
done

printf '%-14s %12s %10s %9s\n' target executions corpus findings
for name in "${names[@]}"; do
  log=$build/logs/$name.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  found=$(find "$build/findings/$name" -type f | wc -l)
  units=$(find "$build/corpus/$name" -type f | wc -l)
  printf '%-14s %12s %10s %9s\n' "$name" "${runs:-?}" "$units" "$found"
done
exit $status
