# Our warnings apply to our own targets only (PRIVATE), never to a project that links them.
function(pelindra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(PELINDRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of ours: C++20 for it and for whoever links it (only for itself with
# PRIVATE_STANDARD: a library an app links directly forces no language level on the app), our
# warnings for its own sources, and its names hidden in any shared library it becomes part of
# (libpelindra.so shows only its entry points).
function(pelindra_target target)
  if("PRIVATE_STANDARD" IN_LIST ARGN)
    target_compile_features(${target} PRIVATE cxx_std_20)
  else()
    target_compile_features(${target} PUBLIC cxx_std_20)
  endif()
  pelindra_warnings(${target})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
endfunction()
