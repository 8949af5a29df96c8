# Helpers shared by the subsystem folders.
#
# quorbel_add_subsystem(<target> [DEPS <targets...>] [EXCLUDE <folders...>])
#   One static library per subsystem folder, from every .cpp under the folder
#   except its tests/ and tools/ folders and the EXCLUDE subfolders (which
#   build as targets of their own). A folder with no sources yet gives an
#   INTERFACE target so that dependants can already name it.
function(quorbel_add_subsystem target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(tests|tools)/")
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quorbel_add_tests(<name> DEPS <targets...> [EXCLUDE <folders under tests/...>])
#   One test executable from every .cpp in the folder's tests/ (recursively),
#   run with the shared Qt test main, which gives each test its own QUORBEL_HOME.
#   The EXCLUDE folders build as libraries of their own (test support that the
#   floors above link).
function(quorbel_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/tests/${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quorbel_test_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS};unit"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
