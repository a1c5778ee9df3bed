# Writes OUT: a table holding the address of every native that javac's HEADERS declare, so that
# the library does not link while one of them has no definition.
set(includes "")
set(entries "")
foreach(header ${HEADERS})
  get_filename_component(name ${header} NAME)
  string(APPEND includes "#include \"${name}\"\n")
  file(STRINGS ${header} lines REGEX "^JNIEXPORT .* JNICALL Java_")
  foreach(line ${lines})
    string(REGEX MATCH "Java_[A-Za-z0-9_]+" fn "${line}")
    string(APPEND entries "    reinterpret_cast<void*>(&${fn}),\n")
  endforeach()
endforeach()
file(WRITE ${OUT}.new "// Written by the build from javac's declarations of the Java classes' natives.
${includes}
namespace {
// Kept although nothing reads it: every declared native must be defined for the library to link.
__attribute__((used)) void* const kDeclaredNatives[] = {
${entries}};
}  // namespace
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
