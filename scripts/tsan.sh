#!/usr/bin/env bash
# Builds the thread-checked test programs (GCC's ThreadSanitizer) and runs each of them several
# times; prints every race report whose stack reaches the project's own code. Exit status 1 when
# there is one. Reports inside Qt, GLib and the other system libraries are suppressed by library
# (scripts/tsan.supp): they are not built with the checker, so it cannot see their locks.
#   scripts/tsan.sh [runs]        (default 3; BUILD_DIR=build-tsan JOBS=N)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${BUILD_DIR:-build-tsan}
jobs=${JOBS:-$(nproc)}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

programs=(
    tests/broker/corvalune_broker_tests
    tests/storage/corvalune_storage_tests
    tests/storage/messages/corvalune_storage_messages_tests
    tests/mail/workers/corvalune_mail_workers_tests
    tests/news/corvalune_news_tests
    tests/feeds/corvalune_feeds_tests
    tests/irc/corvalune_irc_tests
    tests/ftp/corvalune_ftp_tests
    tests/ftp/telnet/corvalune_telnet_tests
    tests/engine/document/corvalune_engine_document_tests
    tests/engine/document/corvalune_engine_frames_tests
)

bash scripts/install-deps.sh
[[ -f $build/build.ninja ]] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DCORVALUNE_PCH=OFF
cmake --build "$build" -j "$jobs" --target "${programs[@]##*/}"

logs=$build/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
# The checker's own address space needs a fixed layout; newer kernels randomise too much for it.
setarch=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch=(setarch "$(uname -m)" -R)
fi
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp history_size=4 second_deadlock_stack=1 log_path=$PWD/$logs/report"
export QT_QPA_PLATFORM=offscreen
for ((run = 1; run <= runs; run++)); do
    for program in "${programs[@]}"; do
        echo "== run $run: $program"
        # A test that fails under the checker's slowness is not a race; the reports are what count.
        "${setarch[@]}" "$build/$program" --gtest_brief=1 > "$logs/$(basename "$program").$run.out" 2>&1 ||
            echo "   (the program ended with status $?; see $logs/$(basename "$program").$run.out)"
    done
done

# A report counts when one of its frames is in the project's sources.
found=0
for report in "$logs"/report.*; do
    [[ -e $report ]] || continue
    if grep -q "WARNING: ThreadSanitizer" "$report" && grep -qE "/(src|tests)/" "$report"; then
        found=1
        cat "$report"
    fi
done
if ((found)); then
    echo "ThreadSanitizer found races in the project's code (reports above, all in $logs)."
    exit 1
fi
echo "ThreadSanitizer: no race in the project's code in $runs runs."
