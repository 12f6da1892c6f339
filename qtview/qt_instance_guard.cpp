#include "qtview/qt_instance_guard.h"

#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <cassert>
#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::qtview {

namespace {

/// What a later copy writes to the first.
constexpr char ComeForwardRequest[] = "come-forward\n";
/// How long a later copy keeps trying to reach the first before it runs on its own. The
/// first copy listens right after it takes the lock, so only a copy that cannot be reached
/// at all uses up this time.
constexpr int ReachFirstMs = 1000;
/// How long a later copy waits for its request to be written.
constexpr int WriteRequestMs = 1000;
/// The longest file name in a guard's folder: a name and ".socket".
constexpr int MaxFileNameChars = QtInstanceGuard::MaxNameChars + 7;

int RemainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

/// True when a folder path leaves room for every file name of a guard.
bool RoomForNames(const QString& folder) {
    return QtInstanceGuard::SocketPathFits(folder + u'/' + QString(MaxFileNameChars, u'x'));
}

} // namespace

QtInstanceGuard::QtInstanceGuard(KeyName name) : QtInstanceGuard(QString(), std::move(name)) {
    defaultFolder_ = true;
}

QtInstanceGuard::QtInstanceGuard(QString folder, KeyName name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

QtInstanceGuard::~QtInstanceGuard() {
    if (server_ != nullptr) {
        server_->close();
    }
}

QString QtInstanceGuard::PrivateFolder(const QString& path, bool create) {
    const QByteArray bytes = QFile::encodeName(path);
    if (!bytes.startsWith('/')) {
        return {};
    }
    bool made = false;
    if (create) {
        made = ::mkdir(bytes.constData(), 0700) == 0;
        if (!made && errno != EEXIST) {
            return {};
        }
    }
    // The folder itself is opened and examined, so a link put in its place is never followed.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat st {};
    bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (own && made) {
        // The umask may have taken more than the others' bits away.
        own = ::fchmod(fd, 0700) == 0;
    } else if (own) {
        own = (st.st_mode & 0777) == 0700;
    }
    ::close(fd);
    return own ? path : QString();
}

QString QtInstanceGuard::DefaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && RoomForNames(runtime)) {
        if (QString folder = PrivateFolder(runtime, false); !folder.isEmpty()) {
            return folder;
        }
    }
    const QString own = QStringLiteral("velmora-%1").arg(::getuid());
    QString tried;
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        if (base.isEmpty()) {
            continue;
        }
        const QString path = QDir::cleanPath(base + u'/' + own);
        if (path == tried || !RoomForNames(path)) {
            continue;
        }
        tried = path;
        if (QString folder = PrivateFolder(path, true); !folder.isEmpty()) {
            return folder;
        }
    }
    return {};
}

bool QtInstanceGuard::SocketPathFits(const QString& path) {
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un{}.sun_path));
}

QString QtInstanceGuard::FileOf(const std::string& key, const char* extension) const {
    return folder_ + u'/' + ToQString(name_(key)) + QLatin1String(extension);
}

QString QtInstanceGuard::SocketPath(const std::string& key) const {
    return FileOf(key, ".socket");
}

QString QtInstanceGuard::LockPath(const std::string& key) const {
    return FileOf(key, ".lock");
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
    if (!name_) {
        return false;
    }
    if (defaultFolder_) {
        folder_ = DefaultFolder();
    }
    if (folder_.isEmpty() || !SocketPathFits(SocketPath(key))) {
        return false;
    }
    lock_ = std::make_unique<QLockFile>(LockPath(key));
    // Never stale by age: only a lock whose process no longer runs is taken over.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(100)) {
        Listen();
        return false;
    }
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    another_ = held && ReachFirst();
    return another_;
}

void QtInstanceGuard::Listen() {
    const QString path = SocketPath(key_);
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &QtInstanceGuard::OnConnection);
    if (!server_->listen(path)) {
        // Nobody could reach this copy: holding the lock would only make later copies wait.
        delete server_;
        server_ = nullptr;
        lock_.reset();
    }
}

bool QtInstanceGuard::ReachFirst() {
    const QString path = SocketPath(key_);
    QDeadlineTimer deadline(ReachFirstMs);
    first_ = std::make_unique<QLocalSocket>();
    while (true) {
        first_->connectToServer(path);
        if (first_->waitForConnected(RemainingMs(deadline))) {
            return true;
        }
        first_->abort();
        if (deadline.hasExpired()) {
            first_.reset();
            return false;
        }
        QThread::msleep(50);
    }
}

void QtInstanceGuard::AskFirstToComeForward() {
    assert(decided_ && another_ && first_ != nullptr);
    QDeadlineTimer deadline(WriteRequestMs);
    first_->write(ComeForwardRequest);
    while (first_->bytesToWrite() > 0 && !deadline.hasExpired()) {
        first_->waitForBytesWritten(RemainingMs(deadline));
    }
    first_->disconnectFromServer();
    if (first_->state() != QLocalSocket::UnconnectedState) {
        first_->waitForDisconnected(100);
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
