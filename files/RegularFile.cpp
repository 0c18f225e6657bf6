// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include "FileNames.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a regular file into one buffer and turns each failure it meets into a FileRead with a
// status and a reason. readRegularFile checks the path, opens it, checks the descriptor again,
// settles the size, allocates, then reads until that size or the end of the file. The small
// helpers build the failed results, and Descriptor closes the file on every way out. errno is
// handed over as an argument of the return, so it is taken before that close can change it.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileRead failure(FileRead::Status status, const QString &reason)
{
    FileRead result;
    result.status = status;
    result.reason = reason;
    return result;
}

FileRead systemFailure(int error)
{
    // ENOTDIR counts as missing too: in "a.txt/b" with a.txt a plain file, nothing can exist at
    // that path.
    return failure(error == ENOENT || error == ENOTDIR ? FileRead::Status::Missing
                                                        : FileRead::Status::Failed,
                   systemReason(error));
}

FileRead notRegular()
{
    return failure(FileRead::Status::NotRegular, QStringLiteral("it is not a regular file"));
}

// Owns one open descriptor. Copying is deleted because two owners would close the same number
// twice, perhaps after the system had given it to another file.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A large buffer is asked for in huge pages where the system offers them: a 50 MB caption file
// otherwise spends a sixth of its reading time faulting in 4 KB pages.
void adviseHugePages(QByteArray &bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (bytes.size() < qsizetype(4) << 20)
        return;
    // Only whole 2 MB pages inside the buffer are advised: the start is rounded up, the end down.
    // A 5 MB buffer at address 1 MB runs to 6 MB, so 2 MB to 6 MB is advised. The result is
    // ignored, as this is only a hint.
    const auto start = reinterpret_cast<uintptr_t>(bytes.data());
    const auto begin = (start + kHuge - 1) & ~(kHuge - 1);
    const auto end = (start + uintptr_t(bytes.size())) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

} // namespace

FileRead readRegularFile(const QString &path, qint64 limit, OverLimit overLimit)
{
    const QByteArray name = encodeFileName(path);
    struct stat info;
    if (name.isEmpty())
        return systemFailure(ENOENT);
    // Looked at first, so that a pipe or a device is never opened at all.
    if (::stat(name.constData(), &info) != 0)
        return systemFailure(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return systemFailure(errno);
    // Fills info anew, so the type and the size below belong to the file that was opened, whatever
    // the path names by now.
    if (::fstat(fd.get(), &info) != 0)
        return systemFailure(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();

    qint64 size = info.st_size;
    // A file of exactly `limit` bytes is still read whole.
    if (size > limit) {
        if (overLimit == OverLimit::Refuse)
            return failure(FileRead::Status::TooLarge,
                           QStringLiteral("it is larger than %1").arg(sizeText(limit)));
        size = limit;
    }
    FileRead result;
    try {
        result.bytes = QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return failure(FileRead::Status::OutOfMemory,
                       QStringLiteral("there is not enough memory to read it"));
    }
    adviseHugePages(result.bytes);
    qint64 got = 0;
    // read may deliver less than asked, so each turn continues at `got`. An empty file skips the
    // loop and counts as read.
    while (got < size) {
        const ssize_t n = ::read(fd.get(), result.bytes.data() + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemFailure(errno);
        if (n == 0)
            break;  // it was cut shorter while read
        got += n;
    }
    // Drops the tail that was never filled, since the buffer was allocated uninitialized.
    result.bytes.truncate(got);
    result.status = FileRead::Status::Read;
    return result;
}

QString sizeText(qint64 bytes)
{
    // A unit is used only when it divides the size exactly: 1572864 gives "1536 KB", 1500 gives
    // "1500 bytes".
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}
