// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used both to make names and to recognise them; with another length or alphabet, left-overs in
// the present pattern would no longer be found.
constexpr int kNameTail = 6;  // "<name>.XXXXXX", the pattern Qt's own temporary files use too
constexpr char kTailCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

bool failWithErrno(QString *reason)
{
    return fail(reason, systemReason(errno));
}

// Sole owner of a file descriptor, hence not copyable: a second owner would close the number
// again, perhaps after it was reused. Closing also gives up the flock taken through it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes and reports close's own error (a delayed write error on some file systems).
    bool close()
    {
        // m_fd is cleared first so that the destructor does not close the number a second time.
        // EINTR counts as closed, and a retry could hit a descriptor another thread has just
        // opened.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int m_fd;
};

// The file a write replaces: path itself, or where the link at path leads.
QByteArray targetOf(const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return QByteArray(resolved);
    // A dangling link: the file is made where it points.
    QByteArray link(PATH_MAX, Qt::Uninitialized);
    // readlink adds no terminating NUL; the length it returns is the only mark of the end.
    const ssize_t n = ::readlink(path.constData(), link.data(), size_t(link.size()));
    if (n <= 0)
        return path;
    link.truncate(n);
    if (link.startsWith('/'))
        return link;
    // A relative link counts from the folder the link is in: "/a/conf" pointing to "real/conf"
    // gives "/a/real/conf".
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? link : path.left(slash + 1) + link;
}

bool isLeftOver(QByteArrayView entry, QByteArrayView name)
{
    // For the name "a.ini" (5 characters) only entries of 5 + 1 + 6 = 12 characters qualify, such
    // as "a.ini.Xy12Zz".
    if (entry.size() != name.size() + 1 + kNameTail || !entry.startsWith(name)
        || entry[name.size()] != '.')
        return false;
    // NUL is tested separately because strchr also finds the string's own terminator.
    for (const char c : entry.last(kNameTail))
        if (c == 0 || !std::strchr(kTailCharacters, c))
            return false;
    return true;
}

// Removes the "<name>.XXXXXX" files in folder that no running writer holds.
void removeLeftOvers(const QByteArray &folder, QByteArrayView name)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isLeftOver(entry->d_name, name))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        // O_NONBLOCK keeps a pipe with a matching name from blocking the open, and O_NOFOLLOW
        // refuses links.
        const Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Getting the lock without waiting shows that no writer holds the file; a busy one is
        // skipped. The descriptor closes at the end of each pass and drops the lock.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

bool makeFolder(const QByteArray &folder)
{
    struct stat info;
    if (::stat(folder.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0 && !makeFolder(folder.left(slash)))
        return false;
    // What the program writes (the settings file, the list of what the user watches) is the
    // user's alone: a folder made for it too.
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST;
}

// Makes and locks a new file "<target>.XXXXXX". The lock tells removeLeftOvers of other writers
// that it is in use; a file another writer's clean-up removed before it was locked is given up.
bool createNewFile(const QByteArray &target, Descriptor &fd, QByteArray &newPath, QString *reason)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        newPath = target + '.';
        for (int i = 0; i < kNameTail; ++i)
            newPath += kTailCharacters[QRandomGenerator::global()->bounded(int(sizeof kTailCharacters - 1))];
        fd.reset(::open(newPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return failWithErrno(reason);
        }
        struct stat info;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &info) == 0
            && info.st_nlink > 0)
            return true;
    }
    fd.reset();
    return fail(reason, systemReason(EEXIST));
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes; the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            // A write of 0 bytes sets no errno and could repeat forever, so it is reported as a
            // full disk.
            errno = ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// Makes the rename itself last through a power cut. Failure is ignored, as the new file is already
// in place.
void syncFolder(const QByteArray &folder)
{
    const Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason)
{
    const QByteArray target = targetOf(encodeFileName(absoluteFileName(path)));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArrayView name = QByteArrayView(target).sliced(slash + 1);
    if (name.isEmpty())
        return fail(reason, systemReason(EISDIR));
    if (!makeFolder(folder))
        return fail(reason, QStringLiteral("cannot create the folder \"%1\": %2")
                                .arg(decodeFileName(folder), systemReason(errno)));
    removeLeftOvers(folder, name);

    Descriptor fd;
    QByteArray newPath;
    if (!createNewFile(target, fd, newPath, reason))
        return false;
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    bool written = writeAll(fd.get(), bytes);
    // The file keeps its owner (root saving through a link to a user's file must not lock that
    // user out), then its permissions, which chown may have cleared of set-id bits. Only root
    // can give a file away: anyone else's new file stays their own, as any editor's save.
    if (written && replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        written = ::fchown(fd.get(), old.st_uid, old.st_gid) == 0 || errno == EPERM;
    if (written && replacing)
        written = ::fchmod(fd.get(), old.st_mode & 07777) == 0 || errno == EPERM;
    written = written && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    // The new file stays open, and so locked, until it has taken the old one's place.
    if (!written) {
        ::unlink(newPath.constData());
        errno = writeError;
        return failWithErrno(reason);
    }
    if (::rename(newPath.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(newPath.constData());
        errno = renameError;
        return failWithErrno(reason);
    }
    fd.close();
    syncFolder(folder);
    return true;
}
