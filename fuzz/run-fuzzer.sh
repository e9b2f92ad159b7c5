#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/, then fuzzes it for the given number of seconds (default 600) from its committed
# corpus. New inputs go to build-fuzz/<name>-corpus, findings to build-fuzz/ (crash-*, leak-*).
# Any other arguments go to libFuzzer, e.g. a file to replay. FUZZ_JOBS limits the build's jobs.
#   fuzz/run-fuzzer.sh <target> <corpus folder under fuzz/corpus> <max input length> [seconds] [args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
corpus=$2
max_len=$3
shift 3
seconds=${1:-600}
shift || true
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVALUNE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-I$root/fuzz/compat -Wno-unknown-warning-option -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target "$target" -j "${FUZZ_JOBS:-$(nproc)}"
mkdir -p "$build/$corpus-corpus"
cd "$build"
if (($# > 0)); then
    exec "./fuzz/$target" "$@"
fi
exec "./fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    "$corpus-corpus" "$root/fuzz/corpus/$corpus"
