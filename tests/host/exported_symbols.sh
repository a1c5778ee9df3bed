#!/usr/bin/env bash
# libpelindra.so shows JNI_OnLoad, exactly the natives javac declares for the Java classes, and
# exactly the C functions pelindra.h declares; nothing else, and no C++ name at all. Prints the
# count it found.
# Usage: exported_symbols.sh LIBRARY PELINDRA_H JAVAH_HEADER...
set -euo pipefail
library=$1 entry=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

nm -D --defined-only "$library" | awk '{print $3}' | sort > "$work/exported"
echo "$(wc -l < "$work/exported") exported symbols"

{
  echo JNI_OnLoad
  cat "$@" | sed -nE 's/^JNIEXPORT .* JNICALL (Java_[A-Za-z0-9_]+).*/\1/p'
  # The entry points by name: PELINDRA_API TYPE pelindra_NAME(...).
  sed -nE 's/^PELINDRA_API [^(]*[ *](pelindra_[a-z0-9_]+)\(.*/\1/p' "$entry"
} | sort > "$work/expected"

status=0
if ! diff -u "$work/expected" "$work/exported"; then
  echo "FAILED: the exports differ from JNI_OnLoad, the declared natives and pelindra.h (- missing, + extra)"
  status=1
fi
[ "$(grep -c '^pelindra_' "$work/expected")" -gt 1 ] && [ "$(grep -c '^Java_' "$work/expected")" -gt 1 ] || {
  echo "FAILED: nothing expected was read from the headers"
  status=1
}
exit $status
