# The libraries the game links, each known by the target name its own package gives it
# (PNG::PNG, CURL::libcurl, libzip::zip, ...). A target the including project already defines
# (from prefab, vcpkg or its own build) is used as it is; otherwise CMake's own find module or
# the library's config package finds it, and pkg-config is asked only when neither does. No
# pkg-config is needed where the modules find everything (an Android NDK has none).

# An imported target standing for what pkg-config knows of a module, under the target name the
# rest of the build uses.
function(_pelindra_from_pkg_config target module)
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "PELINDRA_PC_${module}" prefix)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(${prefix}_FOUND)
    add_library(${target} INTERFACE IMPORTED)
    target_link_libraries(${target} INTERFACE PkgConfig::${prefix})
  endif()
endfunction()

# pelindra_dependency(TARGET NAME [MODULE name...] [CONFIG name] [PKG_CONFIG module] [OPTIONAL])
# Makes TARGET exist: handed in, found by a find module or config package, or through
# pkg-config. Without OPTIONAL, a dependency found no way stops the configure with what to do.
function(pelindra_dependency target)
  cmake_parse_arguments(PARSE_ARGV 1 dep "OPTIONAL" "CONFIG;PKG_CONFIG" "MODULE")
  if(NOT TARGET ${target} AND dep_MODULE)
    find_package(${dep_MODULE} QUIET)
  endif()
  if(NOT TARGET ${target} AND dep_CONFIG)
    find_package(${dep_CONFIG} CONFIG QUIET)
  endif()
  if(NOT TARGET ${target} AND dep_PKG_CONFIG)
    _pelindra_from_pkg_config(${target} ${dep_PKG_CONFIG})
  endif()
  if(TARGET ${target} OR dep_OPTIONAL)
    return()
  endif()
  message(FATAL_ERROR "Pelindra needs ${target} and found it nowhere: define the imported "
                      "target ${target} before including Pelindra, or point CMAKE_PREFIX_PATH "
                      "at a build that has it")
endfunction()

# GLES 2 has no find module before CMake 3.27 (it is OpenGL::GLES2 from there on): the NDK's
# sysroot and Mesa both have the library and its header by name.
function(pelindra_find_gles2)
  if(TARGET OpenGL::GLES2)
    return()
  endif()
  find_library(PELINDRA_GLESV2_LIBRARY GLESv2)
  find_path(PELINDRA_GLESV2_INCLUDE GLES2/gl2.h)
  if(PELINDRA_GLESV2_LIBRARY AND PELINDRA_GLESV2_INCLUDE)
    add_library(OpenGL::GLES2 UNKNOWN IMPORTED)
    set_target_properties(OpenGL::GLES2 PROPERTIES IMPORTED_LOCATION ${PELINDRA_GLESV2_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${PELINDRA_GLESV2_INCLUDE})
  endif()
  pelindra_dependency(OpenGL::GLES2 PKG_CONFIG glesv2)
endfunction()

# stb's image writer is compiled into the engine from its header (engine/assets/StbImageWrite.cpp).
function(pelindra_find_stb)
  if(TARGET pelindra_stb)
    return()
  endif()
  find_path(PELINDRA_STB_INCLUDE stb_image_write.h PATH_SUFFIXES stb)
  if(NOT PELINDRA_STB_INCLUDE)
    message(FATAL_ERROR "Pelindra needs stb's stb_image_write.h: set PELINDRA_STB_INCLUDE to "
                        "the folder that holds it")
  endif()
  add_library(pelindra_stb INTERFACE)
  target_include_directories(pelindra_stb SYSTEM INTERFACE $<BUILD_INTERFACE:${PELINDRA_STB_INCLUDE}>)
endfunction()

# An Android studio's own builds of the libraries, one install prefix per ABI (deps/arm64-v8a,
# deps/armeabi-v7a, deps/x86_64): PELINDRA_ABI_PREFIXES names the folder that holds them, and
# the prefix of the ABI being built (ANDROID_ABI, which the NDK's toolchain and Gradle set) is
# searched first, inside the toolchain's find root as well. A macro: the top-level scope's
# search paths are the ones changed.
macro(pelindra_use_abi_prefix)
  set(PELINDRA_ABI_PREFIXES "" CACHE PATH
      "A folder of install prefixes of the game's libraries, one per ABI: <folder>/<ANDROID_ABI>")
  if(PELINDRA_ABI_PREFIXES)
    if(NOT ANDROID_ABI)
      message(FATAL_ERROR "PELINDRA_ABI_PREFIXES is set but ANDROID_ABI is not: give the ABI "
                          "being built (the NDK's toolchain and Gradle set it)")
    endif()
    set(PELINDRA_ABI_PREFIX ${PELINDRA_ABI_PREFIXES}/${ANDROID_ABI})
    if(NOT IS_DIRECTORY ${PELINDRA_ABI_PREFIX})
      message(FATAL_ERROR "No libraries for ${ANDROID_ABI}: ${PELINDRA_ABI_PREFIX} is not a folder")
    endif()
    list(PREPEND CMAKE_PREFIX_PATH ${PELINDRA_ABI_PREFIX})
    list(PREPEND CMAKE_FIND_ROOT_PATH ${PELINDRA_ABI_PREFIX})
    message(STATUS "The game's libraries for ${ANDROID_ABI}: ${PELINDRA_ABI_PREFIX}")
  endif()
endmacro()

# Everything the game's own libraries link.
macro(pelindra_find_game_dependencies)
  # A phone's package carries the game's libraries inside libpelindra.so: archives first.
  if(PELINDRA_ANDROID)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a ${CMAKE_FIND_LIBRARY_SUFFIXES})
  endif()
  find_package(Threads REQUIRED)
  pelindra_dependency(ZLIB::ZLIB MODULE ZLIB PKG_CONFIG zlib)
  pelindra_dependency(PNG::PNG MODULE PNG PKG_CONFIG libpng)
  pelindra_dependency(JPEG::JPEG MODULE JPEG PKG_CONFIG libjpeg)
  pelindra_dependency(SQLite::SQLite3 MODULE SQLite3 PKG_CONFIG sqlite3)
  pelindra_dependency(CURL::libcurl MODULE CURL PKG_CONFIG libcurl)
  pelindra_dependency(Freetype::Freetype MODULE Freetype PKG_CONFIG freetype2)
  pelindra_dependency(libzip::zip CONFIG libzip PKG_CONFIG libzip)
  pelindra_dependency(pugixml::pugixml CONFIG pugixml PKG_CONFIG pugixml)
  pelindra_find_gles2()
  pelindra_find_stb()
endmacro()
