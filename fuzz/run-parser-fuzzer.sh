#!/usr/bin/env bash
# Builds the parser's fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes it for the given number of seconds
# (default 600) from the committed corpus. New inputs go to build-fuzz/parser-corpus, findings to
# build-fuzz/ (crash-*, leak-*). Any other arguments go to libFuzzer, e.g. a file to replay.
#   fuzz/run-parser-fuzzer.sh 600
#   fuzz/run-parser-fuzzer.sh 0 build-fuzz/crash-1234
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVALUNE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-I$root/fuzz/compat -Wno-unknown-warning-option -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target parser_fuzzer
mkdir -p "$build/parser-corpus"
cd "$build"
if (($# > 0)); then
    exec ./fuzz/parser_fuzzer "$@"
fi
exec ./fuzz/parser_fuzzer -max_total_time="$seconds" -max_len=65536 -timeout=20 \
    parser-corpus "$root/fuzz/corpus/parser"
