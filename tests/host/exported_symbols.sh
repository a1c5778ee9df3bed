#!/usr/bin/env bash
# libpelindra.so shows JNI_OnLoad, exactly the natives javac declares for the Java classes, and
# exactly the functions NativeEntry.h exports; nothing else. Prints the count it found.
# Usage: exported_symbols.sh LIBRARY NATIVE_ENTRY_H JAVAH_HEADER...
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
} | sort > "$work/jni-expected"
grep -vE '^_Z' "$work/exported" > "$work/jni-exported" || true

# The C++ entry points by name, demangled: pelindra::NAME(...).
sed -nE 's/^PELINDRA_EXPORT [^(]* ([A-Za-z0-9_]+)\(.*/pelindra::\1/p' "$entry" | sort > "$work/cxx-expected"
grep -E '^_Z' "$work/exported" | c++filt | sed -E 's/\[abi:cxx11\]//; s/\(.*//' | sort > "$work/cxx-exported"

status=0
if ! diff -u "$work/jni-expected" "$work/jni-exported"; then
  echo "FAILED: the C names differ from JNI_OnLoad and the declared natives (- missing, + extra)"
  status=1
fi
if ! diff -u "$work/cxx-expected" "$work/cxx-exported"; then
  echo "FAILED: the C++ names differ from NativeEntry.h's exports (- missing, + extra)"
  status=1
fi
[ -s "$work/cxx-expected" ] && [ "$(wc -l < "$work/jni-expected")" -gt 1 ] || {
  echo "FAILED: nothing expected was read from the headers"
  status=1
}
exit $status
