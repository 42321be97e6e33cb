# Third-party libraries, all from Debian's packages (see scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Freetype REQUIRED)
find_package(Bullet REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()

add_library(stonewall_bullet INTERFACE)
target_include_directories(stonewall_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(stonewall_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(stonewall_recast INTERFACE)
target_include_directories(stonewall_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(stonewall_recast INTERFACE ${DetourTileCache_LIBRARY}
  ${DetourCrowd_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})

# Only platform/ sources see these headers; the layers above link them through it.
add_library(stonewall_thirdparty INTERFACE)
target_link_libraries(stonewall_thirdparty INTERFACE SQLite::SQLite3 SDL2::SDL2
  SDL2_mixer::SDL2_mixer OpenGL::GL OpenGL::EGL PkgConfig::EPOXY PkgConfig::STB
  PkgConfig::IMGUI Freetype::Freetype PNG::PNG ZLIB::ZLIB stonewall_bullet stonewall_recast)
