# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by scripts/run and scripts/test.

# help2man writes the man pages; libxcb-screensaver0-dev keeps the X screen saver off while a
# film plays; dpkg-dev's dpkg-shlibdeps fills the Debian package's Depends line;
# qt6-translations-l10n puts Qt's own dialogs in Korean; libxcb-damage0-dev is for
# bench/orba's probe, which counts the frames a player draws; libxcb-shape0-dev cuts the
# colour-key windows' masks in device pixels.
# The automatic caption sync decodes a film's sound with FFmpeg's libraries (libavformat-dev,
# libavcodec-dev, libswresample-dev), finds speech with webrtc-audio-processing's voice
# detector and correlates with FFTW (libfftw3-dev); bench/autosync speaks with espeak-ng.
ORB_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libmpv-dev libfluidsynth-dev
  timgm6mb-soundfont fonts-nanum help2man libxcb1-dev libxcb-screensaver0-dev dpkg-dev
  qt6-translations-l10n libxcb-damage0-dev libxcb-shape0-dev libavformat-dev libavcodec-dev
  libswresample-dev libwebrtc-audio-processing-dev libfftw3-dev"
# The desktop tests check the installed files (desktop-file-utils, appstream) and talk to the
# players on a private session bus (dbus-daemon's dbus-run-session, libglib2.0-bin's gdbus).
# clang and its runtime libraries build the fuzz targets (libFuzzer, ASan, UBSan); lintian
# checks the Debian package.
ORB_TEST_PACKAGES="xvfb xauth openbox ffmpeg imagemagick xdotool x11-utils mpv time
  desktop-file-utils appstream dbus-daemon libglib2.0-bin clang libclang-rt-14-dev lintian
  espeak-ng"

# orb_install_missing PACKAGE... : apt-get installs those not yet installed (with sudo
# when not root). Does nothing, and needs no network, when all are there.
orb_install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 \
    install -y --no-install-recommends "${missing[@]}"
}

# orb_build DIR [CMAKE ARGS...] : configures DIR once, then builds what changed.
orb_build() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" --parallel
}
