// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "FileNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

constexpr int kHeaderBytes = 4;
constexpr int kSilentConnectionMs = 10000;
constexpr char kTaken = 'K';

// The settings file's path without "." and "..", its folder resolved through links where it
// exists; the file itself need not exist yet.
QString normalisedPath(const QString &path)
{
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

// A folder only this user can enter: a real folder (no link), the user's own, that no one else
// may read, write or search.
bool isPrivateFolder(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// The folder for this user's sockets: $XDG_RUNTIME_DIR when it is private, as it should be;
// else a private folder "orb-<uid>-XXXXXX" in the temporary folder, made when `make` says so.
// Its name cannot be foreseen, so no other user can take it first: folders of that prefix that
// are not private (another's, a link, readable by others) are passed over. Of several, the
// first by name; a start that makes one at the same time as another takes the same. Empty
// when there is none.
QString privateSocketFolder(bool make)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    const QString temp = QDir::tempPath();
    const QString prefix = QStringLiteral("orb-%1-").arg(::getuid());
    const auto find = [&] {
        QStringList names = folderEntries(temp).filter(QRegularExpression(u'^' + prefix + QStringLiteral("[A-Za-z0-9]{6}$")));
        names.sort();
        for (const QString &name : std::as_const(names))
            if (isPrivateFolder(temp + u'/' + name))
                return temp + u'/' + name;
        return QString();
    };
    QString folder = find();
    if (!folder.isEmpty() || !make)
        return folder;
    QByteArray pattern = encodeFileName(temp + u'/' + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return {};
    folder = find();
    if (folder != decodeFileName(pattern))
        ::rmdir(pattern.constData());
    return folder;
}

QString socketIn(const QString &folder, const QString &program, const QString &settingsPath)
{
    if (folder.isEmpty())
        return {};
    const QByteArray hash = QCryptographicHash::hash(normalisedPath(settingsPath).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return folder + u'/' + program + u'-' + QString::fromLatin1(hash);
}

// Only a socket of this user is another start of this program.
bool isOwnSocket(const QString &path)
{
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0
        && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

QByteArray encodeFiles(const QStringList &files)
{
    QByteArray payload;
    for (const QString &file : files)
        payload += encodeFileName(file) + '\0';
    QByteArray message(kHeaderBytes, '\0');
    qToBigEndian(quint32(payload.size()), message.data());
    return message + payload;
}

} // namespace

SingleInstance::SingleInstance(const QString &program, const QString &settingsPath, QObject *parent)
    : QObject(parent), m_program(program), m_settingsPath(settingsPath)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString &program, const QString &settingsPath)
{
    return socketIn(privateSocketFolder(false), program, settingsPath);
}

bool SingleInstance::peerIsThisUser(int socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::getuid();
}

bool SingleInstance::handOver(const QStringList &files, int timeoutMs)
{
    const QString path = socketPath(m_program, m_settingsPath);
    if (!isOwnSocket(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray message = encodeFiles(files);
    if (message.size() - kHeaderBytes > kMaxMessageBytes)
        return false;
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    // Without socket options the server binds the name itself, which fails while the name is
    // taken (with options it would be made elsewhere and renamed over a running program's).
    // Only the user may connect: the socket's folder is the user's alone, and a peer of
    // another user is refused all the same (accept).
    m_socketPath = socketIn(privateSocketFolder(true), m_program, m_settingsPath);
    if (m_socketPath.isEmpty()) {
        qWarning("No private folder for the socket of a running program: this one runs alone");
        return false;
    }
    auto *server = new QLocalServer(this);
    if (!server->listen(m_socketPath)) {
        // A socket nobody answers on was left by a program that ended without removing it.
        QLocalSocket probe;
        if (isOwnSocket(m_socketPath)) {
            probe.connectToServer(m_socketPath);
            probe.waitForConnected(1000);
        }
        if (probe.state() == QLocalSocket::ConnectedState || !isOwnSocket(m_socketPath)
            || !QLocalServer::removeServer(m_socketPath) || !server->listen(m_socketPath)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsThisUser(int(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kHeaderBytes + kMaxMessageBytes);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(kSilentConnectionMs, socket, [socket] { socket->abort(); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kHeaderBytes)
        return;
    QByteArray header = socket->peek(kHeaderBytes);
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    if (length > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length))
        return;
    socket->skip(kHeaderBytes);
    const QByteArray payload = socket->read(length);
    if (!payload.isEmpty() && !payload.endsWith('\0')) {
        socket->abort();
        return;
    }
    QStringList files;
    for (const QByteArray &file : payload.split('\0'))
        if (!file.isEmpty())
            files << decodeFileName(file);
    // Answer first: the later start may end while the files are opened.
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit filesReceived(files);
}
