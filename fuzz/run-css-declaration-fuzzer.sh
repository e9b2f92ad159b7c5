#!/usr/bin/env bash
# Fuzzes the CSS declaration reader (see run-fuzzer.sh).
#   fuzz/run-css-declaration-fuzzer.sh 600
#   fuzz/run-css-declaration-fuzzer.sh 0 build-fuzz/crash-1234
exec "$(dirname "$0")/run-fuzzer.sh" css_declaration_fuzzer css-declarations 4096 "$@"
