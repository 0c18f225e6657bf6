// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileStamp.h"

#include "FileNames.h"

#include <sys/stat.h>

// Fills the stamp from one stat() call, joining seconds and nanoseconds into one number: 2 s and 5
// ns give 2000000005.
FileStamp fileStampOf(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(encodeFileName(path).constData(), &info) != 0)
        return {};
    return {true, uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
            int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
