# The fonts the text tool ships (the table in resources/FontManager.cpp):
# file name, Debian package, file in that package; ui_bold is the bold
# user-interface face of the community captions. scripts/deps.sh installs the
# packages; the build copies each file to assets/Assets/resources/ttf/<name>.ttf
# with its package's licence as <name>.copyright. The copies are build output
# (ignored by git): the build folder's assets link and the install both see them.
set(QUORBEL_PACKAGED_FONTS
  "font_1|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "font_2|fonts-open-sans|/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"
  "font_3|fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  "font_4|fonts-lato|/usr/share/fonts/truetype/lato/Lato-Regular.ttf"
  "font_5|fonts-liberation2|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
  "font_6|fonts-liberation2|/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
  "font_7|fonts-comfortaa|/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"
  "font_8|fonts-quicksand|/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"
  "font_9|fonts-crosextra-caladea|/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf"
  "font_11|fonts-crosextra-carlito|/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"
  "font_12|fonts-sil-andika|/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
  "font_13|fonts-sil-charis|/usr/share/fonts/truetype/charis/CharisSIL-Regular.ttf"
  "font_14|fonts-oldstandard|/usr/share/fonts/truetype/fonts-oldstandard/OldStandard-Regular.ttf"
  "font_15|fonts-play|/usr/share/fonts/truetype/play/Play-Regular.ttf"
  "font_16|fonts-leckerli-one|/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"
  "font_17|fonts-rocknroll|/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf"
  "font_18|fonts-humor-sans|/usr/share/fonts/truetype/humor-sans/Humor-Sans.ttf"
  "font_19|fonts-averia-gwf|/usr/share/fonts/truetype/averia-gwf/AveriaGWF-Regular.ttf"
  "font_20|fonts-isabella|/usr/share/fonts/truetype/isabella/Isabella.ttf"
  "font_21|fonts-tlwg-purisa-ttf|/usr/share/fonts/truetype/tlwg/Purisa.ttf"
  "font_22|fonts-rufscript|/usr/share/fonts/truetype/rufscript/Rufscript010.ttf"
  "font_23|fonts-staypuft|/usr/share/fonts/truetype/staypuft/StayPuft.ttf"
  "font_24|fonts-engadget|/usr/share/fonts/truetype/engadget/Engadget.ttf"
  "font_25|fonts-freefont-ttf|/usr/share/fonts/truetype/freefont/FreeSerif.ttf"
  "font_28|fonts-freefont-ttf|/usr/share/fonts/truetype/freefont/FreeSans.ttf"
  "font_29|fonts-go|/usr/share/fonts/fonts-go/Go-Regular.ttf"
  "font_30|fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf"
  "font_31|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
  "font_32|fonts-firacode|/usr/share/fonts/truetype/firacode/FiraCode-Regular.ttf"
  "font_33|fonts-jetbrains-mono|/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf"
  "ui_bold|fonts-open-sans|/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"
)

set(font_folder ${PROJECT_SOURCE_DIR}/assets/Assets/resources/ttf)
set(font_outputs)
foreach(entry ${QUORBEL_PACKAGED_FONTS})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 package)
  list(GET fields 2 source)
  if(NOT EXISTS "${source}")
    message(WARNING "packaged font ${name}: ${source} is missing (run scripts/deps.sh to install ${package})")
    continue()
  endif()
  set(licence /usr/share/doc/${package}/copyright)
  add_custom_command(
    OUTPUT ${font_folder}/${name}.ttf ${font_folder}/${name}.copyright
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${font_folder}/${name}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${licence} ${font_folder}/${name}.copyright
    DEPENDS ${source} ${licence}
    COMMENT "Packaged font ${name} from ${package}")
  list(APPEND font_outputs ${font_folder}/${name}.ttf ${font_folder}/${name}.copyright)
endforeach()
add_custom_target(quorbel_packaged_fonts ALL DEPENDS ${font_outputs})
