# Adds every direct child folder of `parent` that holds a CMakeLists.txt.
function(jz_add_subfolders parent)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# jz_library(<name> SOURCES ... LINKS ...): a static library whose headers are found from src/.
function(jz_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

# jz_test(<name> SOURCES ... LINKS ... [QT] [LABELS ...]): a GoogleTest executable, each case a
# CTest test. QT gives the test a QApplication (offscreen) through the shared Qt test main.
# LABELS "gl" marks tests that draw with OpenGL; tools/test.sh runs them on a virtual display.
function(jz_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE jz_qt_test_main ${T_LINKS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${T_LINKS})
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "JZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS "${T_LABELS}")
endfunction()

# jz_fuzz(<name> SOURCE <file> SEEDS <folder> RUNS <n> MAX_LEN <bytes> LINKS ...): a libFuzzer target
# that also runs briefly as a CTest test. New inputs go to a folder in the build tree, so the
# committed seeds stay untouched.
function(jz_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;SEEDS;RUNS;MAX_LEN" "LINKS" ${ARGN})
  add_executable(${name} ${F_SOURCE})
  target_link_libraries(${name} PRIVATE ${F_LINKS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p ${name}_corpus && exec \"$0\" -runs=${F_RUNS} -max_len=${F_MAX_LEN} -rss_limit_mb=4096 ${name}_corpus \"$1\""
            $<TARGET_FILE:${name}> ${F_SEEDS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
