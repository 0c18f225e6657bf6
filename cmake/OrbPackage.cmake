# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of both players and smidump, made by CPack from the install rules:
#   cmake --build build --target package     (or: cd build && cpack -G DEB)
# Its Depends line comes from the libraries the programs link (dpkg-shlibdeps) and the packages
# they use at run time without linking: libmpv, loaded with the first film; FluidSynth, loaded
# with the first MIDI file; Qt's X11 platform plugin; the General MIDI sound font FluidSynth
# plays MIDI files with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orb-players)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR KELVO2)
set(CPACK_PACKAGE_CONTACT "KELVO2 <orb-players@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media players with Korean SAMI captions (orba, orbik)")
set(CPACK_PACKAGE_DESCRIPTION
  "Two media players, orba (classic) and orbik (skinned), that play films and
music with their Korean SAMI captions (.smi) in a see-through window over the
video, and smidump, which shows how they read a caption file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libmpv2, libfluidsynth3, qt6-qpa-plugins, timgm6mb-soundfont | sf2-soundfont-gm")
# Hangul for the menus and captions (the programs ask fontconfig for Nanum first).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum")

include(CPack)
