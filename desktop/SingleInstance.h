// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per settings file, so that two never overwrite each other's file. The
// first start listens on a local socket named after its settings file; a later start of the same
// program with the same settings file hands its files to it and ends. No session bus is needed.
//
// The socket lies in a folder only the user can enter: $XDG_RUNTIME_DIR when it is private
// (the user's own, 0700, no link), else a private folder "orb-<uid>-XXXXXX" made in the
// temporary folder, whose name no other user can foresee and take first. Only a socket owned by
// the user is taken for a running program, and the running program answers only peers of its
// own user (SO_PEERCRED).
//
// A hand-over is one message: a 4-byte big-endian length, then that many bytes of UTF-8 paths,
// each ended by a NUL; the running program answers one byte when it has taken them. Messages
// over kMaxMessageBytes, malformed ones and connections that stay silent are dropped.
// UI thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxMessageBytes = 8 * 1024 * 1024;

    SingleInstance(const QString &program, const QString &settingsPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's full path for program with that settings file: the same for every spelling
    // of the file's path (relative, with "..", through a symbolic link to its folder). Empty
    // while there is no private folder for it (none is made here; listen makes one).
    static QString socketPath(const QString &program, const QString &settingsPath);

    // Whether the peer of a connected local socket runs as this program's user.
    static bool peerIsThisUser(int socketDescriptor);

    // Gives files (absolute paths; none just brings the running program to the front) to the
    // program running with this settings file. True when it took them; false when none runs or
    // it did not answer within timeoutMs. Blocks for at most about twice timeoutMs.
    bool handOver(const QStringList &files, int timeoutMs = 5000);

    // Listens for later starts. A socket left behind by a program that ended without removing
    // it is replaced. False when another running program listens already (as after
    // --new-instance) or the socket cannot be made; this program then runs alone.
    bool listen();
    bool isListening() const;

signals:
    // A later start handed these files over; empty when it was started without files.
    void filesReceived(const QStringList &files);

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QString m_program;
    QString m_settingsPath;
    QString m_socketPath;   // where listen() listens
    QLocalServer *m_server = nullptr;
};
