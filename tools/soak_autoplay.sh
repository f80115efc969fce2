#!/usr/bin/env bash
# Runs the mahjong autoplay demonstration many times and catches a run that neither takes its
# picture nor quits in time: the watchdog saves the stacks of all its threads (gdb in batch mode)
# and the app's log, then ends that run.
#
#   bash tools/soak_autoplay.sh [runs] [seconds per run] [app binary]
#   SOAK_ENV="QT_MEDIA_BACKEND=gstreamer" bash tools/soak_autoplay.sh 50   # extra environment for the app
#
# Results go to build/soak/ (one folder per overrun: stacks.txt, app.log); the summary is printed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-500}
limit=${2:-70}
app=${3:-$root/build/src/jorvizet}
out=$root/build/soak
mkdir -p "$out"
[ -x "$app" ] || { echo "no app at $app (build the jorvizet target first)" >&2; exit 2; }
command -v gdb >/dev/null || { echo "gdb is needed for the stacks (apt-get install gdb)" >&2; exit 2; }

ok=0
overran=0
failed=0
for ((i = 1; i <= runs; i++)); do
  log=$out/run.log
  shot=$out/shot.png
  rm -f "$shot"
  # shellcheck disable=SC2086
  env QT_QPA_PLATFORM=offscreen ${SOAK_ENV:-} unshare -n -- sh -c "ip link set lo up && exec '$app' \
      --page=mahjong --fast --autoplay --return_after_over --shot='$shot'" >"$log" 2>&1 &
  runner=$!
  waited=0
  while kill -0 "$runner" 2>/dev/null && [ "$waited" -lt "$limit" ]; do
    sleep 1
    waited=$((waited + 1))
  done
  if kill -0 "$runner" 2>/dev/null; then
    overran=$((overran + 1))
    dir=$out/overrun-$i
    mkdir -p "$dir"
    # env, unshare and the shell each exec the next, so the app keeps the runner's id.
    pid=$runner
    if [ -n "$pid" ]; then
      gdb -batch -p "$pid" -ex "set pagination off" -ex "thread apply all bt" >"$dir/stacks.txt" 2>&1
      kill -KILL "$pid" 2>/dev/null
    fi
    kill -KILL "$runner" 2>/dev/null
    wait "$runner" 2>/dev/null
    cp "$log" "$dir/app.log"
    echo "run $i overran ${limit}s: $dir"
  else
    wait "$runner"
    rc=$?
    if [ "$rc" -eq 0 ] && [ -s "$shot" ]; then ok=$((ok + 1)); else
      failed=$((failed + 1))
      cp "$log" "$out/failed-$i.log"
      echo "run $i ended with $rc (picture: $([ -s "$shot" ] && echo yes || echo no)): $out/failed-$i.log"
    fi
  fi
done
echo "runs $runs: finished $ok, overran $overran, failed $failed"
[ "$overran" -eq 0 ] && [ "$failed" -eq 0 ]
