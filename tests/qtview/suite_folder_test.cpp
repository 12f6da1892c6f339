// The suite folder is found from where a program lives, never from the current folder.
#include "qtview/deferred_module.h"
#include "qtview/suite_folder.h"

#include "tests/support/text_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Checks that the suite's root and folder and a deferred module's file are worked out from the
// folder a program lives in. The root table compares path text alone, while the other tests build
// throwaway trees, so that competing places really exist on disk. Two of them also switch the
// current folder for the length of the lookup and put it back before comparing. Each data function
// fills the rows for the test of the same name.
class SuiteFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void rootFollowsTheProgramsFolder_data();
    void rootFollowsTheProgramsFolder();
    void aSuiteFolderNextToTheProgramComesBeforeTheInstalledPlace();
    void aSuiteFolderInTheCurrentFolderIsNeverUsed();
    void aDeferredModuleIsFoundFromTheProgramsFolder_data();
    void aDeferredModuleIsFoundFromTheProgramsFolder();
};

// Nothing is created on disk for these rows. Only a whole last component counts:
// "/home/mestre/velmora/bin/" loses its slash and "bin" and gains "share/velmora", while "sbin"
// and "Arxius_velmora2" come back unchanged.
void SuiteFolderTest::rootFollowsTheProgramsFolder_data() {
    velmora::support::AddTextRows(
        "programFolder", "root",
        {
            {"inside the suite folder at the root", "/Arxius_velmora", "/"},
            {"inside the suite folder", "/opt/velmora/Arxius_velmora", "/opt/velmora"},
            {"inside it, given with a slash", "/opt/velmora/Arxius_velmora/", "/opt/velmora"},
            {"next to the suite folder", "/opt/velmora", "/opt/velmora"},
            {"a folder named almost like it", "/opt/Arxius_velmora2", "/opt/Arxius_velmora2"},
            {"installed in /usr", "/usr/bin", "/usr/share/velmora"},
            {"installed in a moved prefix, with a slash", "/home/mestre/velmora/bin/",
             "/home/mestre/velmora/share/velmora"},
            {"installed at the root", "/bin", "/share/velmora"},
            {"a folder ending in bin", "/opt/velmora/sbin", "/opt/velmora/sbin"},
        });
}

void SuiteFolderTest::rootFollowsTheProgramsFolder() {
    QFETCH(QString, programFolder);
    QFETCH(QString, root);
    QCOMPARE(QString::fromStdString(velmora::qtview::SuiteRootFor(programFolder.toStdString())),
             root);
}

void SuiteFolderTest::aSuiteFolderNextToTheProgramComesBeforeTheInstalledPlace() {
    // A portable copy unpacked into a folder that happens to be named bin.
    QTemporaryDir tree;
    // Both candidates exist, so the answer shows which one wins: the tree's bin itself, not its
    // share/velmora.
    QVERIFY(QDir(tree.path()).mkpath("bin/Arxius_velmora"));
    QVERIFY(QDir(tree.path()).mkpath("share/velmora/Arxius_velmora"));
    QCOMPARE(
        QString::fromStdString(velmora::qtview::SuiteRootFor(tree.filePath("bin").toStdString())),
        tree.filePath("bin"));
}

void SuiteFolderTest::aSuiteFolderInTheCurrentFolderIsNeverUsed() {
    // A folder holding a planted suite folder with a program in it, as the current folder.
    QTemporaryDir planted;
    QVERIFY(QDir(planted.path()).mkpath("Arxius_velmora"));
    QFile tarnik(planted.filePath("Arxius_velmora/Tarnik"));
    QVERIFY(tarnik.open(QIODevice::WriteOnly));
    tarnik.write("#!/bin/sh\ntouch planted-ran\n");
    tarnik.close();
    tarnik.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // The current folder belongs to the whole process. It is restored before the comparisons
    // because a failing QCOMPARE returns at once, which would leave later tests standing in a
    // temporary folder that is removed on return.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(planted.path()));
    const QString root = QString::fromStdString(velmora::qtview::SuiteRoot());
    const QString folder = QString::fromStdString(velmora::qtview::SuiteFolder());
    QDir::setCurrent(before);
    // This test program's folder holds no suite folder: the answer is where it would be.
    QCOMPARE(root, QCoreApplication::applicationDirPath());
    QCOMPARE(folder, QCoreApplication::applicationDirPath() + "/Arxius_velmora");
    QVERIFY(!folder.startsWith(planted.path()));
}

void SuiteFolderTest::aDeferredModuleIsFoundFromTheProgramsFolder_data() {
    // Where module files lie in a tree with the program in "bin" (paths inside the tree), and
    // which one the program gets.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("found");
    QTest::newRow("beside the program (the build tree's suite folder)")
        << QStringList{"bin/libm.so"} << "bin/libm.so";
    QTest::newRow("in lib/velmora/modules beside its folder (an install)")
        << QStringList{"lib/velmora/modules/libm.so"} << "lib/velmora/modules/libm.so";
    // The installed file is listed, and so created, first; being made earlier must not decide the
    // choice.
    QTest::newRow("in both: the program's own folder first")
        << QStringList{"lib/velmora/modules/libm.so", "bin/libm.so"} << "bin/libm.so";
    // The extra "/x" makes libm.so a directory holding a file, so a lookup that only asked whether
    // the path exists would stop there.
    QTest::newRow("a folder of that name is no module")
        << QStringList{"bin/libm.so/x", "lib/velmora/modules/libm.so"}
        << "lib/velmora/modules/libm.so";
    QTest::newRow("only in the current folder: not found") << QStringList{"work/libm.so"} << "";
}

void SuiteFolderTest::aDeferredModuleIsFoundFromTheProgramsFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir tree;
    // Both folders are made for every row, since a row may put no file in them and the switch to
    // "work" below must succeed.
    QVERIFY(QDir(tree.path()).mkpath("bin"));
    QVERIFY(QDir(tree.path()).mkpath("work"));
    for (const QString& name : files) {
        // Creates the parent of each file; for "bin/libm.so/x" that is the directory bin/libm.so.
        QVERIFY(QDir(tree.path()).mkpath(QFileInfo(tree.filePath(name)).path()));
        QFile file(tree.filePath(name));
        // Opening for writing is enough to create an empty file.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tree.filePath("work")));
    const QString path = QString::fromStdString(
        velmora::qtview::DeferredModulePath(tree.filePath("bin").toStdString(), "libm.so"));
    QDir::setCurrent(before);
    // An empty expectation is handled apart because filePath of an empty name would give the
    // tree's own path instead of an empty string.
    QCOMPARE(path, found.isEmpty() ? QString() : tree.filePath(found));
}

// No window is needed, but the application object must exist for applicationDirPath to answer.
QTEST_GUILESS_MAIN(SuiteFolderTest)
#include "suite_folder_test.moc"
