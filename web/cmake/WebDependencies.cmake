# Third-party libraries of the browser build: the header-only ones straight from
# Debian's packages, the rest built with emscripten from Debian's source packages
# by web/tools/build-libs.sh into STONEWALL_WEB_PREFIX.
set(STONEWALL_WEB_PREFIX "$ENV{HOME}/.cache/stonewall-web/prefix" CACHE PATH "emscripten builds of the libraries")

# Debian's header-only libraries, seen through a folder of links: adding
# /usr/include itself would put the host's C library before emscripten's.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(entry glm nlohmann CLI stb)
  file(CREATE_LINK /usr/include/${entry} ${WEB_HEADERS}/${entry} SYMBOLIC)
endforeach()
foreach(header stb_image.h stb_truetype.h stb_image_write.h stb_perlin.h stb_rect_pack.h)
  file(CREATE_LINK /usr/include/stb/${header} ${WEB_HEADERS}/${header} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${WEB_HEADERS})

# stb's implementations (Debian ships them as a shared library on the desktop).
add_library(stonewall_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/src/stb_implementations.cpp)
target_include_directories(stonewall_web_stb SYSTEM PUBLIC ${WEB_HEADERS})
target_compile_options(stonewall_web_stb PRIVATE -w)

set(WEB_LIB ${STONEWALL_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${STONEWALL_WEB_PREFIX}/include)
foreach(library SDL2 SDL2_mixer sqlite3 imgui png16 z BulletDynamics BulletCollision LinearMath)
  if(NOT EXISTS ${WEB_LIB}/lib${library}.a)
    message(FATAL_ERROR "lib${library}.a is missing from ${WEB_LIB}: run scripts/build-web")
  endif()
endforeach()

# Only platform/ sources see these headers; the layers above link them through it.
add_library(stonewall_thirdparty INTERFACE)
target_include_directories(stonewall_thirdparty SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/include
  ${WEB_INCLUDE}/SDL2 ${WEB_INCLUDE} ${WEB_INCLUDE}/imgui ${WEB_INCLUDE}/bullet)
target_link_libraries(stonewall_thirdparty INTERFACE stonewall_web_stb
  ${WEB_LIB}/libimgui.a ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2.a ${WEB_LIB}/libsqlite3.a
  ${WEB_LIB}/libpng16.a ${WEB_LIB}/libz.a
  ${WEB_LIB}/libBulletDynamics.a ${WEB_LIB}/libBulletCollision.a ${WEB_LIB}/libLinearMath.a)

# Standard headers libc++ 13 lacks, for every layer.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include/std)
add_compile_options(-Wno-deprecated-experimental-coroutine)
