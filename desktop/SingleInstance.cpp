#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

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

// Only a socket of this user is another start of this program; in the shared temporary folder
// anyone could make one by that name.
bool isOwnSocket(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid();
}

QByteArray encodeFiles(const QStringList &files)
{
    QByteArray payload;
    for (const QString &file : files)
        payload += file.toUtf8() + '\0';
    QByteArray message(kHeaderBytes, '\0');
    qToBigEndian(quint32(payload.size()), message.data());
    return message + payload;
}

} // namespace

SingleInstance::SingleInstance(const QString &program, const QString &settingsPath, QObject *parent)
    : QObject(parent), m_socketPath(socketPath(program, settingsPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString &program, const QString &settingsPath)
{
    const QByteArray hash = QCryptographicHash::hash(normalisedPath(settingsPath).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    const QString name = program + u'-' + QString::fromLatin1(hash);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return QDir(QDir::tempPath()).filePath(name + u'-' + QString::number(getuid()));
}

bool SingleInstance::handOver(const QStringList &files, int timeoutMs)
{
    if (!isOwnSocket(m_socketPath))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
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
    // Only the user may connect: the runtime folder is the user's own; in the temporary
    // folder the socket's permissions (from the umask) keep others out.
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
            files << QString::fromUtf8(file);
    // Answer first: the later start may end while the files are opened.
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit filesReceived(files);
}
