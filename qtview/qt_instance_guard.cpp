#include "qtview/qt_instance_guard.h"

#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cassert>

#include <unistd.h>

namespace velmora::qtview {

namespace {

/// What a later copy writes to the first.
constexpr char ComeForwardRequest[] = "come-forward\n";
/// How long a later copy keeps trying to reach the first, which may still be starting.
constexpr int ReachFirstMs = 2000;
/// Longest part of a key kept in a name: a socket path holds at most 107 bytes.
constexpr int MaxKeyChars = 32;

QString DefaultFolder() {
    // Without XDG_RUNTIME_DIR Qt would make up a folder and warn; the name carries the user.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty() && QDir(runtime).exists()) {
            return runtime;
        }
    }
    return QDir::tempPath();
}

} // namespace

QtInstanceGuard::QtInstanceGuard() : QtInstanceGuard(DefaultFolder()) {}

QtInstanceGuard::QtInstanceGuard(QString folder) : folder_(std::move(folder)) {}

QtInstanceGuard::~QtInstanceGuard() {
    if (server_ != nullptr) {
        server_->close();
    }
}

QString QtInstanceGuard::NameFor(const std::string& key) {
    const QString text = ToQString(key);
    QString safe;
    for (const QChar ch : text) {
        if (safe.size() == MaxKeyChars) {
            break;
        }
        const bool plain = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                           (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u'_';
        safe += plain ? ch : QChar(u'_');
    }
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    return QStringLiteral("%1-%2-u%3").arg(safe, QString::fromLatin1(digest)).arg(getuid());
}

QString QtInstanceGuard::SocketPath(const std::string& key) const {
    return QDir(folder_).filePath(NameFor(key) + QStringLiteral(".socket"));
}

bool QtInstanceGuard::Listening() const {
    return server_ != nullptr && server_->isListening();
}

bool QtInstanceGuard::AnotherInstanceRuns(const std::string& key) {
    if (decided_) {
        assert(key == key_ && "one guard serves one key");
        return another_;
    }
    decided_ = true;
    key_ = key;
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(NameFor(key) + ".lock"));
    // Never stale by age: only a lock whose process no longer runs is taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(100)) {
        another_ = lock_->error() == QLockFile::LockFailedError;
        if (!another_) {
            qWarning("single instance: no lock in %s; running anyway", qPrintable(folder_));
        }
        return another_;
    }
    const QString path = SocketPath(key);
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &QtInstanceGuard::OnConnection);
    if (!server_->listen(path)) {
        qWarning("single instance: cannot listen on %s: %s", qPrintable(path),
                 qPrintable(server_->errorString()));
    }
    return false;
}

void QtInstanceGuard::AskFirstToComeForward() {
    assert(decided_ && another_);
    const QString path = SocketPath(key_);
    QDeadlineTimer deadline(ReachFirstMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(path);
        if (socket.waitForConnected(
                static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            break;
        }
        if (deadline.hasExpired()) {
            qWarning("single instance: the first copy did not answer on %s", qPrintable(path));
            return;
        }
        socket.abort();
        QThread::msleep(50);
    }
    socket.write(ComeForwardRequest);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired()) {
        socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(100);
    }
}

void QtInstanceGuard::OnComeForward(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void QtInstanceGuard::OnConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequestData(socket); });
        if (socket->bytesAvailable() > 0) {
            OnRequestData(socket);
        }
    }
}

void QtInstanceGuard::OnRequestData(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // A request is one short line; anything longer is not one of ours.
        if (socket->bytesAvailable() > 64) {
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(64);
    socket->disconnectFromServer();
    if (line != ComeForwardRequest) {
        return;
    }
    FormWindow::Dispatch([this] {
        if (handler_) {
            handler_();
        }
    });
    for (FormWindow* window : FormWindow::OpenWindows()) {
        window->ComeForward();
    }
}

} // namespace velmora::qtview
