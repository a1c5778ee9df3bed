# `cmake --install` puts libpelindra.so, its header and the assets under the prefix, with a
# package configuration so that another project's find_package(Pelindra) finds them.
# An app that includes the game's tree installs only its own files unless it asks for these.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(NOT TARGET pelindra_jni OR NOT PELINDRA_INSTALL)
  return()
endif()

set(PELINDRA_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelindra)
install(TARGETS pelindra_jni EXPORT PelindraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PELINDRA_SOURCE_ROOT}/include/pelindra/pelindra.h ${PELINDRA_SOURCE_ROOT}/include/pelindra/pelindra.hpp
              ${PROJECT_BINARY_DIR}/game/generated/Version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pelindra)
# The keep rules an app (or an Android library wrapping this one, as consumer rules) gives R8.
install(FILES ${PELINDRA_SOURCE_ROOT}/java/proguard-rules.pro DESTINATION ${CMAKE_INSTALL_DATADIR}/pelindra)
install(FILES ${PELINDRA_SOURCE_ROOT}/LICENSE ${PELINDRA_SOURCE_ROOT}/THIRD_PARTY_NOTICES
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The assets exist once the generator ran (or were handed in through PELINDRA_ASSET_DIR).
install(DIRECTORY ${PELINDRA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pelindra/assets OPTIONAL)

install(EXPORT PelindraTargets NAMESPACE pelindra:: DESTINATION ${PELINDRA_CONFIG_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PelindraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PelindraConfig.cmake
  INSTALL_DESTINATION ${PELINDRA_CONFIG_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PelindraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/PelindraConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/PelindraConfigVersion.cmake
  DESTINATION ${PELINDRA_CONFIG_DIR})

# For builds that do not use CMake: pkg-config --cflags --libs pelindra. The prefix is found
# from where the file lies, so an install moved elsewhere (--prefix) still points right.
set(PELINDRA_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH PELINDRA_PC_TO_PREFIX /prefix/${PELINDRA_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" PELINDRA_PC_TO_PREFIX "${PELINDRA_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/pelindra.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pelindra.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelindra.pc DESTINATION ${PELINDRA_PC_DIR})
