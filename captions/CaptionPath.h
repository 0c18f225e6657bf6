// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The caption path of a media path: the path cut at the first "." of its file name (the part
// after the last "/"), with ".smi" appended. A file name without a dot keeps the whole path.
// "/v/movie.avi" and "/v/movie.cd1.avi" both give "/v/movie.smi"; "/v.x/clip" gives
// "/v.x/clip.smi". Pure string work: the file system is not asked.
QString captionPathOf(const QString &mediaPath);

// The caption file to read for a caption path: the path itself when it names a regular file
// (links followed); otherwise a regular file in the same folder whose name differs from it only
// in letter case (caption files copied from other systems are often named "Movie.SMI"); when
// several do, the one whose name sorts first by code point. Pipes, devices and folders never
// count, whatever links lead to them. Returns an empty string when there is none. The returned
// path keeps the folder part of `captionPath` as it was written. Names are as FileNames.h has
// them.
QString findCaptionFile(const QString &captionPath);
