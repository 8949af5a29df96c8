# Installs the desktop entries into a fresh prefix inside the build folder and
# checks what a desktop needs of them: a valid entry that starts the program
# with the picture or link and claims the picture types and the link scheme,
# and the icon it names in the icon theme, as SVG and in three raster sizes.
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
list(SORT installed)
set(expected
    share/applications/quorbel-share.desktop
    share/applications/quorbel.desktop
    share/icons/hicolor/128x128/apps/quorbel.png
    share/icons/hicolor/256x256/apps/quorbel.png
    share/icons/hicolor/48x48/apps/quorbel.png
    share/icons/hicolor/scalable/apps/quorbel.svg)
if(NOT installed STREQUAL "${expected}")
  message(FATAL_ERROR "the desktop component installs its entries and the icon, and nothing else: ${installed}")
endif()

# Each raster icon is a PNG of its folder's size: the width and height of
# its header chunk, big-endian, follow the signature and the chunk's length
# and name.
set(side_48 00000030)
set(side_128 00000080)
set(side_256 00000100)
foreach(size 48 128 256)
  set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/quorbel.png")
  file(READ "${png}" signature LIMIT 8 HEX)
  file(READ "${png}" dimensions OFFSET 16 LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${side_${size}}${side_${size}}")
    message(FATAL_ERROR "${png} is no ${size} x ${size} PNG (header ${signature}, size ${dimensions})")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/quorbel.svg" svg LIMIT 400)
if(NOT svg MATCHES "<svg ")
  message(FATAL_ERROR "the scalable icon is no SVG")
endif()

execute_process(COMMAND "${VALIDATOR}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()

file(STRINGS "${entry}" lines)
set(exec "")
set(mime "")
set(icon "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^MimeType=(.*)$")
    set(mime "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Icon=(.*)$")
    set(icon "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT icon STREQUAL "quorbel")
  message(FATAL_ERROR "the entry names the icon '${icon}', not the installed 'quorbel'")
endif()
if(NOT exec MATCHES "^quorbel %[uUfF]$")
  message(FATAL_ERROR "Exec does not hand the picture or link to the program: '${exec}'")
endif()
foreach(type IN ITEMS image/jpeg image/png x-scheme-handler/quorbel)
  string(FIND ";${mime}" ";${type};" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "MimeType lacks ${type}: '${mime}'")
  endif()
endforeach()

# The share target: a valid entry that hands the picture to "--share" and
# claims the picture types only.
set(share "${PREFIX}/share/applications/quorbel-share.desktop")
execute_process(COMMAND "${VALIDATOR}" "${share}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (share): ${output}")
endif()
file(STRINGS "${share}" lines)
set(exec "")
set(mime "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^MimeType=(.*)$")
    set(mime "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT exec STREQUAL "quorbel --share %f")
  message(FATAL_ERROR "the share entry does not start the share: '${exec}'")
endif()
if(NOT ";${mime}" MATCHES ";image/jpeg;" OR ";${mime}" MATCHES "x-scheme-handler")
  message(FATAL_ERROR "the share entry claims the wrong types: '${mime}'")
endif()
