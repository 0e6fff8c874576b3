# Shared helpers for every folder's CMakeLists.

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-unused-parameter -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
endfunction()

# game_library(name SOURCES ... [DEPS ...]) — a static library whose include root is the repo root.
function(game_library name)
  cmake_parse_arguments(GL "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${GL_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${GL_DEPS})
  game_warnings(${name})
endfunction()

# game_test(name SOURCES ... [DEPS ...] [LABELS ...]) — a GoogleTest executable registered with CTest.
function(game_test name)
  if(NOT GAME_TESTS)
    return()
  endif()
  cmake_parse_arguments(GT "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${GT_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${GT_DEPS} GTest::gtest GTest::gtest_main)
  game_warnings(${name})
  include(GoogleTest)
  # An empty LABELS value would swallow the next property name, so add it only when given.
  set(props ENVIRONMENT "GAME_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(GT_LABELS)
    list(APPEND props LABELS "${GT_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# Adds every subfolder that has a CMakeLists.txt, so parallel work never edits one shared list.
function(game_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
