/*
 * Checks that one copy of a program runs per user session, and that a later copy can call the
 * first one's window forward. Several guards inside one process play the copies: the first to ask
 * AnotherInstanceRuns takes a lock and listens on a socket, and later ones with the same folder
 * and name are refused and may send a request. Building a guard takes nothing, so the order of
 * asking decides who is first. Each test has its own scratch folder, and the requests are
 * delivered by the Qt event loop, so results are awaited and not read at once. Other tests cover
 * which folders are accepted and what happens after a killed or unreachable first copy.
 */
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"
#include "qtview/qt_instance_guard.h"
#include "suite/instance_key.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace velmora;
using namespace velmora::toolkit;
using qtview::FormWindow;
using qtview::QtInstanceGuard;

namespace {

// Guards compete only when key, session and folder all agree, so the tests use this one key and
// vary the rest.
const std::string Key = "Tarnik.Solubilitat:Equilibri en dissolucions saturades";

/// Names as the programs give them, for one session of this user.
QtInstanceGuard::KeyName Names(const std::string& session = "offscreen") {
    // The session is captured by copy, because the returned function is called long after the
    // argument has gone.
    return
        [session](const std::string& key) { return suite::InstanceKey(::getuid(), session, key); };
}

/// A private folder with a short path: a socket path holds at most 107 bytes.
struct Folder {
    // Qt replaces the XXXXXX with random characters and removes the folder with its contents on
    // destruction. The tests declare it before their guards, so it goes after them.
    QTemporaryDir Dir{QDir::tempPath() + "/guard-XXXXXX"};
    QString path() const { return Dir.path(); }
    QString filePath(const QString& name) const { return Dir.filePath(name); }
};

/// A pid that ran and has ended.
qint64 DeadPid() {
    QProcess p;
    p.start("/bin/true", {});
    if (!p.waitForStarted()) {
        // The caller checks for a positive pid, so -1 stops the test.
        return -1;
    }
    // The pid must be read before the wait, since QProcess reports 0 once the process has ended.
    const qint64 pid = p.processId();
    // Waiting also collects the ended child, so the pid does not linger as a zombie that would
    // still seem to exist.
    p.waitForFinished();
    return pid;
}

/// The address of the socket at `path`.
sockaddr_un AddressOf(const QString& path) {
    // Zeroed first, so the path ends in a null byte whatever its length.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // One byte less than the array is copied, which leaves the final zero in place; a longer path
    // would be cut.
    std::strncpy(addr.sun_path, bytes.constData(), sizeof addr.sun_path - 1);
    return addr;
}

/// A socket file that nobody listens on, as a killed copy leaves it.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un addr = AddressOf(path);
    // Binding creates the socket file, and closing the descriptor does not delete it. As listen is
    // never called, a later connect to that file is refused.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

/// A connection to the socket at `path`, as a later copy makes it; -1 when nobody listens.
int Connect(const QString& path) {
    // On success the descriptor belongs to the caller, who has to close it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un addr = AddressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ModeOf(const QString& path) {
    // lstat looks at a link itself and not at its target. The mask keeps the permission bits with
    // the set-id and sticky bits, and -1 stands for a path that cannot be examined.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

/// Sets an environment variable for one scope; a null value unsets it.
struct ScopedEnv {
    ScopedEnv(const char* name, const QByteArray& value) : Name(name) {
        // qgetenv returns an empty value both for an unset variable and for one set to nothing, so
        // whether it was set is kept apart.
        Had = qEnvironmentVariableIsSet(name);
        Old = qgetenv(name);
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Restores the earlier state exactly: a variable that did not exist is removed and not left
    // empty.
    ~ScopedEnv() {
        if (Had) {
            qputenv(Name, Old);
        } else {
            qunsetenv(Name);
        }
    }
    // A copy would restore the variable a second time, perhaps after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* Name;
    bool Had;
    QByteArray Old;
};

} // namespace

class QtInstanceGuardTest : public QObject {
    Q_OBJECT
  private slots:
    void firstCopyListensAndLaterCopiesAreRefused();
    void eachSessionOfAUserRunsItsOwnCopy();
    void onlyAFolderOfTheUsersOwnIsTrusted_data();
    void onlyAFolderOfTheUsersOwnIsTrusted();
    void defaultFolderIsPrivateWithRoomForTheSocket_data();
    void defaultFolderIsPrivateWithRoomForTheSocket();
    void laterCopyBringsTheFirstWindowForward_data();
    void laterCopyBringsTheFirstWindowForward();
    void lockAndSocketOfAKilledCopyDoNotStopTheNextStart();
    void aFirstCopyThatNobodyReachesStopsNoStart_data();
    void aFirstCopyThatNobodyReachesStopsNoStart();
    void onlyTheWholeRequestLineBringsTheFirstForward_data();
    void onlyTheWholeRequestLineBringsTheFirstForward();
};

void QtInstanceGuardTest::firstCopyListensAndLaterCopiesAreRefused() {
    Folder dir;
    QtInstanceGuard first(dir.path(), Names());
    QVERIFY(!first.AnotherInstanceRuns(Key));
    QVERIFY(first.Listening());
    // Asking again (before the first window, then in the load step) gives the same answer.
    QVERIFY(!first.AnotherInstanceRuns(Key));

    // The lock names this very process, as both guards live in it, and still the second guard has
    // to be refused.
    QtInstanceGuard second(dir.path(), Names());
    QVERIFY(second.AnotherInstanceRuns(Key));
    QVERIFY(!second.Listening());
    QVERIFY(second.AnotherInstanceRuns(Key));

    // Another key in the same folder is free although the first copy is running.
    QtInstanceGuard otherProgram(dir.path(), Names());
    QVERIFY(!otherProgram.AnotherInstanceRuns("Velmora3.Velmora:Velmora"));

    // Where no lock can be made, or no folder can be trusted, the program still runs, as a
    // first copy that nobody reaches.
    for (const QString& nowhere : {QString("/no/such/folder"), QString()}) {
        // Both a path that does not exist and a null one, which PrivateFolder returns on refusal,
        // must let the program start.
        QtInstanceGuard guard(nowhere, Names());
        QVERIFY(!guard.AnotherInstanceRuns(Key));
        QVERIFY(!guard.Listening());
    }
    // A guard that the program gives no names guards nothing, even beside a running copy.
    QtInstanceGuard unnamed(dir.path(), {});
    // The empty function in place of names turns the guard off: it neither sees the running copy
    // nor listens.
    QVERIFY(!unnamed.AnotherInstanceRuns(Key));
    QVERIFY(!unnamed.Listening());
}

void QtInstanceGuardTest::eachSessionOfAUserRunsItsOwnCopy() {
    Folder dir;
    const std::string first = suite::SessionName("xcb", ":0", "");
    const std::string second = suite::SessionName("xcb", ":1", "");
    QtInstanceGuard onFirst(dir.path(), Names(first));
    QVERIFY(!onFirst.AnotherInstanceRuns(Key));
    // The folder and the user are the same as before, so only the display, :1 in place of :0,
    // keeps the two copies apart.
    QtInstanceGuard onSecond(dir.path(), Names(second));
    QVERIFY(!onSecond.AnotherInstanceRuns(Key));
    QVERIFY(onSecond.Listening());
    // ":0.0" is screen 0 of display :0, so it must yield the same session as ":0" and meet the
    // first lock.
    QtInstanceGuard againOnFirst(dir.path(), Names(suite::SessionName("xcb", ":0.0", "")));
    QVERIFY(againOnFirst.AnotherInstanceRuns(Key));
    // The second session also has a lock of its own, and does not merely escape the first one's.
    QtInstanceGuard againOnSecond(dir.path(), Names(second));
    QVERIFY(againOnSecond.AnotherInstanceRuns(Key));
}

void QtInstanceGuardTest::onlyAFolderOfTheUsersOwnIsTrusted_data() {
    // The setup is either an octal mode for an existing folder or a word for a special case; empty
    // means that nothing is there.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("missing, made") << "" << true << true;
    // Under mask 0277, mkdir with mode 0700 would give 0500, a folder its owner cannot write to.
    // The result must still be 0700.
    QTest::newRow("missing, made under a umask that takes the owner's bits")
        << "umask" << true << true;
    QTest::newRow("missing, not to be made") << "" << false << false;
    QTest::newRow("own, owner only") << "0700" << true << true;
    // Entry alone is too much: with 0711 others cannot list the folder but could still reach a
    // file whose name they know.
    QTest::newRow("own, others may enter") << "0711" << true << false;
    QTest::newRow("own, others may read") << "0755" << false << false;
    QTest::newRow("a link to an own private folder") << "link" << true << false;
    QTest::newRow("a file") << "file" << true << false;
    QTest::newRow("someone else's") << "foreign" << true << false;
}

void QtInstanceGuardTest::onlyAFolderOfTheUsersOwnIsTrusted() {
    QFETCH(QString, setup);
    QFETCH(bool, create);
    QFETCH(bool, trusted);
    Folder dir;
    const QString path = dir.filePath("velmora-1000");
    const QByteArray bytes = QFile::encodeName(path);
    mode_t oldMask = 0;
    if (setup == "umask") {
        // The mask belongs to the whole process, so the old one is kept to be put back right after
        // the call.
        oldMask = ::umask(0277);
    } else if (setup.startsWith('0')) {
        QVERIFY(::mkdir(bytes.constData(), 0700) == 0);
        // mkdir's mode is reduced by the umask, so chmod sets the exact one. The text is read in
        // base 8: "0711" becomes 0711 and not 711.
        QVERIFY(::chmod(bytes.constData(), setup.toUInt(nullptr, 8)) == 0);
    } else if (setup == "link") {
        // The target is a folder that would pass on its own, so the link is the only reason for
        // the refusal.
        QVERIFY(::mkdir(QFile::encodeName(dir.filePath("real")).constData(), 0700) == 0);
        QVERIFY(QFile::link(dir.filePath("real"), path));
    } else if (setup == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == "foreign") {
        // Without root, chown to another user fails, so this row is skipped and not counted as a
        // failure.
        if (::geteuid() != 0) {
            QSKIP("giving a folder to another user needs root");
        }
        QVERIFY(::mkdir(bytes.constData(), 0700) == 0);
        QVERIFY(::chown(bytes.constData(), 65534, 65534) == 0);
    }
    const QString got = QtInstanceGuard::PrivateFolder(path, create);
    // Restored before the comparison, because a failing QCOMPARE leaves the test at once and the
    // mask would stay for the later tests.
    if (setup == "umask") {
        ::umask(oldMask);
    }
    // A refusal is a null path and never another folder.
    QCOMPARE(got, trusted ? path : QString());
    if (trusted) {
        // For the umask row this shows that the missing owner's bit was added after the folder was
        // made.
        QCOMPARE(ModeOf(path), 0700);
    }
}

void QtInstanceGuardTest::defaultFolderIsPrivateWithRoomForTheSocket_data() {
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("runtimeUsed");
    QTest::newRow("private runtime folder") << "0700" << true;
    QTest::newRow("no runtime folder") << "unset" << false;
    QTest::newRow("runtime folder open to others") << "0755" << false;
    QTest::newRow("runtime folder missing") << "missing" << false;
    QTest::newRow("runtime folder too long for a socket path") << "long" << false;
}

void QtInstanceGuardTest::defaultFolderIsPrivateWithRoomForTheSocket() {
    QFETCH(QString, runtime);
    QFETCH(bool, runtimeUsed);
    Folder dir;
    QString runtimePath = dir.filePath("run");
    if (runtime == "long") {
        // The name alone has 110 characters, more than the 107 bytes that a socket path can hold,
        // although the folder itself is a valid one.
        runtimePath = dir.filePath(QString(110, 'r'));
    }
    // For "missing" the variable will name a folder that is not there; for "unset" there will be
    // no variable at all.
    if (runtime != "missing" && runtime != "unset") {
        QVERIFY(::mkdir(QFile::encodeName(runtimePath).constData(), 0700) == 0);
        QVERIFY(::chmod(QFile::encodeName(runtimePath).constData(),
                        runtime == "0755" ? 0755 : 0700) == 0);
    }
    // The temp folder is a scratch one, so nothing is made in the machine's own.
    const QString temp = dir.filePath("tmp");
    QVERIFY(QDir().mkdir(temp));
    // QDir::tempPath reads TMPDIR, which is how the fallback ends up in the scratch folder. Both
    // variables get their old values back when the test ends.
    ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
    ScopedEnv xdg("XDG_RUNTIME_DIR",
                  runtime == "unset" ? QByteArray() : QFile::encodeName(runtimePath));

    const QString folder = QtInstanceGuard::DefaultFolder();
    // The fallback carries the user's number, so users who share one temp folder do not share the
    // guard's.
    const QString fallback = temp + QString("/velmora-%1").arg(::getuid());
    QCOMPARE(folder, runtimeUsed ? runtimePath : fallback);
    QCOMPARE(ModeOf(folder), 0700);
    // Listening is part of the check: a folder with a good mode but too long a path would let the
    // program start without a socket.
    QtInstanceGuard first(folder, Names());
    QVERIFY(!first.AnotherInstanceRuns(Key));
    QVERIFY(first.Listening());
    QtInstanceGuard later(folder, Names());
    QVERIFY(later.AnotherInstanceRuns(Key));
}

void QtInstanceGuardTest::laterCopyBringsTheFirstWindowForward_data() {
    QTest::addColumn<int>("formState");
    QTest::addColumn<bool>("minimisedBySystem");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximised form, minimised by the user")
        << int(WindowState::Maximized) << true << true;
    // Here the handler below raises the form from minimised to maximised, so true is expected
    // although no user maximised it.
    QTest::newRow("form minimised by its own code") << int(WindowState::Minimized) << false << true;
    // The handler changes only a form whose own state is minimised. This form's state is normal,
    // so its window must come back unmaximised.
    QTest::newRow("normal form, minimised by the user")
        << int(WindowState::Normal) << true << false;
    QTest::newRow("maximised form, behind others") << int(WindowState::Maximized) << false << true;
}

void QtInstanceGuardTest::laterCopyBringsTheFirstWindowForward() {
    QFETCH(int, formState);
    QFETCH(bool, minimisedBySystem);
    QFETCH(bool, maximised);
    Folder dir;
    qtview::QtEnvironment env;
    QtInstanceGuard first(dir.path(), Names());
    Form form(env.Env, "Solubilitat");
    form.SetDesignSize(6000, 4500);
    // The form is maximised while it loads, so rows with another state have to change it
    // afterwards.
    form.Load = [&] { form.SetState(WindowState::Maximized); };
    form.Show();
    FormWindow* window = env.Windows.WindowOf(form);
    QVERIFY(window != nullptr);
    QVERIFY(!first.AnotherInstanceRuns(Key));
    int requests = 0;
    // What the main window's load step hands over: restore the form from minimised.
    first.OnComeForward([&] {
        ++requests;
        // The normal row depends on a minimise by the system leaving the form's own state alone:
        // if it read Minimized here, the window would come back maximised and fail the last check.
        if (form.State() == WindowState::Minimized) {
            form.SetState(WindowState::Maximized);
        }
    });
    if (formState != int(WindowState::Maximized)) {
        form.SetState(static_cast<WindowState>(formState));
        // Carries the new state of the form over to its window.
        window->Sync();
    }
    if (minimisedBySystem) {
        // Minimises the window behind the form's back, as a user does with the window's button.
        window->showMinimized();
    }
    // Waits until the window has really reached its starting state; otherwise the later check for
    // "not minimised" could pass before anything had happened.
    QTRY_COMPARE(window->isMinimized(),
                 minimisedBySystem || formState == int(WindowState::Minimized));

    QtInstanceGuard later(dir.path(), Names());
    QVERIFY(later.AnotherInstanceRuns(Key));
    later.AskFirstToComeForward();
    // The first copy receives the request in this same process, so the event loop must turn before
    // the count changes.
    QTRY_COMPARE(requests, 1);
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(window->isMaximized(), maximised);
}

void QtInstanceGuardTest::lockAndSocketOfAKilledCopyDoNotStopTheNextStart() {
    Folder dir;
    QByteArray lockBytes;
    QString lockPath;
    {
        // The inner scope ends this guard properly. Its lock is read while it is held, to be
        // written back later with another pid.
        QtInstanceGuard killed(dir.path(), Names());
        QVERIFY(!killed.AnotherInstanceRuns(Key));
        lockPath = killed.LockPath(Key);
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::ReadOnly));
        lockBytes = lock.readAll();
    }
    // What a copy killed outright leaves: its lock, naming a process that is gone, and a
    // socket that nobody listens on.
    const qint64 pid = DeadPid();
    QVERIFY(pid > 0);
    // Confirms that the pid is the first line of the lock, on which the replacement below relies.
    QVERIFY(lockBytes.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    // Only the text before the first newline changes: "1234\nrest" becomes "987\nrest" when 987 is
    // the dead pid.
    lockBytes = QByteArray::number(pid) + lockBytes.mid(lockBytes.indexOf('\n'));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(lockBytes);
    lock.close();
    // This guard only works out the socket's path. It never asks whether a copy runs, so it takes
    // no lock.
    QtInstanceGuard probe(dir.path(), Names());
    QVERIFY(LeaveStaleSocket(probe.SocketPath(Key)));

    QtInstanceGuard next(dir.path(), Names());
    QVERIFY(!next.AnotherInstanceRuns(Key));
    QVERIFY(next.Listening());
    int requests = 0;
    // A request that arrives proves that the stale socket was replaced by one that works, which
    // Listening alone would not show.
    next.OnComeForward([&] { ++requests; });
    QtInstanceGuard later(dir.path(), Names());
    QVERIFY(later.AnotherInstanceRuns(Key));
    later.AskFirstToComeForward();
    QTRY_COMPARE(requests, 1);
}

void QtInstanceGuardTest::aFirstCopyThatNobodyReachesStopsNoStart_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("the first copy's socket has gone") << "socket removed";
    QTest::newRow("the socket path is taken by a folder") << "socket blocked";
    QTest::newRow("the folder is too long for a socket path") << "long folder";
}

void QtInstanceGuardTest::aFirstCopyThatNobodyReachesStopsNoStart() {
    QFETCH(QString, fault);
    Folder dir;
    QString folder = dir.path();
    if (fault == "long folder") {
        // A hundred characters plus the scratch folder's path exceed the limit of 107 bytes, yet
        // files, and so the lock, can be made in the folder.
        folder = dir.filePath(QString(100, 'f'));
        QVERIFY(QDir().mkdir(folder));
    }
    QtInstanceGuard first(folder, Names());
    if (fault == "socket blocked") {
        // The folder occupies the socket's name before the first copy asks, so the socket cannot
        // be bound there while the lock can still be taken.
        QVERIFY(QDir().mkdir(first.SocketPath(Key)));
    }
    QVERIFY(!first.AnotherInstanceRuns(Key));
    if (fault == "socket removed") {
        QVERIFY(first.Listening());
        // The first copy keeps its lock and believes that it listens, but a later copy finds no
        // file to connect to.
        QVERIFY(QFile::remove(first.SocketPath(Key)));
    } else {
        QVERIFY(!first.Listening());
    }
    // A later copy does not wait long and runs on its own; a third one likewise.
    for (int copy = 0; copy < 2; ++copy) {
        QtInstanceGuard later(folder, Names());
        QElapsedTimer clock;
        clock.start();
        // The lock is held, but its holder cannot be reached, and that must not keep the program
        // from starting.
        QVERIFY(!later.AnotherInstanceRuns(Key));
        // Two seconds bound the wait that a user would notice before the program opens.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }
}

void QtInstanceGuardTest::onlyTheWholeRequestLineBringsTheFirstForward_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<int>("requests");
    QTest::newRow("the request in one piece") << QStringList{"come-forward\n"} << 1;
    // The receiver has to join what arrives in parts until the newline comes.
    QTest::newRow("the request in pieces") << QStringList{"come-", "forw", "ard\n"} << 1;
    QTest::newRow("another line") << QStringList{"go-away\n"} << 0;
    // The text is right but the newline is missing, and closing the connection must not count as
    // the end of the line.
    QTest::newRow("the request cut short") << QStringList{"come-forward"} << 0;
    QTest::newRow("a long line without an end") << QStringList{QString(100, 'x')} << 0;
    // The caller connects and closes without sending a byte.
    QTest::newRow("nothing") << QStringList{} << 0;
}

void QtInstanceGuardTest::onlyTheWholeRequestLineBringsTheFirstForward() {
    QFETCH(QStringList, pieces);
    QFETCH(int, requests);
    Folder dir;
    QtInstanceGuard first(dir.path(), Names());
    QVERIFY(!first.AnotherInstanceRuns(Key));
    int seen = 0;
    first.OnComeForward([&] { ++seen; });
    // A bare socket in place of a second guard, so that the test decides which bytes arrive and
    // when.
    const int caller = Connect(first.SocketPath(Key));
    QVERIFY(caller >= 0);
    for (const QString& piece : pieces) {
        const QByteArray bytes = piece.toLatin1();
        // MSG_NOSIGNAL turns a connection closed by the other side into an error result; otherwise
        // SIGPIPE would end the whole test program.
        QCOMPARE(::send(caller, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL),
                 ssize_t(bytes.size()));
        // Each piece arrives on its own.
        QTest::qWait(20);
    }
    ::close(caller);
    // A fixed wait, because in the rows that expect 0 there is no event to wait for.
    QTest::qWait(100);
    QCOMPARE(seen, requests);
    // The first copy still listens and answers the next request.
    QtInstanceGuard later(dir.path(), Names());
    QVERIFY(later.AnotherInstanceRuns(Key));
    later.AskFirstToComeForward();
    // One more than before: bad input on one connection must not spoil the next.
    QTRY_COMPARE(seen, requests + 1);
}

QTEST_MAIN(QtInstanceGuardTest)
#include "qt_instance_guard_test.moc"
