#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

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
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        // Nobody answers on a socket that is there: its program ended without removing it.
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(1000) || !QLocalServer::removeServer(m_socketPath)
            || !server->listen(m_socketPath)) {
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
