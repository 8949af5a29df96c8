#!/usr/bin/env bash
# Samples the resident memory and the open files of every running copy of a program.
#
#   scripts/sample-memory.sh PROGRAM [SECONDS] [DETAILS]
#
# Every SECONDS (30) prints one line per process whose executable is PROGRAM (a path):
# the seconds since the start, its pid, VmRSS in MB and the number of open files; with
# DETAILS (a file) it appends there, at each sample, the open files counted by kind
# (socket, pipe, anon_inode:..., or the path) so that a growing kind stands out. Runs until
# it is ended; it only reads /proc.
set -euo pipefail
program=$(realpath "$1")
every=${2:-30}
details=${3:-}
start=$(date +%s)
echo "# seconds pid rss_mb open_files"
while :; do
  now=$(( $(date +%s) - start ))
  for exe in /proc/[0-9]*/exe; do
    target=$(readlink "$exe" 2>/dev/null) || continue
    [[ $target == "$program" ]] || continue
    dir=${exe%/exe}
    pid=${dir#/proc/}
    rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "$dir/status" 2>/dev/null) || continue
    files=$(find "$dir/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
    echo "$now $pid $rss $files"
    if [[ -n $details ]]; then
      {
        echo "## $now s pid $pid"
        for fd in "$dir"/fd/*; do readlink "$fd" 2>/dev/null || true; done |
          sed -E 's/:\[[0-9]+\]$//' | sort | uniq -c | sort -rn
      } >>"$details"
    fi
  done
  sleep "$every"
done
