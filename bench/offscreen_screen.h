#pragma once
// The screen the view benchmarks render on: the offscreen platform with one 1920 x 1080 screen
// without window frames, so a maximised window fills it as on such a display.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

namespace velmora::bench {

/// Create one before the QApplication and keep it until the application has started: it
/// holds the platform's screen description file, and it quietens the offscreen platform's
/// note that it cannot propagate size hints, which it prints for every window.
class OffscreenScreen {
  public:
    OffscreenScreen() {
        previous_ = qInstallMessageHandler(&OffscreenScreen::Quiet);
        if (!folder_.isValid() || !Describe()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }

  private:
    bool Describe() {
        const QString path = folder_.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(R"({"windowFrameMargins": false, "screens": [{"name": "bench", "x": 0, "y": 0,
            "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
        return true;
    }

    static void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("propagateSizeHints"))) {
            return;
        }
        if (previous_ != nullptr) {
            previous_(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    }

    static inline QtMessageHandler previous_ = nullptr;
    QTemporaryDir folder_;
};

} // namespace velmora::bench
