#!/usr/bin/env bash
# Fuzzes the HTML parser (see run-fuzzer.sh).
#   fuzz/run-parser-fuzzer.sh 600
#   fuzz/run-parser-fuzzer.sh 0 build-fuzz/crash-1234
exec "$(dirname "$0")/run-fuzzer.sh" parser_fuzzer parser 65536 "$@"
