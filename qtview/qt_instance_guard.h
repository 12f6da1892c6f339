#pragma once
// The single-instance rule on a lock file and a local socket, both private to the user and
// to the desktop session. The socket is a plain Unix socket watched by the event loop: the
// rule needs one line from a later copy, not a network library loaded at every start.
#include "toolkit/services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace velmora::qtview {

/// One lock file decides which copy is first: the copy that holds it listens on a local
/// socket beside it; a later copy finds the lock held, connects and writes its request to come
/// forward. The names of lock and socket come from the program (see KeyName): two copies run
/// apart exactly when their names differ, and the programs name them after the user, the
/// desktop session and the key. Lock and socket live in a folder that only the user can enter.
/// Nothing that no running copy answers stops a start: the lock of a process that no longer
/// runs is taken over, the first copy removes any old socket before it listens and gives the
/// lock up when it cannot listen, and a later copy that cannot reach the first runs as a copy
/// of its own.
class QtInstanceGuard final : public QObject, public toolkit::InstanceGuard {
    Q_OBJECT
  public:
    /// The file name (without extension) of the lock and the socket of a key: ASCII letters,
    /// digits and '-' only, at most MaxNameChars, and different for every copy that must run
    /// apart from another.
    using KeyName = std::function<std::string(const std::string& key)>;
    /// The longest name a KeyName may give.
    static constexpr int MaxNameChars = 33;

    /// Lock and socket in DefaultFolder(), named by `name`. The folder is looked for (and
    /// made) only when the program first asks. Without a `name` the guard guards nothing:
    /// every copy counts as the first.
    explicit QtInstanceGuard(KeyName name = {});
    /// Lock and socket in `folder`, named by `name` (tests use a private folder). An empty
    /// folder guards nothing: every copy counts as the first.
    QtInstanceGuard(QString folder, KeyName name);
    ~QtInstanceGuard() override;

    /// Decides once per guard: later calls with the same key give the same answer (the
    /// program may ask before it shows its first window and again in its load step). A guard
    /// serves one key. True only when a first copy holds the lock and accepts a connection
    /// within about a second; when the lock or the socket cannot be made at all, or the first
    /// copy does not answer, this copy counts as a first copy that nobody reaches, so the
    /// program still runs.
    bool AnotherInstanceRuns(const std::string& key) override;
    /// Writes the request to come forward to the first copy reached by AnotherInstanceRuns
    /// and returns once it is written, or after about a second.
    void AskFirstToComeForward() override;
    /// On each request the handler runs as a window event; then every shown window of the
    /// program comes forward: restored from minimised, in the state its form asks, raised and
    /// activated.
    void OnComeForward(std::function<void()> handler) override;

    /// `path` when it is a folder of this user's own: not a link, owned by the user, mode
    /// 0700. When `create` and nothing is there, it is made first with mode 0700. Empty when
    /// the folder is missing, someone else's, reachable by others or not a folder.
    static QString PrivateFolder(const QString& path, bool create);
    /// Where lock and socket live: $XDG_RUNTIME_DIR when it is private, else
    /// "velmora-<uid>" in the temp folder ($TMPDIR, else /tmp), else "velmora-<uid>" in /tmp;
    /// a candidate counts only when a socket path in it stays within the system's limit.
    /// Empty when none can be trusted: every copy then runs unguarded.
    static QString DefaultFolder();
    /// True when a local socket can be bound at `path` (at most 107 bytes).
    static bool SocketPathFits(const QString& path);

    /// Where the socket of `key` lives.
    QString SocketPath(const std::string& key) const;
    /// Where the lock of `key` lives.
    QString LockPath(const std::string& key) const;
    /// True while this copy listens for later copies.
    bool Listening() const;

  private:
    /// A later copy that has connected, until its request is read.
    struct Caller;

    bool ReachFirst();
    void Listen();
    void OnConnection();
    void OnRequestData(Caller& caller);
    void Drop(const Caller& caller);
    void ComeForward();

    QString FileOf(const std::string& key, const char* extension) const;

    bool defaultFolder_ = false;
    QString folder_;
    KeyName name_;
    std::string key_;
    bool decided_ = false;
    bool another_ = false;
    /// The lock file, open and locked while this copy is the first; -1 otherwise.
    int lock_ = -1;
    /// This copy's connection to the first copy, once reached; -1 before.
    int first_ = -1;
    /// The listening socket of a first copy; -1 when it does not listen.
    int server_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::vector<std::unique_ptr<Caller>> callers_;
    std::function<void()> handler_;
};

} // namespace velmora::qtview
