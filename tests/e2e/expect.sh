#!/usr/bin/env bash
# Runs a command and checks its exit code and that its output (standard output and error
# together) matches an extended regular expression:
#   expect.sh CODE PATTERN COMMAND [ARGS...]
set -uo pipefail
code=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
actual=$?
status=0
if [ "$actual" -ne "$code" ]; then
  echo "expected exit code $code, got $actual"
  status=1
fi
if ! grep -Eq -- "$pattern" <<<"$output"; then
  echo "expected the output to match: $pattern"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "--- output of: $*"
  echo "$output"
fi
exit $status
