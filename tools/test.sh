#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, builds the benchmarks,
# then runs every test inside a network namespace that has only loopback: the render tests
# (label "gl") on one virtual display, the rest on the offscreen platform. The render tests run
# without leak checks: Mesa unloads its driver before the check, leaving frames no suppression
# can name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
jobs=${JZ_JOBS:-$(nproc)}
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DJZ_SANITIZE=ON -DJZ_FUZZ=ON
cmake --build "$root/build-test" -j "$jobs"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ -DJZ_TESTS=OFF -DJZ_BENCH=ON
cmake --build "$root/build-bench" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
ctest_run="ctest --test-dir '$root/build-test' -j $jobs --output-on-failure --timeout 600"
exec unshare -n -- sh -c "ip link set lo up && { $ctest_run -LE gl; plain=\$?; \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 bash '$root/tools/with_xvfb.sh' $ctest_run -L gl; gl=\$?; [ \$plain -eq 0 ] && [ \$gl -eq 0 ]; }"
