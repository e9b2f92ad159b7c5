#!/usr/bin/env bash
# Builds the CSS declaration reader's fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes it for the given number of seconds
# (default 600) from the committed corpus. New inputs go to build-fuzz/css-declaration-corpus,
# findings to build-fuzz/ (crash-*, leak-*). Any other arguments go to libFuzzer.
#   fuzz/run-css-declaration-fuzzer.sh 600
#   fuzz/run-css-declaration-fuzzer.sh 0 build-fuzz/crash-1234
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVALUNE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-I$root/fuzz/compat -Wno-unknown-warning-option -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target css_declaration_fuzzer
mkdir -p "$build/css-declaration-corpus"
cd "$build"
if (($# > 0)); then
    exec ./fuzz/css_declaration_fuzzer "$@"
fi
exec ./fuzz/css_declaration_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    css-declaration-corpus "$root/fuzz/corpus/css-declarations"
