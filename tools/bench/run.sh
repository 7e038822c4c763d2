#!/usr/bin/env bash
# The program benchmark: builds the full-scale synthetic dataset and the
# program on it (Release, in build-bench/), then prints start-up time and peak
# memory, beside a floor (a program that only maps the data, decompresses
# the body and walks every headword), keystroke latencies and the idle
# figures, each over several runs.
#   bash tools/bench/run.sh [--runs N] [--sessions N] [--idle SECONDS]
# SYNTH_SEED picks another dataset; JOBS the build's parallel jobs (8).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
dir=$root/build-bench
data=$dir/data
seed=${SYNTH_SEED:-0x5eed}
jobs=${JOBS:-8}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMOOR_BENCHMARKS=OFF \
  -DQUILLMOOR_DATA_DIR="$data" >/dev/null
cmake --build "$dir" -j "$jobs" --target synth_data pty_driver startup_floor

# The data are made again when the generator or the seed changed.
stamp=$data/.made-with
if [ ! -f "$stamp" ] || [ "$dir/tools/synth_data" -nt "$stamp" ] || [ "$(cat "$stamp")" != "$seed" ]; then
  "$dir/tools/synth_data" "$data" --seed "$seed"
  echo "$seed" >"$stamp"
fi
# Configured again now that the data files exist: the program target needs them.
cmake -S . -B "$dir" >/dev/null
cmake --build "$dir" -j "$jobs" --target quillmoor

echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$dir/tools/pty_driver" "$dir/app/quillmoor" "$data" --floor "$dir/tools/startup_floor" "$@"
echo "targets: first frame < 30 ms, peak RSS < 48 MiB, keystroke median < 1 ms and p99 < 5 ms, idle 0 bytes"
