#!/usr/bin/env bash
# Builds the thread-checked test programs (clang 16's ThreadSanitizer) and runs each of them several
# times; prints every race report whose stack reaches the project's own code and every stop of the
# checker itself. Exit status 1 when there is one. Reports inside Qt, GLib and the other system
# libraries are suppressed by library (scripts/tsan.supp): they are not built with the checker, so
# it cannot see their locks.
#   scripts/tsan.sh [runs]        (default 3; TSAN_BUILD_DIR=build-tsan JOBS=N)
# The build folder has a name of its own: make passes BUILD_DIR on, and the normal build must not be
# set up again as a checker build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${TSAN_BUILD_DIR:-build-tsan}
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
# Memory caps that the checker's own overhead (shadow memory, kept histories) pushes over: they
# pass in the normal build and say nothing about races, so they are reported apart.
over_the_cap=(
    IMAPThreadTest.AFetchOfManyHugeMessagesStoresThemAllWithinAMemoryCap
    IRCFloodTest.AReplyWithoutItsEndKeepsTheClientUnderTheCap
)

bash scripts/install-deps.sh thread-checker
compiler=$(command -v clang++-16)
cache=$build/CMakeCache.txt
fresh=()
if [[ -f $cache ]]; then
    if ! grep -qE '^(SANITIZE:STRING=thread|CMAKE_CXX_FLAGS:STRING=.*-fsanitize=thread)' "$cache"; then
        echo "$build is not a thread-checker build folder; set TSAN_BUILD_DIR to another one." >&2
        exit 2
    fi
    # A checker folder made with GCC (as this script and scripts/tsan-frames.sh once did).
    [[ $(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache") == "$compiler" ]] || fresh=(--fresh)
fi
if [[ ! -f $build/build.ninja || ${#fresh[@]} -gt 0 ]]; then
    cmake "${fresh[@]}" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread \
        -DCORVALUNE_PCH=OFF -DCMAKE_C_COMPILER="$(command -v clang-16)" -DCMAKE_CXX_COMPILER="$compiler"
fi
cmake --build "$build" -j "$jobs" --target "${programs[@]##*/}"

logs=$build/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
# The checker's own address space needs a fixed layout; newer kernels randomise too much for it.
setarch=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch=(setarch "$(uname -m)" -R)
fi
# Reports are told apart by their files and lines, which the symbolizer gives.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
if [[ -z $symbolizer ]]; then
    echo "No llvm-symbolizer: the reports could not be told apart by their files." >&2
    exit 2
fi
export QT_QPA_PLATFORM=offscreen

# A report counts when one of its frames is in the project's sources.
project_reports() {
    local count=0 report
    for report in "$@"; do
        [[ -e $report ]] || continue
        count=$((count + $(awk '/^WARNING: ThreadSanitizer/ { if (inside && mine) n++; inside = 1; mine = 0 }
            inside && /\/(src|tests)\// { mine = 1 }
            /^SUMMARY: ThreadSanitizer/ { if (inside && mine) n++; inside = 0 }
            END { if (inside && mine) n++; print n + 0 }' "$report")))
    done
    echo "$count"
}
# The checker's own stops: its internal checks and its fatal errors.
checker_stops() {
    cat "$@" 2>/dev/null | grep -cE 'ThreadSanitizer: CHECK failed|FATAL: ThreadSanitizer|ThreadSanitizer:DEADLYSIGNAL' || true
}
# The reports suppressed by library: the checker lists each suppression's count as it ends.
suppressed() {
    cat "$@" 2>/dev/null | awk '/ThreadSanitizer: Matched [0-9]+ suppressions/ { listed = 1; next }
        listed && /^[0-9]+ [a-z_]+:/ { sum += $1; next } { listed = 0 } END { print sum + 0 }'
}

total_reports=0
total_stops=0
for ((run = 1; run <= runs; run++)); do
    echo "== run $run"
    for program in "${programs[@]}"; do
        name=$(basename "$program")
        out=$logs/$name.$run.out
        mkdir -p "$logs/$name.$run"
        status=0
        TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp history_size=4 second_deadlock_stack=1 \
print_suppressions=1 external_symbolizer_path=$symbolizer log_path=$PWD/$logs/$name.$run/report" \
            "${setarch[@]}" "$build/$program" --gtest_brief=1 > "$out" 2>&1 || status=$?
        files=("$logs/$name.$run"/report.* "$out")
        reports=$(project_reports "${files[@]}")
        stops=$(checker_stops "${files[@]}")
        tests=$(grep -oE '^\[==========\] [0-9]+ tests? from' "$out" | tail -1 | grep -oE '[0-9]+' || echo 0)
        failed=$(grep -E '^\[  FAILED  \] [A-Za-z0-9_/.]+(, | \(|$)' "$out" | awk '{print $4}' | sort -u | tr -d ',' || true)
        capped=""
        others=""
        for test in $failed; do
            if [[ " ${over_the_cap[*]} " == *" $test "* ]]; then
                capped+=" $test"
            else
                others+=" $test"
            fi
        done
        printf '   %-40s %5s tests, %s races in our code, %s checker stops, %s suppressed, status %s\n' \
            "$name" "$tests" "$reports" "$stops" "$(suppressed "${files[@]}")" "$status"
        [[ -z $capped ]] || echo "      over a memory cap under the checker (not a race):$capped"
        [[ -z $others ]] || echo "      failed:$others (see $out)"
        total_reports=$((total_reports + reports))
        total_stops=$((total_stops + stops))
    done
done

if ((total_reports > 0)); then
    for report in "$logs"/*/report.*; do
        [[ $(project_reports "$report") -gt 0 ]] && cat "$report"
    done
fi
if ((total_reports + total_stops > 0)); then
    echo "ThreadSanitizer: $total_reports races in the project's code and $total_stops checker stops in $runs runs (all in $logs)."
    exit 1
fi
echo "ThreadSanitizer: no race in the project's code and no checker stop in $runs runs."
