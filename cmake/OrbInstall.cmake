# SPDX-License-Identifier: GPL-3.0-or-later
# What an installation holds (cmake --install, any prefix, DESTDIR honoured; the Debian package
# is made from the same rules, see OrbPackage.cmake):
#   bin/orba, bin/orbik, bin/smidump
#   lib/[<multiarch>/]orb-players/modules/orb-sync.so   the automatic caption sync, loaded by
#                               the players (two folders down: a private module, no ldconfig)
#   share/<program>/            the data the programs look for beside their folder: help.html,
#                               orbik_skins
#   share/applications/<program>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/{scalable,NxN}/apps/<program>.{svg,png}
#   share/man/man1/<program>.1.gz (from the programs' --help, through help2man)
#   share/<program>/screenshots/<program>.png (the AppStream file's screenshot)
#   share/doc/orb-players/copyright, changelog.gz (the licence and history, as Debian keeps them)
# orbik's part is installed when its target exists.
include(GNUInstallDirs)
# Where the players' loadable parts are installed, and where the players look for them.
set(ORB_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/orb-players/modules)

# The media types of the play list's files (PlayList::mediaExtensions): AVI, ASF, ASX, MPEG (and
# .DAT as MPEG video), MP3, MP2, WAV, WMV, MIDI, then MP4 and M4V, Matroska, WebM, QuickTime,
# MPEG transport streams, Flash video, 3GPP, Ogg (Vorbis, Opus, Theora), FLAC, M4A and AAC,
# with the older names file managers still use for some. The desktop entries, the AppStream
# files and the player's MPRIS interface list them.
set(ORB_MEDIA_MIME_TYPES
  "video/x-msvideo;application/vnd.ms-asf;video/x-ms-asf;audio/x-ms-asx;video/mpeg;audio/mpeg;audio/mp2;audio/x-wav;video/x-ms-wmv;audio/midi;video/mp4;video/x-m4v;video/x-matroska;video/webm;video/quicktime;video/mp2t;video/x-flv;video/3gpp;video/ogg;audio/ogg;application/ogg;audio/x-vorbis+ogg;audio/x-opus+ogg;audio/flac;audio/x-flac;audio/mp4;audio/x-m4a;audio/aac;audio/x-aac;")
set(ORB_RELEASE_DATE 2026-12-20)
# The project's pages, where the AppStream files' screenshots are published (the same pictures
# are installed, share/<program>/screenshots/).
set(ORB_HOMEPAGE "https://orb-players.example.org/")
set(ORB_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# The program's man page, made from its --help and --version and the sections in
# data/man/<name>.h2m, compressed as Debian keeps man pages.
function(orb_man_page name description)
  set(page ${CMAKE_BINARY_DIR}/man/${name}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --section=1 --name=${description}
            --include=${PROJECT_SOURCE_DIR}/data/man/${name}.h2m --output=${page} $<TARGET_FILE:${name}>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${name} ${PROJECT_SOURCE_DIR}/data/man/${name}.h2m
    COMMENT "Writing the man page of ${name}"
    VERBATIM)
  add_custom_target(${name}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# A player program: its binary, man page, desktop entry, AppStream file and icons; the icons
# are compiled into the program too, for its windows (see ProgramIcon).
function(orb_install_player name description)
  set(icons ${PROJECT_SOURCE_DIR}/data/icons/${name})
  set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  orb_man_page(${name} "${description}")

  set(pictures)
  foreach(size ${ORB_ICON_SIZES})
    list(APPEND pictures ${icons}/${name}-${size}.png)
    install(FILES ${icons}/${name}-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${name}.png)
  endforeach()
  install(FILES ${icons}/${name}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  qt_add_resources(${name} ${name}_icons PREFIX /icons/${name} BASE ${icons} FILES ${pictures})

  # The desktop entry names the installed binary by its full path, known only when installing
  # (cmake --install --prefix, the package's /usr): the media types go in now, the prefix then,
  # written straight into the installation (so that installs side by side share no file).
  set(ORB_INSTALL_BINDIR "@ORB_INSTALL_BINDIR@")
  set(entry ${CMAKE_BINARY_DIR}/desktop/${name}.desktop.in)
  configure_file(${desktop}/${name}.desktop.in ${entry} @ONLY)
  install(CODE "
    set(ORB_INSTALL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${name}.desktop\")
    message(STATUS \"Installing: \${installed}\")
    configure_file(\"${entry}\" \"\${installed}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${installed}\")")

  string(REPLACE ";" "</mediatype>\n    <mediatype>" types "${ORB_MEDIA_MIME_TYPES}")
  string(REGEX REPLACE "\n    <mediatype>$" "" types "    <mediatype>${types}")
  set(ORB_METAINFO_MEDIATYPES "${types}\n")
  # The screenshot's size, as data/screenshots/make.sh made it.
  set(screenshot ${PROJECT_SOURCE_DIR}/data/screenshots/${name}.png)
  file(READ ${screenshot} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR ORB_SCREENSHOT_WIDTH "0x${width}")
  math(EXPR ORB_SCREENSHOT_HEIGHT "0x${height}")
  install(FILES ${screenshot} DESTINATION ${CMAKE_INSTALL_DATADIR}/${name}/screenshots)
  configure_file(${desktop}/${name}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/desktop/org.kelvo2.${name}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/org.kelvo2.${name}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endfunction()

# Called at the end of the top-level CMakeLists.txt, once every program's target is known.
function(orb_install_all)
  orb_install_player(orba "media player with Korean SAMI captions")
  install(FILES ${PROJECT_SOURCE_DIR}/data/help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/orba)

  if(TARGET orbik)
    orb_install_player(orbik "skinned media player with Korean SAMI captions")
    # The default skin, where orbik looks for it when it is not beside the program.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/orbik_skins DESTINATION ${CMAKE_INSTALL_DATADIR}/orbik)
    install(FILES ${PROJECT_SOURCE_DIR}/data/orbik/help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/orbik)
  endif()

  install(TARGETS smidump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The automatic sync, which the players load when it is first run (SyncModuleLoader).
  install(TARGETS orb_sync_module LIBRARY DESTINATION ${ORB_MODULE_DIR})
  orb_man_page(smidump "show how the players read a SAMI caption file")

  # The licence in Debian's machine-readable form and the history, compressed without a time
  # stamp so that two builds make the same file.
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/orb-players)
  set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/package/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog
    COMMENT "Compressing the changelog")
  add_custom_target(orb_changelog ALL DEPENDS ${changelog})
  install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${changelog} DESTINATION ${doc})
endfunction()
