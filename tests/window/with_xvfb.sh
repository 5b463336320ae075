#!/usr/bin/env bash
# Runs a program on a virtual screen of its own, the size of a phone's. Xvfb picks a free display number
# itself (-displayfd), so test runs side by side never race for one; -noreset keeps it accepting clients when
# one window closes before the next opens.
set -euo pipefail
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 600); do
  [ -s "$display_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "with_xvfb.sh: Xvfb gave no display in 30 s" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY
"$@"
