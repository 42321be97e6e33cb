# The browser build's game: stonewall.js, stonewall.wasm and stonewall.data
# (the content and the font), run by web/index.html in a page or by node.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
add_executable(stonewall app/WebMain.cpp $<TARGET_OBJECTS:stonewall_app>)
target_link_libraries(stonewall PRIVATE stonewall_app)
stonewall_link_layers(stonewall)
set_target_properties(stonewall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "the font the game draws its text with")
# What goes into the page under that name: scripts/build-web passes the font cut
# down to the characters the game shows (web/tools/subset-font.py).
set(WEB_FONT_FILE ${WEB_FONT} CACHE FILEPATH "the file packed as WEB_FONT")
# SDL's audio and callbacks need these JavaScript helpers; in a response file
# because CMake would escape their dollar signs.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-functions.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(stonewall PRIVATE
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -Os -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web,node -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=['FS','callMain'] -sEXPORTED_FUNCTIONS=['_main','_stonewall_web_focus']
  "@${CMAKE_BINARY_DIR}/sdl-library-functions.rsp"
  -lidbfs.js -lnodefs.js
  "SHELL:--js-library ${WEB_DIR}/js/nav-bridge.js" "SHELL:--pre-js ${WEB_DIR}/js/nav-loader.js"
  "SHELL:--pre-js ${WEB_DIR}/js/storage.js" "SHELL:--extern-pre-js ${WEB_DIR}/js/node-host.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content" "SHELL:--preload-file ${WEB_FONT_FILE}@${WEB_FONT}")
# The content is packed at link time: a changed file links again.
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET stonewall APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT_FILES} ${WEB_FONT_FILE})
set_property(TARGET stonewall APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/js/nav-bridge.js ${WEB_DIR}/js/nav-loader.js
  ${WEB_DIR}/js/storage.js ${WEB_DIR}/js/node-host.js)

# The navigation tests on this backend, run by node (web/tests/run-web-tests).
if(STONEWALL_TESTS)
  file(GLOB NAV_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/nav/*.cpp)
  add_executable(stonewall_nav_tests ${NAV_TEST_SOURCES})
  target_include_directories(stonewall_nav_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${WEB_INCLUDE})
  target_link_libraries(stonewall_nav_tests PRIVATE ${WEB_LIB}/libgtest_main.a ${WEB_LIB}/libgtest.a)
  stonewall_link_layers(stonewall_nav_tests)
  set_target_properties(stonewall_nav_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
  # Not optimised at link time (the game's -Os link is most of its build time):
  # the tests only run once, and keep emscripten's run-time assertions.
  target_link_options(stonewall_nav_tests PRIVATE -O0 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--js-library ${WEB_DIR}/js/nav-bridge.js" "SHELL:--pre-js ${WEB_DIR}/js/nav-loader.js"
    "SHELL:--extern-pre-js ${WEB_DIR}/js/node-host.js")
  set_property(TARGET stonewall_nav_tests APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/js/nav-bridge.js)
endif()
