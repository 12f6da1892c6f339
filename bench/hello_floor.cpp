// The floor of start-up time and resident memory: a Qt hello-world window, built with the
// project's flags; bench/measure_view.sh starts it beside the programs.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hola"));
    hello.setWindowTitle(QStringLiteral("hello floor"));
    hello.show();
    return QApplication::exec();
}
