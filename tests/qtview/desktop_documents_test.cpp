// Opening the suite's documents on the desktop, with a fake desktop first on PATH: an
// `xdg-mime` that names a default application for some types only, and an `xdg-open` that
// records the arguments it is given.
#include "qtview/desktop_opener.h"
#include "qtview/qt_report_editor.h"
#include "qtview/qt_services.h"
#include "tests/support/odf_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QXmlStreamReader>
#include <QtTest>

#include <optional>

using velmora::toolkit::Result;

namespace {

// Serves as the type that the fake xdg-mime knows, as the expected content of the archive's
// mimetype entry, and as text that the editor's error must contain.
constexpr const char* OdfText = "application/vnd.oasis.opendocument.text";
const QString Heading = QStringLiteral("Equilibri de solubilitat");

/// The entries of a zip archive, in their order: name, stored (not compressed), bytes.
/// The text of each paragraph and heading of the document body, in order.
QStringList BodyParagraphs(const QByteArray& content) {
    QStringList paragraphs;
    QXmlStreamReader reader(content);
    // Elements are matched by namespace and local name, so the result does not depend on the
    // prefix the writer chose.
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.namespaceUri() == textNs && (reader.name() == u"p" || reader.name() == u"h")) {
            // Including the child elements joins a paragraph that is split into spans, such as the
            // bold part of a form line, into one string. It also moves the reader past the end
            // tag.
            paragraphs << reader.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // A broken document adds one more entry, so comparing the whole list fails and shows the
    // parser's message.
    if (reader.hasError()) {
        paragraphs << QStringLiteral("parse error: ") + reader.errorString();
    }
    return paragraphs;
}

QByteArray Sha(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The folders, scripts and fixtures are made once in initTestCase and shared by the tests, while
// init puts PATH and the log back before each run. A test that changes a script has to restore it
// itself, since init does not write scripts.
class DesktopDocumentsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void documentsOpenOnlyWhenSomethingCanOpenThem_data();
    void documentsOpenOnlyWhenSomethingCanOpenThem();
    void formCopyHasTheHeadingFirstAndLeavesTheFormAlone();
    void formCopiesNeverReplaceAFile();
    void aFormThatIsNoTextDocumentLeavesNothingBehind();
    void reportEditorOpensTheCopyOrWritesNothing();

  private:
    void WriteScript(const QString& name, const QByteArray& body);
    /// The arguments the fake opener got, one call a line.
    QStringList OpenerCalls() const;
    QString Fixture(const QString& name) const { return fixtures_.filePath(name); }

    QTemporaryDir scratch_;
    QDir bin_, fixtures_;
    QString log_;
    QByteArray normalPath_;
    // Answers a query for a type's default application and exits with 1 for other requests. For a
    // type it does not list it prints nothing and still succeeds, so a missing application shows
    // as empty output. Kept so that it can be written back after a test replaces it.
    QByteArray mimeScript_;
};

void DesktopDocumentsTest::WriteScript(const QString& name, const QByteArray& body) {
    QFile script(bin_.filePath(name));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList DesktopDocumentsTest::OpenerCalls() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Each record ends in a newline, so a plain split of one call would give the call and an empty
    // string after it.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DesktopDocumentsTest::initTestCase() {
    QVERIFY(scratch_.isValid());
    QDir root(scratch_.path());
    root.mkpath("bin");
    root.mkpath("fixtures");
    bin_ = QDir(root.filePath("bin"));
    fixtures_ = QDir(root.filePath("fixtures"));
    log_ = root.filePath("opener.log");
    // The desktop knows an application for text, PDF and ODF text, none for presentations.
    mimeScript_ = "[ \"$1 $2\" = \"query default\" ] || exit 1\n"
                  "case \"$3\" in\n"
                  "  text/plain|application/pdf|" +
                  QByteArray(OdfText) +
                  ") echo fake-$3.desktop ;;\n"
                  "esac\n";
    WriteScript("xdg-mime", mimeScript_);
    // A call with the one argument /a b.pdf is logged as 1|/a b.pdf. The count in front shows
    // whether the path arrived whole or was split at its spaces.
    WriteScript("xdg-open", "printf '%s|%s\\n' \"$#\" \"$1\" >>'" + log_.toUtf8() + "'\n");
    normalPath_ = bin_.path().toUtf8() + ":" + qgetenv("PATH");

    // These files hold the same few bytes of plain text, so the types the rows expect have to
    // follow from the names. The last name has spaces, a semicolon, a command substitution and an
    // ampersand, which a shell would act on if the path were pasted into a command line.
    for (const char* name :
         {"Dades.txt", "T_Tarnik.pdf", "T_Tarnik.odp", "nom amb espais; $(true) & més.pdf"}) {
        QFile f(Fixture(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("contingut\n");
    }
    // Gives three paragraphs: the heading, the name line and the remarks. The remarks hold letters
    // outside ASCII, so damage to the encoding in a copy would show.
    QTextDocument form;
    form.setHtml("<h2>Fitxa de l'experiència</h2><p>Nom: <b>______</b></p>"
                 "<p>Observacions: l·l à ç</p>");
    QVERIFY(QTextDocumentWriter(Fixture("InformFitxa.odt"), "odf").write(&form));
    QFile notOdf(Fixture("Fals.odt"));
    QVERIFY(notOdf.open(QIODevice::WriteOnly));
    notOdf.write("no sóc un arxiu zip");
}

// QtTest calls this before each test and each of its data rows, so a row that narrows PATH does
// not affect the next, and the log holds the calls of one row.
void DesktopDocumentsTest::init() {
    qputenv("PATH", normalPath_);
    QFile::remove(log_);
}

void DesktopDocumentsTest::documentsOpenOnlyWhenSomethingCanOpenThem_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("withOpener");
    QTest::addColumn<QString>("failure"); // empty: it opens
    QTest::newRow("text") << "Dades.txt" << true << "";
    QTest::newRow("pdf") << "T_Tarnik.pdf" << true << "";
    QTest::newRow("odf text") << "InformFitxa.odt" << true << "";
    QTest::newRow("a name the shell would read")
        << "nom amb espais; $(true) & més.pdf" << true << "";
    QTest::newRow("missing") << "G_Tarnik.pdf" << true << "No s'ha trobat el document";
    // The dot stands for the fixtures folder itself, which exists but gets the same message as a
    // missing file.
    QTest::newRow("a folder") << "." << true << "No s'ha trobat el document";
    QTest::newRow("type without application") << "T_Tarnik.odp" << true
                                              << "Cap aplicació no obre els documents del tipus "
                                                 "application/vnd.oasis.opendocument.presentation";
    QTest::newRow("no opener") << "T_Tarnik.pdf" << false << "xdg-open";
}

void DesktopDocumentsTest::documentsOpenOnlyWhenSomethingCanOpenThem() {
    QFETCH(QString, document);
    QFETCH(bool, withOpener);
    QFETCH(QString, failure);
    if (!withOpener) {
        // Only the fake desktop's folder, without its opener.
        QFile::rename(bin_.filePath("xdg-open"), bin_.filePath("xdg-open.off"));
        // The fake xdg-mime still runs with this PATH, because its script names /bin/sh by
        // absolute path. That leaves the opener as the one thing missing.
        qputenv("PATH", bin_.path().toUtf8());
    }
    const QString path = document == "." ? fixtures_.path() : Fixture(document);
    velmora::qtview::QtShell shell;
    const Result r = shell.OpenDocument(path.toStdString());
    // Put back before the first check: a failed QCOMPARE returns from the test at once, and
    // whatever runs next would have no opener.
    if (!withOpener) {
        QFile::rename(bin_.filePath("xdg-open.off"), bin_.filePath("xdg-open"));
    }
    QCOMPARE(r.Ok, failure.isEmpty());
    const QString error = QString::fromStdString(r.Error);
    // Rows that should succeed have an empty failure text, which any string contains, so this line
    // tests the failing rows.
    QVERIFY2(error.contains(failure), qPrintable(error));
    // The opener is asked only when something can open the document, with its absolute path
    // as its only argument.
    const QStringList expected =
        failure.isEmpty() ? QStringList{QStringLiteral("1|") + path} : QStringList{};
    // The opener is a separate process and may write its line after OpenDocument has returned, so
    // the log is polled for up to 3 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(OpenerCalls(), expected, 3000);
}

void DesktopDocumentsTest::formCopyHasTheHeadingFirstAndLeavesTheFormAlone() {
    const QString form = Fixture("InformFitxa.odt");
    QFile::setPermissions(form, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = Sha(form);
    QTemporaryDir documents;
    const QString folder = documents.filePath("Documents"); // made when missing
    const velmora::qtview::FormCopy copy = velmora::qtview::CopyFormWithHeading(
        form.toStdString(), folder.toStdString(), Heading.toStdString());
    QVERIFY2(copy.Outcome.Ok, copy.Outcome.Error.c_str());
    QCOMPARE(QString::fromStdString(copy.Path), folder + "/Equilibri de solubilitat.odt");
    QCOMPARE(Sha(form), before);

    const velmora::support::OdfArchive original(form);
    const velmora::support::OdfArchive edited(QString::fromStdString(copy.Path));
    const QStringList names = original.Names();
    // The copy must keep the entries in their order. ODF wants mimetype first and uncompressed, so
    // that a reader can tell the type from the first bytes of the file.
    QCOMPARE(edited.Names(), names);
    QCOMPARE(names.value(0), QString("mimetype"));
    QVERIFY(edited.Stored("mimetype"));
    QCOMPARE(edited.Read("mimetype"), QByteArray(OdfText));
    for (const QString& name : names) {
        if (name != "content.xml") {
            QCOMPARE(edited.Read(name), original.Read(name));
        }
    }
    const QByteArray content = original.Read("content.xml");
    const QByteArray copied = edited.Read("content.xml");
    const QStringList paragraphs = BodyParagraphs(content);
    QCOMPARE(BodyParagraphs(copied), QStringList{Heading} + paragraphs);
    QCOMPARE(paragraphs.value(2), QString("Observacions: l·l à ç"));
    // Nothing else of the content changed: without the two inserted elements it is the same.
    QString rest = QString::fromUtf8(copied);
    rest.remove(QRegularExpression("<text:h xmlns:text=[^>]*>Equilibri de solubilitat</text:h>"));
    // The lookahead ties the match to a style directly before the end of the automatic styles. A
    // style inserted elsewhere would stay in the text and fail the comparison.
    rest.remove(QRegularExpression("<style:style xmlns:style=.*?</style:style>(?=\\s*</office:"
                                   "automatic-styles>)"));
    QCOMPARE(rest, QString::fromUtf8(content));
}

void DesktopDocumentsTest::formCopiesNeverReplaceAFile() {
    const QString form = Fixture("InformFitxa.odt");
    QTemporaryDir documents;
    // Someone's own file under the first name stays as it is.
    QFile own(documents.filePath("Equilibri de solubilitat.odt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("les meves notes");
    own.close();
    QStringList names;
    // The plain name is taken, so numbering starts at (2), and each later copy has to step past
    // the ones made before it.
    for (int i = 0; i < 3; ++i) {
        const velmora::qtview::FormCopy copy = velmora::qtview::CopyFormWithHeading(
            form.toStdString(), documents.path().toStdString(), Heading.toStdString());
        QVERIFY2(copy.Outcome.Ok, copy.Outcome.Error.c_str());
        names << QFileInfo(QString::fromStdString(copy.Path)).fileName();
        QCOMPARE(
            BodyParagraphs(
                velmora::support::OdfArchive(QString::fromStdString(copy.Path)).Read("content.xml"))
                .value(0),
            Heading);
    }
    QCOMPARE(names,
             QStringList({"Equilibri de solubilitat (2).odt", "Equilibri de solubilitat (3).odt",
                          "Equilibri de solubilitat (4).odt"}));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("les meves notes"));
}

void DesktopDocumentsTest::aFormThatIsNoTextDocumentLeavesNothingBehind() {
    QTemporaryDir documents;
    for (const char* name : {"Fals.odt", "Dades.txt", "NoHiEs.odt"}) {
        const velmora::qtview::FormCopy copy = velmora::qtview::CopyFormWithHeading(
            Fixture(name).toStdString(), documents.path().toStdString(), Heading.toStdString());
        QVERIFY2(!copy.Outcome.Ok, name);
        QVERIFY(copy.Path.empty());
    }
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList{});
}

void DesktopDocumentsTest::reportEditorOpensTheCopyOrWritesNothing() {
    QTemporaryDir documents;
    velmora::qtview::QtReportEditor editor(documents.path().toStdString());
    const std::string form = Fixture("InformFitxa.odt").toStdString();
    Result r = editor.OpenWithHeading(form, Heading.toStdString());
    QVERIFY2(r.Ok, r.Error.c_str());
    QTRY_COMPARE_WITH_TIMEOUT(
        OpenerCalls(), QStringList{"1|" + documents.filePath("Equilibri de solubilitat.odt")},
        3000);
    // The worked example opens as it is.
    QFile::remove(log_);
    // Open passes on the form's own path, with no copy and no heading. The log was emptied first,
    // so the one line expected is this call's.
    r = editor.Open(form);
    QVERIFY(r.Ok);
    QTRY_COMPARE_WITH_TIMEOUT(OpenerCalls(), QStringList{"1|" + QString::fromStdString(form)},
                              3000);

    // No word processor: nothing is written and nothing opens.
    WriteScript("xdg-mime", "exit 0\n");
    QFile::remove(log_);
    r = editor.OpenWithHeading(form, Heading.toStdString());
    QVERIFY(!r.Ok);
    QVERIFY2(QString::fromStdString(r.Error).contains(OdfText), r.Error.c_str());
    // The copy from the first call is still the sole file. A copy made before looking for an
    // application would have appeared as (2).
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files),
             QStringList{"Equilibri de solubilitat.odt"});
    // An opener started by mistake would log a little later, so the check for an empty log waits
    // first.
    QTest::qWait(200);
    QCOMPARE(OpenerCalls(), QStringList{});
    // A test that runs after this one would otherwise find no application for any type.
    WriteScript("xdg-mime", mimeScript_);
}

QTEST_MAIN(DesktopDocumentsTest)
#include "desktop_documents_test.moc"
