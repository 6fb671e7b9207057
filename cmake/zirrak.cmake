# Build conventions shared by every folder.
#
# Logic (no Qt) of the program's folders goes into the static library zirrak_logic, on top of
# zirrak_core (core/: the configuration codec and settings, shared with the setup program; the
# main program's state object and its reading and writing of the file, core/app_*, belong to
# zirrak_logic, so the setup program builds on nothing of the main program's);
# windows (files named *_window.cpp) go into zirrak_windows, on top of zirrak_platform_qt
# (platform/qt: message boxes, window registry, event handling).
# Tests: one program per folder under tests/<folder>, labelled with the folder.

set(ZIRRAK_PROGRAM_FOLDERS shell weather airports live scenery)

# zirrak_add_folders([EVERY_FOLDER] <folder>...): add_subdirectory of each named folder of the
# calling folder. A named folder without its CMakeLists.txt fails the configure, so that a lost
# file never leaves the folder's targets and tests out unseen; with EVERY_FOLDER, so does a
# folder there that is not named.
function(zirrak_add_folders)
  cmake_parse_arguments(ARG "EVERY_FOLDER" "" "" ${ARGN})
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dir ${ARG_UNPARSED_ARGUMENTS})
    if(NOT EXISTS ${here}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${here}/${dir}/CMakeLists.txt is missing: the folder ${dir} is one of those "
        "${here}/CMakeLists.txt builds, and without it its targets and tests would be left out.")
    endif()
  endforeach()
  if(ARG_EVERY_FOLDER)
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${here} ${here}/*)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${here}/${entry} AND NOT entry MATCHES "^\\." AND NOT entry IN_LIST ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${here}/${entry} is a folder that ${here}/CMakeLists.txt does not build: "
          "name it in its zirrak_add_folders, or remove it.")
      endif()
    endforeach()
  endif()
  foreach(dir ${ARG_UNPARSED_ARGUMENTS})
    add_subdirectory(${dir})
  endforeach()
endfunction()

function(zirrak_logic_library)
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/*.cpp)
  list(FILTER core_sources EXCLUDE REGEX "/app_[^/]*\\.cpp$")
  add_library(zirrak_core STATIC ${core_sources})
  target_include_directories(zirrak_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zirrak_core PUBLIC zirrak_platform)

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/app_*.cpp)
  foreach(dir ${ZIRRAK_PROGRAM_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "_window\\.cpp$|/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zirrak_logic STATIC ${sources})
  target_include_directories(zirrak_logic PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zirrak_logic PUBLIC zirrak_core zirrak_platform)
endfunction()

function(zirrak_window_library)
  set(sources)
  foreach(dir ${ZIRRAK_PROGRAM_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_window.cpp ${CMAKE_SOURCE_DIR}/${dir}/*_window.h)
    list(APPEND sources ${found})
  endforeach()
  file(GLOB qt CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/qt/*.cpp ${CMAKE_SOURCE_DIR}/platform/qt/*.h)
  add_library(zirrak_platform_qt STATIC ${qt})
  target_include_directories(zirrak_platform_qt PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zirrak_platform_qt PUBLIC zirrak_platform Qt6::Widgets Qt6::PrintSupport)

  add_library(zirrak_windows STATIC ${sources})
  target_include_directories(zirrak_windows PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zirrak_windows PUBLIC zirrak_logic zirrak_platform_qt Qt6::Widgets Qt6::PrintSupport)
endfunction()

# zirrak_test(<label> [PROGRAM name] [LIBS lib...]): every *_test.cpp of the calling folder
# becomes one test program (<label>_tests unless PROGRAM names it); each test carries the
# label, so `ctest -L <label>` runs a subsystem. Each runs under the environment's locale, as the
# programs do (tests/fixtures/test_main.cpp). Tests see no Wine prefix of the machine
# (WINEPREFIX names a folder that does not exist); a test that needs one makes its own.
function(zirrak_test label)
  cmake_parse_arguments(ARG "" "PROGRAM" "LIBS" ${ARGN})
  set(program ${label}_tests)
  if(ARG_PROGRAM)
    set(program ${ARG_PROGRAM})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${program} ${sources})
  target_link_libraries(${program} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock zirrak_test_main)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${program}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "WINEPREFIX=set:${CMAKE_BINARY_DIR}/no-wine-prefix"
    DISCOVERY_TIMEOUT 60)
endfunction()
