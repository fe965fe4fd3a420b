# The browser build: the same engine, game and SDL frontend compiled with Emscripten, linked as
# a page (index.html, shardkeep.js, shardkeep.wasm, shardkeep.data) in ${CMAKE_BINARY_DIR}/page.
# scripts/build-web.sh builds the libraries into SHARDKEEP_WEB_PREFIX and configures this.

set(SHARDKEEP_WEB_PREFIX "" CACHE PATH "Where SDL2, SDL2_ttf, freetype, zlib and nlohmann-json for the web are installed")
if(NOT SHARDKEEP_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DSHARDKEEP_WEB_PREFIX=<prefix of the web libraries>; run 'make web'")
endif()
# Ours, not the ports that Emscripten's own sysroot describes (they would need a download).
list(PREPEND CMAKE_FIND_ROOT_PATH "${SHARDKEEP_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SHARDKEEP_WEB_PREFIX}")
set(SDL2_DIR "${SHARDKEEP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${SHARDKEEP_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(ZLIB_ROOT "${SHARDKEEP_WEB_PREFIX}")

# Tests and benchmarks run natively; the browser end-to-end test drives this page instead.
set(SHARDKEEP_TESTS OFF CACHE BOOL "" FORCE)
set(SHARDKEEP_BENCH OFF CACHE BOOL "" FORCE)

# Emscripten's C++ library predates a few C++20 pieces the code uses; web/compat/ supplies them.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Only a static build of SDL2_ttf exists here; the frontend links it by its usual name.
find_package(SDL2_ttf REQUIRED)
if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED GLOBAL)
  target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
endif()

set(SHARDKEEP_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set(SHARDKEEP_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")

# Called from app/CMakeLists.txt once the executable exists.
function(shardkeep_web_page target)
  set(web "${PROJECT_SOURCE_DIR}/web")
  set(data "${PROJECT_SOURCE_DIR}/data")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${data}/*")
  # The fonts, cut down to the characters the game can show (a sixth of their size).
  set(font_names DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(fonts "")
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/*.cpp" "${PROJECT_SOURCE_DIR}/frontend/*.cpp")
  foreach(name IN LISTS font_names)
    set(font "${SHARDKEEP_WEB_FONT_DIR}/${name}")
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing (Debian: fonts-dejavu-core)")
    endif()
    set(cut "${CMAKE_BINARY_DIR}/fonts/${name}")
    add_custom_command(OUTPUT "${cut}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
      COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py" "${font}" "${cut}" "${data}"
              "${PROJECT_SOURCE_DIR}/game" "${PROJECT_SOURCE_DIR}/frontend"
      DEPENDS "${font}" "${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py" ${data_files} ${text_sources}
      COMMENT "Cutting ${name} down to the game's characters" VERBATIM)
    list(APPEND fonts "${cut}")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${fonts})
  add_dependencies(${target} ${target}_fonts)
  # Emscripten's JavaScript optimizer needs Debian's node modules (node-acorn) under any node.
  set_target_properties(${target} PROPERTIES
    RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs"
    RUNTIME_OUTPUT_DIRECTORY "${SHARDKEEP_WEB_PAGE_DIR}"
    LINK_DEPENDS "${web}/pre.js;${data_files};${fonts}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${data}@/data"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  # A Debug page checks the runtime's assumptions and the stack, and names the C++ functions in its stack traces.
  target_link_options(${target} PRIVATE $<$<CONFIG:Debug>:-sASSERTIONS=2 -sSTACK_OVERFLOW_CHECK=2 -g>)
  foreach(file index.html page.css page.js)
    configure_file("${web}/${file}" "${SHARDKEEP_WEB_PAGE_DIR}/${file}" COPYONLY)
  endforeach()
endfunction()
