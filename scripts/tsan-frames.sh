#!/bin/sh
# Builds the parent and child document load tests alone under ThreadSanitizer and runs them; any
# report fails the run. Usage: scripts/tsan-frames.sh [build-dir] (default build-tsan). A first
# build compiles everything the tests link (about half an hour at two jobs); a run takes a minute.
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build-tsan}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$dir" -j 2 --target corvalune_engine_frames_tests
QT_QPA_PLATFORM=offscreen \
    TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-frames.supp" \
    "$dir/tests/engine/document/corvalune_engine_frames_tests"
