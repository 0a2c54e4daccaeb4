#!/usr/bin/env bash
# Builds the fuzz targets (clang) and runs each for SECONDS (default 60)
# from the committed corpus, both at once; fails on any finding (crash,
# sanitizer report, leak, timeout, foreign exception).  FUZZ_BUILD names
# the build directory (default build-fuzz).  New inputs and
# findings go to a scratch directory, never into the committed corpus.
set -euo pipefail
secs=${1:-60}
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# target corpus dictionary max_len
targets=("compile_fuzz compile pascal.dict 8192" "cmdline_fuzz cmdline cmdline.dict 512"
  "machine_fuzz machine machine.dict 20000")
pids=()
for t in "${targets[@]}"; do
  read -r name corpus dict maxlen <<<"$t"
  mkdir -p "$scratch/$name/new" "$scratch/$name/art"
  "$build/$name" "$scratch/$name/new" "$PWD/fuzz/corpus/$corpus" \
    -dict="$PWD/fuzz/$dict" -max_len="$maxlen" -max_total_time="$secs" \
    -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$scratch/$name/art/" </dev/null >"$scratch/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  read -r name _ <<<"${targets[$i]}"
  rc=0
  wait "${pids[$i]}" || rc=$?
  found=$(ls -A "$scratch/$name/art")
  if ((rc != 0)) || [[ -n $found ]]; then
    echo "fuzz: $name found a fault (status $rc): $found"
    tail -60 "$scratch/$name.log"
    for f in "$scratch/$name/art"/*; do
      [[ -e $f ]] && { echo "--- $f"; od -c "$f" | head -20; }
    done
    status=1
  else
    echo "fuzz: $name ran ${secs}s: $(grep -h 'stat::number_of_executed_units' "$scratch/$name.log" | awk '{print $2}') inputs, no findings"
  fi
done
exit $status
