#pragma once
// The single-instance rule on a lock file and a local socket, both private to the user.
#include "toolkit/services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace velmora::qtview {

/// One lock file decides which copy is first: the copy that holds it listens on a local
/// socket beside it; a later copy finds the lock held, connects and writes its request to come
/// forward. A lock or a socket left behind by a copy that was killed does not count: the lock
/// of a process that no longer runs is taken over, and the first copy removes any old socket
/// before it listens. Names carry the key (made safe for a file name) and the user id, and
/// live in the user's runtime folder ($XDG_RUNTIME_DIR), or the temp folder when there is none.
class QtInstanceGuard final : public QObject, public toolkit::InstanceGuard {
    Q_OBJECT
  public:
    /// Lock and socket in the user's runtime folder, or the temp folder.
    QtInstanceGuard();
    /// Lock and socket in `folder` (tests use a private one).
    explicit QtInstanceGuard(QString folder);
    ~QtInstanceGuard() override;

    /// Decides once per guard: later calls with the same key give the same answer (the
    /// program may ask before it shows its first window and again in its load step). A guard
    /// serves one key. When the lock cannot be made at all (an unwritable folder) the copy
    /// counts as the first, so the program still runs.
    bool AnotherInstanceRuns(const std::string& key) override;
    /// Connects to the first copy and returns once the request is written, or after about two
    /// seconds when the first copy does not answer (it may be just starting).
    void AskFirstToComeForward() override;
    /// On each request the handler runs as a window event; then every shown window of the
    /// program comes forward: restored from minimised, in the state its form asks, raised and
    /// activated.
    void OnComeForward(std::function<void()> handler) override;

    /// The file-name-safe name of a key for this user: letters, digits, '.', '-' and '_' of
    /// the key, a short digest of the whole key (two keys never share a name) and the user id.
    static QString NameFor(const std::string& key);
    /// Where the socket of `key` lives.
    QString SocketPath(const std::string& key) const;
    /// True while this copy listens for later copies.
    bool Listening() const;

  private:
    void OnConnection();
    void OnRequestData(QLocalSocket* socket);

    QString folder_;
    std::string key_;
    bool decided_ = false;
    bool another_ = false;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    std::function<void()> handler_;
};

} // namespace velmora::qtview
