#!/bin/sh
# usage: run_share.sh REPORTS SHARE PROGRAM [ARGUMENT...]
# Runs one share of a test program's tests, of the GTEST_TOTAL_SHARDS that divide them, and then shows its output as
# test_output.awk reads it, with no other share's lines among its own. The whole output stays in REPORTS/SHARE.log,
# the results in REPORTS/SHARE.xml, and what was shown in REPORTS/SHARE.shown; with passes=all in the environment the
# passed tests show what they printed too.
#
# A share whose process ended before its tests did, or failed outside them, says so, naming itself and how the process
# ended: with what status, or by which signal, as a KILL from the kernel when the memory runs out. The share fails
# then, whatever the status.
reports=$1
share=$2
shift 2
log=$reports/$share.log
GTEST_SHARD_INDEX=$share GTEST_OUTPUT="xml:$reports/$share.xml" "$@" >"$log" 2>&1
status=$?
if [ "$status" -gt 128 ] && signal=$(kill -l $((status - 128)) 2>/dev/null); then
    ended="its process was ended by signal $((status - 128)) (SIG$signal)"
else
    ended="its process ended with status $status"
fi
name="share $share of $(basename "$1")"
awk -v passes="${passes-}" -v share="$name" -v ended="$ended" -f "$(dirname "$0")/test_output.awk" "$log" \
    >"$reports/$share.shown"
if grep -Eq '^\[ ( FAILED |TIMEOUT |STOPPED ) \] ' "$reports/$share.shown"; then
    [ "$status" -ne 0 ] || status=1
elif [ "$status" -ne 0 ]; then
    echo "[  FAILED  ] $name: $ended" >>"$reports/$share.shown"
fi
flock "$reports" cat "$reports/$share.shown"
exit "$status"
