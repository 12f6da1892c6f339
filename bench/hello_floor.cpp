// The floor of start-up time and resident memory: a Qt hello-world window, built with the
// project's flags; bench/measure_start.sh and bench/measure_view.sh start it beside the
// programs. It opens maximised, as both programs' windows do: a window's backing store grows
// with its area (about 8 MB at 1920 x 1080), so a floor of another size would weigh what the
// programs cannot. `--natural-size` shows it at the label's own size instead.
#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hola"));
    hello.setWindowTitle(QStringLiteral("hello floor"));
    if (argc > 1 && std::strcmp(argv[1], "--natural-size") == 0) {
        hello.show();
    } else {
        hello.showMaximized();
    }
    return QApplication::exec();
}
