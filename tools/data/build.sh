#!/usr/bin/env bash
# Rebuilds the four data files and data/SOURCES.md from the installed Debian
# packages (dict-freedict-fin-eng, dict-freedict-eng-fin, voikko-fi,
# libvoikko). Takes a few minutes; the same packages give the same bytes.
#   bash tools/data/build.sh                 the whole data into data/
#   bash tools/data/build.sh --limit 300 --out DIR [--work DIR]
#                                            a subset of 300 headwords
set -euo pipefail
cd "$(dirname "$0")/../.."

limit=0
out=data
work=build-data
while [ $# -gt 0 ]; do
  case "$1" in
    --limit) limit="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    *) echo "usage: $0 [--limit N] [--out DIR] [--work DIR]" >&2; exit 2 ;;
  esac
done

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j 8 --target build_data
mkdir -p "$work" "$out"
/usr/bin/python3 tools/data/build.py --build-dir "$work" --limit "$limit"
build/tools/data/build_data --tables "$work" --out "$out"
/usr/bin/python3 tools/data/sources.py --build-dir "$work" --out "$out/SOURCES.md"
