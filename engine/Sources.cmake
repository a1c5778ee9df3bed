# The engine's sources by kind, for the native build (engine/CMakeLists.txt) and the browser's
# (engine/platform/web/CMakeLists.txt) alike: each build compiles the portable ones, the host
# pieces every host shares, and its own backends.
set(PELINDRA_ENGINE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Storage, network, XML and fonts on the native libraries (SQLite, libcurl, pugixml, FreeType),
# chosen at link time: one file a platform behind one header (platform/native/ here, and the
# page's own in platform/web/).
file(GLOB ENGINE_NATIVE_BACKENDS CONFIGURE_DEPENDS ${PELINDRA_ENGINE_DIR}/platform/native/*.cpp)

# Everything in the engine's rooms (platform/ apart); the picture decoder and the asset
# archive (assets/decoders, assets/archive) are chosen by each build.
file(GLOB ENGINE_PORTABLE_SOURCES CONFIGURE_DEPENDS
  ${PELINDRA_ENGINE_DIR}/base/*.cpp ${PELINDRA_ENGINE_DIR}/nodes/*.cpp
  ${PELINDRA_ENGINE_DIR}/actions/*.cpp ${PELINDRA_ENGINE_DIR}/core/*.cpp
  ${PELINDRA_ENGINE_DIR}/assets/*.cpp ${PELINDRA_ENGINE_DIR}/render/*.cpp
  ${PELINDRA_ENGINE_DIR}/services/*.cpp)

# What every host shares, with no platform of its own: finger counting, the letterbox, the
# stand-ins for a phone's host services.
file(GLOB ENGINE_HOST_SOURCES CONFIGURE_DEPENDS ${PELINDRA_ENGINE_DIR}/platform/host/*.cpp)
