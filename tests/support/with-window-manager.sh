#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# with-window-manager.sh COMMAND...: runs COMMAND on the current X display with openbox managing
# it. openbox is up first, so the program connects to a display that already has its window
# manager, as a desktop's programs do; it is ended when COMMAND ends.
openbox >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && { echo "with-window-manager.sh: openbox did not start" >&2; exit 1; }
  sleep 0.05
done
"$@"
