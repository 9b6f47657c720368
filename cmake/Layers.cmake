# pe_layer(NAME SOURCES... [DEPS ...]) : one static library per layer, includes rooted at src/.
function(pe_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(pe_${name} STATIC ${L_SOURCES})
  target_include_directories(pe_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(L_DEPS)
    target_link_libraries(pe_${name} PUBLIC ${L_DEPS})
  endif()
endfunction()

# pe_test(NAME LABEL [WITH_DISPLAY] SOURCES... DEPS ...) : a GoogleTest executable registered with
# CTest. WITH_DISPLAY runs it through scripts/with-display (private Xvfb with openbox). The name is
# test_<area>, or test_<area>_<aspect> when an area has several, where <area> is the folder under
# tests/ with "_" for "/": tests/toolkit/design gives test_toolkit_design.
function(pe_test name label)
  file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" area "${area}")
  if(NOT name MATCHES "^test_${area}(_[a-z0-9]+)*$")
    message(FATAL_ERROR "pe_test(${name}): a test of tests/${area} is named test_${area} or test_${area}_<aspect>")
  endif()
  cmake_parse_arguments(T "WITH_DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_WITH_DISPLAY AND NOT WIN32)
    # A test that hangs on a real window is stopped, and named, well before the time-out below.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Watchdog.cpp)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 300)
  if(WIN32)
    # Cross-built tests run under the Wine that tests/windows starts and stops around them.
    set_tests_properties(${name} PROPERTIES LABELS "${label};windows" FIXTURES_REQUIRED wine)
  endif()
endfunction()

# pe_skin_beside(TARGET [FOLDER]) : lays the default skin where GetSkinPath looks for it, beside
# the target's program (the current binary folder) or in FOLDER. One copy per folder, made by one
# target, so that programs of a folder built in parallel never copy over each other's files.
function(pe_skin_beside target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(copy pe_skin_in_${id})
  if(NOT TARGET ${copy})
    file(GLOB_RECURSE skin_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/skins/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${copy}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/skins ${folder}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${skin_files}
      COMMENT "Laying the default skin in ${folder}"
      VERBATIM)
    add_custom_target(${copy} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${copy})
endfunction()
