#!/usr/bin/env bash
# Times whole runs of a subcommand, start to exit, as a script sees them: the program is run
# RUNS times (50 by default) after one warm-up run, and the fastest, median and slowest times
# are printed. Run it on a release build; a sanitizer build starts several times slower.
# usage: bench/cli-start.sh PROGRAM [RUNS]
set -euo pipefail
program="$1"
runs="${2:-50}"
args=(loan --amount 350000 --rate 6.5% --years 30)
env -u DISPLAY -u WAYLAND_DISPLAY "$program" "${args[@]}" >/dev/null
times=()
for _ in $(seq "$runs"); do
  start=$EPOCHREALTIME
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "${args[@]}" >/dev/null
  end=$EPOCHREALTIME
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
  { t[NR] = $1 }
  END { printf "numora %s: %d runs, fastest %.1f ms, median %.1f ms, slowest %.1f ms\n",
        "loan", n, t[1], t[int((n + 1) / 2)], t[n] }'
