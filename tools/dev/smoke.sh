#!/usr/bin/env bash
# Starts the optimised client beside the stand-in on a virtual display, and fails unless it is still running after
# SECONDS (default 15). Usage: tools/dev/smoke.sh [SECONDS]
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
seconds=${1:-15}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

status=0
timeout --kill-after=10 "$seconds" xvfb-run -a -s "-screen 0 1280x720x24" "$root/run" --data-dir "$folder" \
    >"$folder/output.txt" 2>&1 || status=$?
if ((status != 124)); then
    cat "$folder/output.txt" >&2
    echo "The client ended after less than $seconds s, with status $status." >&2
    exit 1
fi
echo "The client ran for $seconds s on a virtual display."
