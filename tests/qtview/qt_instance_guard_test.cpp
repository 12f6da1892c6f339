#include "qtview/form_window.h"
#include "qtview/qt_environment.h"
#include "qtview/qt_instance_guard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace velmora;
using namespace velmora::toolkit;
using qtview::FormWindow;
using qtview::QtInstanceGuard;

namespace {

const std::string Key = "Tarnik.Solubilitat:Equilibri en dissolucions saturades";

/// A private folder with a short path: a socket path holds at most 107 bytes.
struct Folder {
    QTemporaryDir Dir{QDir::tempPath() + "/guard-XXXXXX"};
    QString path() const { return Dir.path(); }
    QString filePath(const QString& name) const { return Dir.filePath(name); }
};

/// A pid that ran and has ended.
qint64 DeadPid() {
    QProcess p;
    p.start("/bin/true", {});
    if (!p.waitForStarted()) {
        return -1;
    }
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

/// A socket file that nobody listens on, as a killed copy leaves it.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::strncpy(addr.sun_path, bytes.constData(), sizeof addr.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

} // namespace

class QtInstanceGuardTest : public QObject {
    Q_OBJECT
  private slots:
    void firstCopyListensAndLaterCopiesAreRefused();
    void namesAreFileSafeDistinctAndPerUser_data();
    void namesAreFileSafeDistinctAndPerUser();
    void laterCopyBringsTheFirstWindowForward_data();
    void laterCopyBringsTheFirstWindowForward();
    void lockAndSocketOfAKilledCopyDoNotStopTheNextStart();
    void laterCopyGivesUpWhenTheFirstNeverAnswers();
};

void QtInstanceGuardTest::firstCopyListensAndLaterCopiesAreRefused() {
    Folder dir;
    QtInstanceGuard first(dir.path());
    QVERIFY(!first.AnotherInstanceRuns(Key));
    QVERIFY(first.Listening());
    // Asking again (before the first window, then in the load step) gives the same answer.
    QVERIFY(!first.AnotherInstanceRuns(Key));

    QtInstanceGuard second(dir.path());
    QVERIFY(second.AnotherInstanceRuns(Key));
    QVERIFY(!second.Listening());
    QVERIFY(second.AnotherInstanceRuns(Key));

    QtInstanceGuard otherProgram(dir.path());
    QVERIFY(!otherProgram.AnotherInstanceRuns("Velmora3.Velmora:Velmora"));

    // Where no lock can be made the program still runs, as a first copy that nobody reaches.
    QtInstanceGuard nowhere("/no/such/folder");
    QVERIFY(!nowhere.AnotherInstanceRuns(Key));
    QVERIFY(!nowhere.Listening());
}

void QtInstanceGuardTest::namesAreFileSafeDistinctAndPerUser_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("lookalike");
    QTest::newRow("caption with blanks and a colon")
        << QString::fromStdString(Key) << "Tarnik.Solubilitat Equilibri en dissolucions saturades";
    QTest::newRow("path separators") << "../../etc/x"
                                     << "______etc_x";
    QTest::newRow("accents") << "Solubilitat:Equilibri ió"
                             << "Solubilitat:Equilibri io";
    QTest::newRow("long keys alike at the start")
        << QString(200, 'a') + "1" << QString(200, 'a') + "2";
}

void QtInstanceGuardTest::namesAreFileSafeDistinctAndPerUser() {
    QFETCH(QString, key);
    QFETCH(QString, lookalike);
    const QString name = QtInstanceGuard::NameFor(key.toStdString());
    QVERIFY2(QRegularExpression("^[A-Za-z0-9._-]+$").match(name).hasMatch(), qPrintable(name));
    QVERIFY2(name.endsWith(QString("-u%1").arg(getuid())), qPrintable(name));
    QVERIFY2(name.size() <= 80, qPrintable(name));
    QVERIFY(name != QtInstanceGuard::NameFor(lookalike.toStdString()));
    QCOMPARE(QtInstanceGuard::NameFor(key.toStdString()), name);
}

void QtInstanceGuardTest::laterCopyBringsTheFirstWindowForward_data() {
    QTest::addColumn<int>("formState");
    QTest::addColumn<bool>("minimisedBySystem");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximised form, minimised by the user")
        << int(WindowState::Maximized) << true << true;
    QTest::newRow("form minimised by its own code") << int(WindowState::Minimized) << false << true;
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
    QtInstanceGuard first(dir.path());
    Form form(env.Env, "Solubilitat");
    form.SetDesignSize(6000, 4500);
    form.Load = [&] { form.SetState(WindowState::Maximized); };
    form.Show();
    FormWindow* window = env.Windows.WindowOf(form);
    QVERIFY(window != nullptr);
    QVERIFY(!first.AnotherInstanceRuns(Key));
    int requests = 0;
    // What the main window's load step hands over: restore the form from minimised.
    first.OnComeForward([&] {
        ++requests;
        if (form.State() == WindowState::Minimized) {
            form.SetState(WindowState::Maximized);
        }
    });
    if (formState != int(WindowState::Maximized)) {
        form.SetState(static_cast<WindowState>(formState));
        window->Sync();
    }
    if (minimisedBySystem) {
        window->showMinimized();
    }
    QTRY_COMPARE(window->isMinimized(),
                 minimisedBySystem || formState == int(WindowState::Minimized));

    QtInstanceGuard later(dir.path());
    QVERIFY(later.AnotherInstanceRuns(Key));
    later.AskFirstToComeForward();
    QTRY_COMPARE(requests, 1);
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(window->isMaximized(), maximised);
}

void QtInstanceGuardTest::lockAndSocketOfAKilledCopyDoNotStopTheNextStart() {
    Folder dir;
    const QString lockPath = dir.filePath(QtInstanceGuard::NameFor(Key) + ".lock");
    QByteArray lockBytes;
    {
        QtInstanceGuard killed(dir.path());
        QVERIFY(!killed.AnotherInstanceRuns(Key));
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::ReadOnly));
        lockBytes = lock.readAll();
    }
    // What a copy killed outright leaves: its lock, naming a process that is gone, and a
    // socket that nobody listens on.
    const qint64 pid = DeadPid();
    QVERIFY(pid > 0);
    QVERIFY(lockBytes.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    lockBytes = QByteArray::number(pid) + lockBytes.mid(lockBytes.indexOf('\n'));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(lockBytes);
    lock.close();
    QtInstanceGuard probe(dir.path());
    QVERIFY(LeaveStaleSocket(probe.SocketPath(Key)));

    QtInstanceGuard next(dir.path());
    QVERIFY(!next.AnotherInstanceRuns(Key));
    QVERIFY(next.Listening());
    int requests = 0;
    next.OnComeForward([&] { ++requests; });
    QtInstanceGuard later(dir.path());
    QVERIFY(later.AnotherInstanceRuns(Key));
    later.AskFirstToComeForward();
    QTRY_COMPARE(requests, 1);
}

void QtInstanceGuardTest::laterCopyGivesUpWhenTheFirstNeverAnswers() {
    Folder dir;
    // A first copy that holds the lock but cannot be reached: its socket file is gone.
    QtInstanceGuard first(dir.path());
    QVERIFY(!first.AnotherInstanceRuns(Key));
    QVERIFY(QFile::remove(first.SocketPath(Key)));
    QtInstanceGuard later(dir.path());
    QVERIFY(later.AnotherInstanceRuns(Key));
    QElapsedTimer clock;
    clock.start();
    later.AskFirstToComeForward();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(QtInstanceGuardTest)
#include "qt_instance_guard_test.moc"
