// Writes the suite's teaching documents into the suite folder: the theory, the work proposals
// and the teaching guide as PDF, the slide show as an ODF presentation, the notes sheet as
// UTF-8 text and the two report documents as ODF text. Their sources are the Markdown files
// of data/documents; the numbers, tables and figures in them come from the program's own
// solubility lines and from runs of its model, so a change in the program changes them.
//
//   make_suite_documents <sources folder> <suite folder>
#include "data/document_values.h"
#include "data/presentation_writer.h"
#include "data/text_documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

using namespace velmora::documents;

enum class Kind { Pdf, Odt, Presentation, Text };

struct Document {
    const char* Source;
    const char* Output;
    Kind Format;
    const char* Title;
};

const Document SuiteDocuments[] = {
    {"introduccio_teorica.md", "T_Tarnik.pdf", Kind::Pdf, "Introducció teòrica"},
    {"propostes_de_treball.md", "P_Tarnik.pdf", Kind::Pdf, "Propostes de treball"},
    {"guia_didactica.md", "G_Tarnik.pdf", Kind::Pdf, "Guia didàctica"},
    {"presentacio.md", "T_Tarnik.odp", Kind::Presentation, "Presentació"},
    {"dades.txt", "Dades.txt", Kind::Text, "Document de text"},
    {"informe_exemple.md", "InformExemTarnik.odt", Kind::Odt, "Exemple d'informe"},
    {"fitxa_informe.md", "InformFitxa.odt", Kind::Odt, "Fitxa per emplenar"},
};

QString ReadSource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(f.readAll());
}

/// Writes one document beside its final name and then puts it in place, so that a failed run
/// never leaves a half-written document under the name the program opens.
void Write(const Document& d, const QString& text, DocumentValues& values, const QString& dir) {
    const QString target = QDir(dir).filePath(QString::fromUtf8(d.Output));
    const QString part = target + QStringLiteral(".part");
    const QString title = QString::fromUtf8(d.Title);
    QFile::remove(part);
    bool ok = false;
    switch (d.Format) {
    case Kind::Pdf: {
        auto doc = LayOut(text, values.AllFigures(), true);
        ok = WritePdf(*doc, part, title);
        break;
    }
    case Kind::Odt: {
        auto doc = LayOut(text, values.AllFigures(), false);
        ok = WriteOdt(*doc, part);
        break;
    }
    case Kind::Presentation: {
        const QString error = WritePresentation(ParseSlides(text, values.AllFigures()),
                                                values.AllFigures(), part, title);
        if (!error.isEmpty()) {
            throw std::runtime_error(error.toStdString());
        }
        ok = true;
        break;
    }
    case Kind::Text: {
        QFile f(part);
        ok = f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
        break;
    }
    }
    if (!ok || QFileInfo(part).size() == 0) {
        throw std::runtime_error("cannot write " + part.toStdString());
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        throw std::runtime_error("cannot put " + target.toStdString() + " in place");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sources folder> <suite folder>\n", argv[0]);
        return 2;
    }
    // Laying out text needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const QString suite = QString::fromLocal8Bit(argv[2]);
    try {
        if (!QDir().mkpath(suite)) {
            throw std::runtime_error("cannot create " + suite.toStdString());
        }
        DocumentValues values;
        for (const Document& d : SuiteDocuments) {
            const QString source = QDir(sources).filePath(QString::fromUtf8(d.Source));
            try {
                Write(d, values.Fill(ReadSource(source)), values, suite);
            } catch (const std::exception& e) {
                throw std::runtime_error(source.toStdString() + ": " + e.what());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_suite_documents: %s\n", e.what());
        return 1;
    }
    return 0;
}
