// The floor of an animated scene of circles: a plain Qt window that draws N circles at 20 Hz,
// each from a picture made once at the screen's device pixel ratio, moving straight and bouncing
// off the edges of an area of the given size. The least a window can do to show such a scene;
// bench/measure_view.sh runs it beside the programs.
//   circle_floor CIRCLES SMALLEST_PX LARGEST_PX AREA_WIDTH_PX AREA_HEIGHT_PX
#include <QApplication>
#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Circle {
    QPixmap Picture;
    double X = 0, Y = 0, Dx = 0, Dy = 0, Side = 0;
};

class Scene : public QWidget {
  public:
    Scene(int count, double smallest, double largest, QSize area) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(area);
        QRandomGenerator random(12345);
        const qreal dpr = devicePixelRatioF();
        for (int i = 0; i < count; ++i) {
            Circle c;
            c.Side = smallest + (largest - smallest) * random.generateDouble();
            const int device = qCeil(c.Side * dpr);
            c.Picture = QPixmap(device, device);
            c.Picture.setDevicePixelRatio(dpr);
            c.Picture.fill(Qt::transparent);
            QPainter p(&c.Picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(75, 175, random.bounded(1, 256)));
            p.drawEllipse(QRectF(0, 0, c.Side, c.Side));
            c.X = random.bounded(area.width() - c.Side);
            c.Y = random.bounded(area.height() - c.Side);
            c.Dx = 8.0 * random.generateDouble() - 4.0;
            c.Dy = 8.0 * random.generateDouble() - 4.0;
            circles_.push_back(c);
        }
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 255));
        for (const Circle& c : circles_) {
            p.drawPixmap(QPointF(c.X, c.Y), c.Picture);
        }
    }

  private:
    void Step() {
        for (Circle& c : circles_) {
            c.X += c.Dx;
            c.Y += c.Dy;
            if (c.X < 0 || c.X + c.Side > width()) {
                c.Dx = -c.Dx;
                c.X += 2 * c.Dx;
            }
            if (c.Y < 0 || c.Y + c.Side > height()) {
                c.Dy = -c.Dy;
                c.Y += 2 * c.Dy;
            }
        }
        update();
    }

    std::vector<Circle> circles_;
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s CIRCLES SMALLEST_PX LARGEST_PX AREA_WIDTH AREA_HEIGHT\n",
                     argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const double smallest = std::atof(argv[2]);
    const double largest = std::atof(argv[3]);
    const QSize area(std::atoi(argv[4]), std::atoi(argv[5]));
    QWidget window;
    window.setWindowTitle(QStringLiteral("circle floor"));
    Scene* scene = new Scene(count, smallest, largest, area);
    scene->setParent(&window);
    window.showMaximized();
    return QApplication::exec();
}
