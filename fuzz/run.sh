#!/usr/bin/env bash
# Builds every fuzz target (clang-16, ASan + UBSan + libFuzzer) in build-fuzz/
# and runs them all at once, each for the given number of seconds (default
# 60), starting from its seed corpus (and its <target>.dict, if any). Fails if any target finds a crash; the
# input that caused it is kept in build-fuzz/artifacts/<target>/.
#   bash fuzz/run.sh [seconds]     (JOBS sets the build's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(fst glosses_bin multi_bin layout_toml input_decoder fst_walks dataset session)

bash tools/setup.sh
dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLMOOR_FUZZ=ON -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for t in "${targets[@]}"; do
  # New inputs go to a corpus under the build directory; the seeds in the
  # source tree are only read.
  mkdir -p "$dir/corpus/$t" "$dir/artifacts/$t"
  extra=()
  if [ -f "fuzz/$t/$t.dict" ]; then extra+=(-dict="fuzz/$t/$t.dict"); fi
  "$dir/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t/" "${extra[@]}" \
    "$dir/corpus/$t" "fuzz/$t/corpus" >"$dir/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=$((failed + 1)); fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz-$t.log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/fuzz-$t.log")
  cov=$(grep -o 'cov: [0-9]*' "$dir/fuzz-$t.log" | tail -1 || true)
  printf '%-14s %-6s %s runs, %s execs/s, %s\n' "$t" "$status" "${runs:-?}" "${speed:-?}" "${cov:-cov: ?}"
  if [ "$status" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$dir/fuzz-$t.log" | head -20 || true
  fi
done
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
