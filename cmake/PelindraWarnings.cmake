# Our warnings apply to our own targets only (PRIVATE), never to a project that links them.
function(pelindra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(PELINDRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of ours: C++20 for it and for whoever links it, our warnings for its own sources.
function(pelindra_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  pelindra_warnings(${target})
endfunction()
