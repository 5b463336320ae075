#!/bin/sh
# Runs the save-reader fuzzer for a bounded time on seeds from our writer and from .NET's BinaryFormatter.
# usage: run_fuzz.sh FUZZER WORK_DIR SECONDS INTEROP_CHECK [MONO INTEROP_EXE]
set -eu
fuzzer=$1 work=$2 seconds=$3 check=$4
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
"$check" write "$work/seeds"
if [ $# -ge 6 ]; then
  "$5" "$6" write "$work/seeds"
fi
rm -f "$work"/seeds/*.expect
echo "fuzzing the save reader for ${seconds}s from $(ls "$work/seeds" | wc -l) seeds"
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -print_final_stats=1 corpus seeds
