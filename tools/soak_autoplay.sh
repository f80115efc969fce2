#!/usr/bin/env bash
# Runs the mahjong autoplay demonstration many times and catches a run that neither takes its
# picture nor quits in time: the watchdog saves the stacks of all its threads (gdb in batch mode)
# and the app's log, then ends that run.
#
#   bash tools/soak_autoplay.sh [runs] [seconds per run] [app binary] [runs at once]
#   SOAK_ENV="QT_MEDIA_BACKEND=ffmpeg" bash tools/soak_autoplay.sh 50   # extra environment for the app
#
# Results go to build/soak/ (one folder per overrun: stacks.txt, app.log); the summary is printed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-500}
limit=${2:-70}
app=${3:-$root/build/src/jorvizet}
jobs=${4:-1}
out=$root/build/soak
[ -x "$app" ] || { echo "no app at $app (build the jorvizet target first)" >&2; exit 2; }
command -v gdb >/dev/null || { echo "gdb is needed for the stacks (apt-get install gdb)" >&2; exit 2; }
rm -rf "$out/results"
mkdir -p "$out/results"

# One run with its own log and picture; its outcome is left in results/<run>.
soak_run() {
  local i=$1
  local work=$out/work-$i
  local log=$work/run.log
  local shot=$work/shot.png
  mkdir -p "$work"
  # Each run keeps its saved data to itself, so runs at once never share a file.
  # shellcheck disable=SC2086
  env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" ${SOAK_ENV:-} unshare -n -- sh -c "ip link set lo up && exec '$app' \
      --page=mahjong --fast --autoplay --return_after_over --shot='$shot'" >"$log" 2>&1 &
  # env, unshare and the shell each exec the next, so the app keeps the runner's id.
  local pid=$!
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$limit" ]; do
    sleep 1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    local dir=$out/overrun-$i
    mkdir -p "$dir"
    gdb -batch -p "$pid" -ex "set pagination off" -ex "thread apply all bt" >"$dir/stacks.txt" 2>&1
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cp "$log" "$dir/app.log"
    echo "run $i overran ${limit}s: $dir"
    echo overran >"$out/results/$i"
  else
    wait "$pid"
    local rc=$?
    if [ "$rc" -eq 0 ] && [ -s "$shot" ]; then echo ok >"$out/results/$i"; else
      cp "$log" "$out/failed-$i.log"
      echo "run $i ended with $rc (picture: $([ -s "$shot" ] && echo yes || echo no)): $out/failed-$i.log"
      echo failed >"$out/results/$i"
    fi
  fi
  rm -rf "$work"
}

for ((i = 1; i <= runs; i++)); do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  soak_run "$i" &
done
wait

count() { grep -lx "$1" "$out"/results/* 2>/dev/null | wc -l; }
ok=$(count ok)
overran=$(count overran)
failed=$(count failed)
echo "runs $runs: finished $ok, overran $overran, failed $failed"
[ "$overran" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$ok" -eq "$runs" ]
