# What `cmake --install` puts where, and the Debian package made from it:
#   bin/zolvander
#   share/zolvander/{Beeld,Geluid,Data}          the files laid out beside the build's program
#   share/applications/<id>.desktop               menu entry
#   share/applications/<id>.Voortgang.desktop     menu entry of the progress window
#   share/icons/hicolor/{scalable,NxN}/apps/<id>  icon, SVG and PNG 48, 64, 128, 256
#   share/metainfo/<id>.metainfo.xml              AppStream description
#   share/man/nl/man6/zolvander.6.gz                the manual, in Dutch
#   share/man/man6/zolvander.6.gz                   a short English page that points to it
#   share/doc/zolvander/{copyright,changelog.Debian.gz}
#   share/doc/zolvander/zolvander.conf.example     a school's settings file to start from
#   share/doc/zolvander/<guide>.html               the guide for parents and teachers
# The program finds share/zolvander from its own folder (ZOLVANDER_INSTALLED_DATA).
find_program(GZIP gzip REQUIRED)

set(ZOLVANDER_RELEASE_DATE 2026-12-17)
set(ZOLVANDER_RELEASE_DATE_RFC "Thu, 17 Dec 2026 00:00:00 +0000")

set(stage ${CMAKE_CURRENT_BINARY_DIR}/install)
set(pack ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(id ${ZOLVANDER_APP_ID})
set(share ${CMAKE_INSTALL_DATADIR})
set(staged)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS zolvander RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The build's own Data/scores1.dat may already hold a school's scores: the
# installed table is always a fresh empty one.
add_custom_command(OUTPUT ${stage}/scores1.dat
  COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/scores1.dat
  COMMAND ${CMAKE_COMMAND} -DFILE=${stage}/scores1.dat -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmptyScores.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmptyScores.cmake VERBATIM)
list(APPEND staged ${stage}/scores1.dat)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Beeld ${CMAKE_CURRENT_BINARY_DIR}/Geluid
  DESTINATION ${share}/zolvander)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Data DESTINATION ${share}/zolvander
  PATTERN "scores1.dat*" EXCLUDE)
install(FILES ${stage}/scores1.dat DESTINATION ${share}/zolvander/Data)

set(svg ${CMAKE_CURRENT_SOURCE_DIR}/assets/resources/zolvander.svg)
install(FILES ${svg} DESTINATION ${share}/icons/hicolor/scalable/apps RENAME ${id}.svg)
foreach(size 48 64 128 256)
  set(png ${stage}/icons/${size}/${id}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${png}
    DEPENDS ${svg} VERBATIM)
  list(APPEND staged ${png})
  install(FILES ${png} DESTINATION ${share}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The same menu entry as the build's, started by name and with the themed icon.
set(ZOLVANDER_EXE zolvander)
set(ZOLVANDER_ICON ${id})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/assets/zolvander.desktop.in ${stage}/${id}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/assets/zolvander-voortgang.desktop.in ${stage}/${id}.Voortgang.desktop @ONLY)
install(FILES ${stage}/${id}.desktop ${stage}/${id}.Voortgang.desktop DESTINATION ${share}/applications)

configure_file(${pack}/zolvander.metainfo.xml.in ${stage}/${id}.metainfo.xml @ONLY)
install(FILES ${stage}/${id}.metainfo.xml DESTINATION ${share}/metainfo)

# Compressed without a time stamp, as Debian wants its documentation.
configure_file(${pack}/zolvander.6.in ${stage}/zolvander.6 @ONLY)
configure_file(${pack}/zolvander.nl.6.in ${stage}/nl/zolvander.6 @ONLY)
configure_file(${pack}/changelog.in ${stage}/changelog.Debian @ONLY)
configure_file(${pack}/copyright.in ${stage}/copyright @ONLY)
foreach(file zolvander.6 nl/zolvander.6 changelog.Debian)
  add_custom_command(OUTPUT ${stage}/${file}.gz
    COMMAND ${GZIP} -9nf -k ${stage}/${file}
    DEPENDS ${stage}/${file} VERBATIM)
  list(APPEND staged ${stage}/${file}.gz)
endforeach()
# Debian Policy: a translated page goes under the language's own folder.
install(FILES ${stage}/zolvander.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${stage}/nl/zolvander.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/nl/man6)
install(FILES ${stage}/copyright ${stage}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zolvander)
# A school's settings file to start from.
install(FILES ${pack}/zolvander.conf.example DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zolvander)
# The guide for parents and teachers, opened by the progress window's help.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/${ZOLVANDER_GUIDE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zolvander)

add_custom_target(zolvander_install_files ALL DEPENDS ${staged})

# cpack -G DEB: zolvander_1.0-1_amd64.deb
set(CPACK_PACKAGE_NAME zolvander)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR TALMIRO)
set(CPACK_PACKAGE_CONTACT "TALMIRO <${ZOLVANDER_CONTACT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic game with brackets for primary-school children")
set(CPACK_PACKAGE_DESCRIPTION
  "Zolvander is an arithmetic practice game for Dutch-speaking primary-school
children: sums with brackets to 100 or to 1000, with sounds, points, the
worked solution after every answer, a top-10 table and background music.
Every text in the game is Dutch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZOLVANDER_WEBSITE})
# The linked libraries (Qt and what it brings) come from dpkg-shlibdeps, with
# their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides those: what is loaded at run time and so dpkg-shlibdeps cannot see
# (SDL2 and SDL2_mixer, at the versions the build asks for; Qt's SVG, window
# system and SQLite plugins), the fonts that stand in for Arial and Courier
# New, and the General MIDI sound font for the tunes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0 (>= 2.6.0)")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
  ", libqt6svg6, libqt6sql6-sqlite, qt6-qpa-plugins, fonts-liberation, timgm6mb-soundfont")
# Qt's own texts in Dutch (qtbase_nl.qm), read at start.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
# Qt's PostgreSQL plugin: only for a school that keeps the progress on a server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libqt6sql6-psql")
# Reading aloud: speech-dispatcher with the Dutch espeak-ng voice (the game
# speaks its protocol itself, no library); without it the game runs and the
# switch stays off.
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", speech-dispatcher-espeak-ng")
include(CPack)
