# `cmake --install` puts libpelindra.so, its header and the assets under the prefix, with a
# package configuration so that another project's find_package(Pelindra) finds them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(NOT TARGET pelindra_jni)
  return()
endif()

set(PELINDRA_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelindra)
install(TARGETS pelindra_jni EXPORT PelindraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PELINDRA_SOURCE_ROOT}/jni/NativeEntry.h
              ${PROJECT_BINARY_DIR}/game/generated/Version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pelindra)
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
