#!/bin/sh
# Writes what kolvari-dat makes of every race file in a folder: standard
# output, standard error and exit status, and the report file of -o. Take one
# snapshot before a change to the analysis and one after, then compare them:
#   tools/snapshot_reports.sh KOLVARI_DAT RACE_FOLDER OUT_FOLDER
#   diff -r BEFORE AFTER
set -eu
if [ $# -ne 3 ]; then
    echo "usage: $0 KOLVARI_DAT RACE_FOLDER OUT_FOLDER" >&2
    exit 2
fi
tool=$1
races=$2
out=$3
mkdir -p "$out"
export LC_ALL=C
for race in "$races"/*.dat; do
    name=$(basename "$race" .dat)
    status=0
    "$tool" "$race" >"$out/$name.stdout" 2>"$out/$name.stderr" || status=$?
    echo "$status" >"$out/$name.status"
    "$tool" -o "$out/$name.report" "$race" >/dev/null 2>&1 || true
done
