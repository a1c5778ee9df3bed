#!/usr/bin/env bash
# The Java of an app that follows docs/android.md, compiled as the app compiles it: the classes
# the guide writes out (its java blocks) and the files it says to copy from java/src as they
# are, against Android's classes alone (compile-only stubs of what they use, in
# java/tests/android-stubs) and with none of the JVM host's stand-ins anywhere to be found.
# Usage: guide_sources.sh JAVAC SOURCE_DIR WORK_DIR
set -euo pipefail
javac=$1 source_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work/guide" "$work/stubs" "$work/app"
python3 - "$source_dir/docs/android.md" "$source_dir/java/src/com/kelvarion/pelindra" "$work" <<'PY'
import pathlib, re, sys
guide, package, work = pathlib.Path(sys.argv[1]).read_text(), pathlib.Path(sys.argv[2]), sys.argv[3]
# "Copy `A.java` and `B.java` from `java/src/` as they are".
sentence = re.search(r"Copy ((?:`\w+\.java`(?:,| and|\s)*)+)from `java/src/` as they\s+are", guide)
if not sentence:
    sys.exit("the guide names no file to copy from java/src")
copied = re.findall(r"`(\w+\.java)`", sentence.group(1))
blocks = re.findall(r"```java\n(.*?)```", guide, re.S)
written = []
for block in blocks:
    name = re.search(r"public (?:final |abstract )*class (\w+)", block)
    if not name:
        sys.exit("a java block of the guide holds no public class:\n" + block[:200])
    pathlib.Path(work, "guide", name.group(1) + ".java").write_text(block)
    written.append(name.group(1) + ".java")
if not written:
    sys.exit("the guide writes out no class")
with open(pathlib.Path(work, "sources"), "w") as out:
    for name in copied:
        out.write(str(package / name) + "\n")
    for name in written:
        out.write(str(pathlib.Path(work, "guide", name)) + "\n")
print("copied from java/src:", " ".join(copied))
print("written out by the guide:", " ".join(written))
PY
find "$source_dir/java/tests/android-stubs" -name '*.java' >"$work/stub-sources"
"$javac" --release 11 -d "$work/stubs" @"$work/stub-sources"
# Nothing else to look in: no source path, only the stubs on the class path.
"$javac" --release 11 -Xlint:all -Werror -implicit:none -sourcepath "" -cp "$work/stubs" \
  -d "$work/app" @"$work/sources"
echo "the app's Java compiles: $(find "$work/app" -name '*.class' | wc -l) classes"
