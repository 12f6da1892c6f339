#include "qtview/qt_instance_guard.h"

#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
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
/// How long a copy waits for a lock that another holds: one that is just ending gives it up.
constexpr int TakeLockMs = 100;
/// How long a later copy waits for its request to be written.
constexpr int WriteRequestMs = 1000;
/// The longest request line; a caller that sends more without a line end is not one of ours.
constexpr qsizetype MaxRequestBytes = 64;
/// Later copies that may wait at once for the first to accept them.
constexpr int Backlog = 8;
/// The longest file name in a guard's folder: a name and ".socket".
constexpr int MaxFileNameChars = QtInstanceGuard::MaxNameChars + 7;

int RemainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

/// True when a folder path leaves room for every file name of a guard.
bool RoomForNames(const QString& folder) {
    return QtInstanceGuard::SocketPathFits(folder + u'/' + QString(MaxFileNameChars, u'x'));
}

enum class LockState { Taken, Held, Failed };

/// Takes the lock file at `path` into `fd`: an advisory lock on the open file, which the
/// system gives up when the process ends, however it ends, so a lock is never stale: a killed
/// copy's lock is free for the next start. The file names its holder's process on its first
/// line. Nothing is forced to disk: a lock means nothing after a restart, and a sync could
/// hold a start up for as long as the disk is busy. Tries for a little while, as a copy that
/// is just ending gives the lock up; Held when another process keeps it, Failed when the file
/// cannot be opened at all.
LockState TakeLock(const QByteArray& path, int& fd) {
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return LockState::Failed;
    }
    QDeadlineTimer deadline(TakeLockMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            const bool held = errno == EWOULDBLOCK || errno == EINTR;
            ::close(fd);
            fd = -1;
            return held ? LockState::Held : LockState::Failed;
        }
        QThread::msleep(5);
    }
    // The note only tells a person who holds the lock; the lock holds without it.
    const QByteArray holder = QByteArray::number(::getpid()) + '\n';
    const bool noted =
        ::ftruncate(fd, 0) == 0 &&
        ::write(fd, holder.constData(), std::size_t(holder.size())) == ssize_t(holder.size());
    static_cast<void>(noted);
    return LockState::Taken;
}

/// Gives the lock up. The file stays: removing it could let a copy that opened it before
/// and one that creates it anew both hold "the" lock.
void ReleaseLock(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

/// The address of the socket at `path`, which SocketPathFits has accepted.
sockaddr_un AddressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

const sockaddr* AsSocketAddress(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

/// A connection to the socket at `path`, or -1 when nobody listens there.
int ConnectTo(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const sockaddr_un address = AddressOf(path);
    if (::connect(fd, AsSocketAddress(address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QtInstanceGuard::QtInstanceGuard(KeyName name) : QtInstanceGuard(QString(), std::move(name)) {
    defaultFolder_ = true;
}

QtInstanceGuard::QtInstanceGuard(QString folder, KeyName name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

struct QtInstanceGuard::Caller {
    int Fd = -1;
    QByteArray Received;
    std::unique_ptr<QSocketNotifier> Notifier;
};

QtInstanceGuard::~QtInstanceGuard() {
    for (const std::unique_ptr<Caller>& caller : callers_) {
        ::close(caller->Fd);
    }
    if (server_ >= 0) {
        serverNotifier_.reset();
        ::close(server_);
        // The socket goes with the copy that listened on it; the lock goes last, below.
        ::unlink(QFile::encodeName(SocketPath(key_)).constData());
    }
    if (first_ >= 0) {
        ::close(first_);
    }
    ReleaseLock(lock_);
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
    return server_ >= 0;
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
    const LockState state = TakeLock(QFile::encodeName(LockPath(key)), lock_);
    if (state == LockState::Taken) {
        Listen();
        return false;
    }
    another_ = state == LockState::Held && ReachFirst();
    return another_;
}

void QtInstanceGuard::Listen() {
    const QByteArray path = QFile::encodeName(SocketPath(key_));
    // A socket left by a copy that no longer runs (this copy holds the lock) goes first.
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = AddressOf(path);
    if (fd < 0 || ::bind(fd, AsSocketAddress(address), sizeof address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(fd, Backlog) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        // Nobody could reach this copy: holding the lock would only make later copies wait.
        ReleaseLock(lock_);
        return;
    }
    server_ = fd;
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(serverNotifier_.get(), &QSocketNotifier::activated, this,
            &QtInstanceGuard::OnConnection);
}

bool QtInstanceGuard::ReachFirst() {
    const QByteArray path = QFile::encodeName(SocketPath(key_));
    QDeadlineTimer deadline(ReachFirstMs);
    while (true) {
        first_ = ConnectTo(path);
        if (first_ >= 0) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(std::min(50, RemainingMs(deadline))));
    }
}

void QtInstanceGuard::AskFirstToComeForward() {
    assert(decided_ && another_ && first_ >= 0);
    QDeadlineTimer deadline(WriteRequestMs);
    const char* rest = ComeForwardRequest;
    std::size_t left = sizeof ComeForwardRequest - 1;
    while (left > 0 && !deadline.hasExpired()) {
        pollfd writable{first_, POLLOUT, 0};
        if (::poll(&writable, 1, RemainingMs(deadline)) <= 0) {
            continue;
        }
        const ssize_t wrote = ::send(first_, rest, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        if (wrote > 0) {
            rest += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
    }
    // What was written stays readable for the first copy after this end closes.
    ::close(first_);
    first_ = -1;
}

void QtInstanceGuard::OnComeForward(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void QtInstanceGuard::OnConnection() {
    while (true) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return;
        }
        auto caller = std::make_unique<Caller>();
        caller->Fd = fd;
        caller->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Caller& added = *caller;
        connect(added.Notifier.get(), &QSocketNotifier::activated, this,
                [this, &added] { OnRequestData(added); });
        callers_.push_back(std::move(caller));
        OnRequestData(added);
    }
}

void QtInstanceGuard::OnRequestData(Caller& caller) {
    char bytes[MaxRequestBytes];
    while (true) {
        const ssize_t got = ::recv(caller.Fd, bytes, sizeof bytes, 0);
        if (got > 0) {
            caller.Received.append(bytes, got);
            if (caller.Received.contains('\n') || caller.Received.size() > MaxRequestBytes) {
                break;
            }
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // The rest of the line is still on its way.
            return;
        }
        // The caller went away; a request cut short is not one.
        break;
    }
    // A request is one short line; anything longer is not one of ours.
    const qsizetype end = caller.Received.indexOf('\n');
    const bool request =
        end >= 0 && end < MaxRequestBytes && caller.Received.left(end + 1) == ComeForwardRequest;
    Drop(caller);
    if (request) {
        ComeForward();
    }
}

void QtInstanceGuard::Drop(const Caller& caller) {
    const auto it = std::find_if(callers_.begin(), callers_.end(),
                                 [&caller](const auto& c) { return c.get() == &caller; });
    if (it == callers_.end()) {
        return;
    }
    // The notifier goes before its socket: a notifier must never watch a closed descriptor.
    std::unique_ptr<Caller> gone = std::move(*it);
    callers_.erase(it);
    const int fd = gone->Fd;
    gone->Notifier->setEnabled(false);
    // Dropped from inside the notifier's own signal: it is deleted once that has returned.
    gone->Notifier.release()->deleteLater();
    ::close(fd);
}

void QtInstanceGuard::ComeForward() {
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
