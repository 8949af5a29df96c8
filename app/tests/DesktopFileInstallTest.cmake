# Installs the desktop entry into a fresh prefix inside the build folder and
# checks what a desktop needs of it: a valid entry that starts the program
# with the picture or link and claims the picture types and the link scheme.
# Arguments: BUILD_DIR, PREFIX, VALIDATOR.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${output}")
endif()

set(entry "${PREFIX}/share/applications/quorbel.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
if(NOT installed STREQUAL "share/applications/quorbel.desktop")
  message(FATAL_ERROR "the desktop component installs more than its entry: ${installed}")
endif()

execute_process(COMMAND "${VALIDATOR}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()

file(STRINGS "${entry}" lines)
set(exec "")
set(mime "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^MimeType=(.*)$")
    set(mime "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT exec MATCHES "^quorbel %[uUfF]$")
  message(FATAL_ERROR "Exec does not hand the picture or link to the program: '${exec}'")
endif()
foreach(type IN ITEMS image/jpeg image/png x-scheme-handler/quorbel)
  string(FIND ";${mime}" ";${type};" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "MimeType lacks ${type}: '${mime}'")
  endif()
endforeach()
