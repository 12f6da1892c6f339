/*
 * Finds out whether the desktop can open a document, then hands it over. CheckOpenable takes the
 * type from DocumentType and asks DefaultApplicationFor for its application; only when both the
 * file and an application are found does OpenWithDefaultApplication go on to LaunchOpener. The
 * query blocks the caller for a bounded time, while the opener runs detached.
 */
#include "qtview/desktop_opener.h"

#include "qtview/qt_mapping.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace velmora::qtview {

namespace {

/// How long the desktop may take to name a default application.
constexpr int QueryTimeoutMs = 5000;

} // namespace

std::string DocumentType(const std::string& path) {
    const QMimeDatabase db;
    const QString file = ToQString(path);
    QMimeType type = db.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    // The default type means the extension is unknown; only then is the content consulted, so a
    // known extension wins even over content that differs.
    if (type.isDefault()) {
        type = db.mimeTypeForFile(file, QMimeDatabase::MatchDefault);
    }
    return type.name().toStdString();
}

std::string DefaultApplicationFor(const std::string& mimeType) {
    QProcess query;
    query.setProgram(QStringLiteral("xdg-mime"));
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"), ToQString(mimeType)});
    query.setStandardInputFile(QProcess::nullDevice());
    query.start();
    // Also false when the program could not start. After a timeout the process is killed and given
    // up to a second to end before `query` is destroyed.
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    // An exit code means something only after a normal exit, so the status is tested first.
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return {};
    }
    // The first line names the desktop file.
    const QString answer = QString::fromUtf8(query.readAllStandardOutput());
    return answer.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

toolkit::Result CheckOpenable(const std::string& path) {
    const QFileInfo info(ToQString(path));
    if (!info.exists() || !info.isFile()) {
        return toolkit::Result::Failure("No s'ha trobat el document: " + path);
    }
    const std::string type = DocumentType(path);
    // Empty also when the query failed or timed out, which is then reported as no application.
    if (DefaultApplicationFor(type).empty()) {
        return toolkit::Result::Failure("Cap aplicació no obre els documents del tipus " + type +
                                        ": " + path);
    }
    return toolkit::Result::Success();
}

toolkit::Result LaunchOpener(const std::string& path) {
    // An absolute path starts with a slash, so a file name that begins with a dash is not read as
    // an option.
    const QString file = QFileInfo(ToQString(path)).absoluteFilePath();
    // The path is one argument of its own: no shell reads it.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({file});
    opener.setStandardInputFile(QProcess::nullDevice());
    // Success means only that the opener started; what it does with the document is not known
    // here.
    if (!opener.startDetached()) {
        return toolkit::Result::Failure(
            "No s'ha pogut iniciar l'obridor de documents (xdg-open): " +
            opener.errorString().toStdString());
    }
    return toolkit::Result::Success();
}

toolkit::Result OpenWithDefaultApplication(const std::string& path) {
    toolkit::Result checked = CheckOpenable(path);
    if (!checked.Ok) {
        return checked;
    }
    return LaunchOpener(path);
}

} // namespace velmora::qtview
