# Lays out Data, Beeld and Geluid beside the executable, made from the text
# sources in assets/:
#   assets/Beeld/NAME.jpg.svg  -> Beeld/NAME.jpg   (rsvg-convert + ImageMagick)
#   assets/Beeld/NAME.gif.svg  -> Beeld/NAME.gif
#                                 and each also at the zooms of ZOLVANDER_PICTURE_ZOOMS
#                                 as Beeld/NAME@2x.jpg, NAME@1.5x.gif, ...
#   assets/Geluid/NAME.abc     -> Geluid/NAME.mid  (abc2midi)
#   assets/Geluid/NAME.wav.sh  -> Geluid/NAME.wav  (the script writes the file named by its argument)
#   assets/Data/Help*.txt      -> Data/Help*.txt   (UTF-8 to Windows-1252, CR LF line ends)
#   Data/scores1.dat           an empty table, made only when there is none yet
# and then copies Data as laid out to ZOLVANDER_DATA_AS_BUILT, which the tests'
# last check compares with Data (tests/data_zoals_gebouwd.sh).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(MAGICK_CONVERT convert REQUIRED)
find_program(ABC2MIDI abc2midi REQUIRED)
find_program(ICONV iconv REQUIRED)
# The zooms that Pictures::Zooms (src/platform/platform.h) looks for.
set(ZOLVANDER_PICTURE_ZOOMS 1.5 2 2.5 3 4)
set(ZOLVANDER_DATA_AS_BUILT ${CMAKE_CURRENT_BINARY_DIR}/.Data-gebouwd)

function(zolvander_lay_out_assets target)
  set(out $<TARGET_FILE_DIR:${target}>)
  set(bin ${CMAKE_CURRENT_BINARY_DIR})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/assets)
  set(outputs)

  file(GLOB pictures CONFIGURE_DEPENDS ${src}/Beeld/*.svg)
  foreach(svg IN LISTS pictures)
    get_filename_component(file ${svg} NAME)
    string(REGEX REPLACE "\\.svg$" "" name ${file})
    set(png ${bin}/assets/${name}.png)
    set(result ${bin}/Beeld/${name})
    # A GIF keeps its empty parts transparent (over the window's #E0E0E0), so
    # text lying behind the picture still shows through them.
    set(finish -quality 92)
    if(name MATCHES "\\.gif$")
      set(finish -transparent "#E0E0E0")
    endif()
    # Also drawn larger, for the game at a larger factor or on a screen of
    # a higher device pixel ratio: never an enlargement of the small one.
    foreach(zoom 1 ${ZOLVANDER_PICTURE_ZOOMS})
      if(NOT zoom EQUAL 1)
        string(REGEX REPLACE "^(.*)(\\.[^.]+)$" "\\1@${zoom}x\\2" zoomed ${name})
        set(png ${bin}/assets/${zoomed}.png)
        set(result ${bin}/Beeld/${zoomed})
      endif()
      add_custom_command(OUTPUT ${result}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/assets ${bin}/Beeld
        COMMAND ${RSVG_CONVERT} --zoom ${zoom} ${svg} -o ${png}
        COMMAND ${MAGICK_CONVERT} ${png} -background "#E0E0E0" -flatten ${finish} ${result}
        DEPENDS ${svg} VERBATIM)
      list(APPEND outputs ${result})
    endforeach()
  endforeach()

  file(GLOB tunes CONFIGURE_DEPENDS ${src}/Geluid/*.abc)
  foreach(abc IN LISTS tunes)
    get_filename_component(name ${abc} NAME_WE)
    set(result ${bin}/Geluid/${name}.mid)
    add_custom_command(OUTPUT ${result}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/Geluid
      COMMAND ${ABC2MIDI} ${abc} -silent -o ${result}
      DEPENDS ${abc} VERBATIM)
    list(APPEND outputs ${result})
  endforeach()

  file(GLOB sounds CONFIGURE_DEPENDS ${src}/Geluid/*.wav.sh)
  foreach(script IN LISTS sounds)
    get_filename_component(file ${script} NAME)
    string(REGEX REPLACE "\\.sh$" "" name ${file})
    set(result ${bin}/Geluid/${name})
    add_custom_command(OUTPUT ${result}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/Geluid
      COMMAND bash ${script} ${result}
      DEPENDS ${script} VERBATIM)
    list(APPEND outputs ${result})
  endforeach()

  # The help texts: the game's own, and the one of "op maat".
  file(GLOB helps CONFIGURE_DEPENDS ${src}/Data/Help*.txt)
  foreach(help IN LISTS helps)
    get_filename_component(name ${help} NAME)
    set(result ${bin}/Data/${name})
    add_custom_command(OUTPUT ${result}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/Data
      COMMAND sh -c "${ICONV} -f UTF-8 -t WINDOWS-1252 \"$0\" | sed 's/\\r*$/\\r/' > \"$1\"" ${help} ${result}
      DEPENDS ${help} VERBATIM)
    list(APPEND outputs ${result})
  endforeach()

  # A desktop menu entry that starts the game of this build, with its icon.
  set(icon ${bin}/zolvander.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${RSVG_CONVERT} -w 128 -h 128 ${CMAKE_CURRENT_SOURCE_DIR}/assets/resources/zolvander.svg -o ${icon}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/resources/zolvander.svg VERBATIM)
  list(APPEND outputs ${icon})
  set(ZOLVANDER_EXE ${bin}/zolvander)
  set(ZOLVANDER_ICON ${icon})
  configure_file(${src}/zolvander.desktop.in ${bin}/zolvander.desktop @ONLY)
  # And one that opens the progress window for parents and teachers.
  configure_file(${src}/zolvander-voortgang.desktop.in ${bin}/zolvander-voortgang.desktop @ONLY)

  add_custom_target(${target}_assets ALL DEPENDS ${outputs})
  # The score table of a school must survive every rebuild: only make it when missing.
  add_custom_command(TARGET ${target}_assets POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFILE=${bin}/Data/scores1.dat -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmptyScores.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZOLVANDER_DATA_AS_BUILT}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${bin}/Data ${ZOLVANDER_DATA_AS_BUILT}
    VERBATIM)
  add_dependencies(${target} ${target}_assets)
endfunction()
