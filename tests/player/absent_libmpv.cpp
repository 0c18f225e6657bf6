// SPDX-License-Identifier: GPL-3.0-or-later
// A library that takes libmpv's name and has none of its functions: in front of the real one on
// the library path, it makes the player find a libmpv it cannot use.
extern "C" int orb_not_libmpv() { return 0; }
