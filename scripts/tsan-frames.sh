#!/bin/sh
# Builds the parent and child document load tests and the thread primitives' tests under
# ThreadSanitizer in a build folder of their own and runs them. Any sanitizer report, like any
# failed test, fails the run; the last line gives the count of reports.
# Usage: scripts/tsan-frames.sh [build-dir] (default build-tsan). A first build compiles everything
# the tests link (about three quarters of an hour at two jobs); a run takes a few minutes.
# GCC 12's runtime: Debian 12's clang 14 cannot compile its C++ library's ranges, and clang 16's
# runtime stops in its clone interceptor wherever QProcess starts a child. Qt 6.4's QProcess starts
# children sharing this process's memory until their exec; the child's calls then blind the
# runtime to every lock the starting thread takes, so the page server is started by posix_spawn.
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build-tsan}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$dir" -j 2 --target corvalune_engine_frames_tests corvalune_platform_base_tests

log="$dir/tsan-frames.log"
# Qt is not instrumented: what its own code does to memory (allocations it makes on one thread and
# frees on another, ordered by locks inside Qt) is not checked, and the suppressions name only its
# frames and the system's.
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 ignore_noninstrumented_modules=1 \
suppressions=$PWD/scripts/tsan-frames.supp"
failed=0
"$dir/tests/platform/base/corvalune_platform_base_tests" \
    --gtest_filter='TimedMutexTest.*:RecursiveTimedMutexTest.*:SharedTimedMutexTest.*:ThreadMessageQueueTest.*:*PeekMessageTest.*:*EventTest.*:EventWaitTest.*:ThreadTest.*:*WorkerWaitForGuiTest.*:MessagesTest.*:*PostMessageTest.*' \
    >"$log" 2>&1 || failed=1
"$dir/tests/engine/document/corvalune_engine_frames_tests" >>"$log" 2>&1 || failed=1
reports=$(grep -c '^WARNING: ThreadSanitizer:' "$log" || true)
grep -E '^(WARNING: ThreadSanitizer:|SUMMARY: ThreadSanitizer:|\[  FAILED  \]|\[  PASSED  \])' "$log" || true
echo "ThreadSanitizer reports: $reports (log: $log)"
[ "$reports" -eq 0 ] && [ "$failed" -eq 0 ]
