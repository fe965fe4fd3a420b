# What keeps a rebuild short: compiling through ccache when it is installed, and precompiled
# headers (cmake/precompiled.h; test programs add GoogleTest, benchmarks their library).

option(SHARDKEEP_CCACHE "Compile through ccache when it is installed" ON)
option(SHARDKEEP_PCH "Precompile the standard library and JSON once per kind of target" ON)
# A static library's sources compile without waiting for the libraries it links (only the
# programs' links wait), so that the engine's last files and the game's first share the cores.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# ccache only reuses a result made with a precompiled header when it may ignore the header's
# macros and time stamps; a launcher that is plain ccache (ours or the caller's) gets that said.
function(shardkeep_use_ccache)
  foreach(lang C CXX)
    set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
    if(NOT launcher AND SHARDKEEP_CCACHE)
      find_program(SHARDKEEP_CCACHE_PROGRAM ccache)
      set(launcher "${SHARDKEEP_CCACHE_PROGRAM}")
      if(NOT launcher)
        set(launcher "")
      endif()
    endif()
    list(LENGTH launcher parts)
    if(parts EQUAL 1)
      get_filename_component(tool "${launcher}" NAME)
      if(tool STREQUAL "ccache")
        set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                     ${launcher})
      endif()
    endif()
    set(CMAKE_${lang}_COMPILER_LAUNCHER "${launcher}" PARENT_SCOPE)
  endforeach()
endfunction()

# Every C++ target under `folder`, its subfolders included.
function(shardkeep_targets_in folder out)
  get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    shardkeep_targets_in(${subfolder} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One precompiled header per kind of target, made by a target of its own that defines nothing,
# so that it fits every target of that kind whatever they define (g++ would refuse it with
# -Winvalid-pch, and the build stop, if a definition ever touched these headers): the libraries
# and programs, the test programs with GoogleTest, the benchmarks with their library.
function(shardkeep_pch_maker kind out)
  set(maker shardkeep_pch_${kind})
  if(NOT TARGET ${maker})
    add_library(${maker} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${maker} PRIVATE nlohmann_json::nlohmann_json ${ARGN})
    set(headers "${PROJECT_SOURCE_DIR}/cmake/precompiled.h")
    if(kind STREQUAL "gtest")
      list(APPEND headers <gtest/gtest.h>)
    elseif(kind STREQUAL "benchmark")
      list(APPEND headers <benchmark/benchmark.h>)
    endif()
    target_precompile_headers(${maker} PRIVATE ${headers})
  endif()
  set(${out} ${maker} PARENT_SCOPE)
endfunction()

function(shardkeep_precompile_all)
  if(NOT SHARDKEEP_PCH)
    return()
  endif()
  shardkeep_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libraries)
      shardkeep_pch_maker(gtest maker GTest::gtest)
    elseif("benchmark::benchmark" IN_LIST libraries)
      shardkeep_pch_maker(benchmark maker benchmark::benchmark)
    else()
      shardkeep_pch_maker(plain maker)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${maker})
  endforeach()
endfunction()
