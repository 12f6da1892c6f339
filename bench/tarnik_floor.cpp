// The floor of Tarnik's animated scene: a plain Qt window that shows what the scene shows once
// the solution is saturated, with the least work a window needs for that picture. The still part
// (a backdrop standing for the vessel and the water, and the still circles of the crystal) is one
// picture made once; the moving circles come from pictures made once and take one step per
// clock tick, bouncing inside their area, and each tick does the pair work that
// colliding circles need and no more: the squared distance of every pair the simulation's clock
// looks at, compared with the squared diameter (the floor of the clock's tick, the same blocks
// of vector code, bench/pair_floors.h). Each tick repaints only the rectangle that
// holds the places the moving circles left and reached: the still picture is copied there and
// the moving circles drawn over it, so a still circle costs nothing unless it lies where a moving
// one passed. bench/measure_view.sh runs it beside Tarnik with the figures that
// scene_frame_bench prints for the scene ("scene at 100 C: ...").
// A moving circle lands where its place falls to a quarter of a device pixel, as the scene's
// circles do (the same picture needs the same precision): each size has a picture for each of
// the 16 places within a pixel, and a copy lands on whole pixels.
//   tarnik_floor BOX_WxH SIZES_PX MOVING STEP_PX MOVING_AREA STILL STILL_AREA [TICK_MS]
//   e.g. tarnik_floor 369x921 8.6,13.9 224 17 18,230,335x579 226 103,750,184x49 50
// SIZES_PX are the circles' diameters, used in turn; an AREA is LEFT,TOP,WIDTHxHEIGHT in the
// box's pixels.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include "bench/pair_floors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Figures {
    QSize Box;
    std::vector<double> Sizes;
    int Moving = 0;
    double Step = 0;
    QRect MovingArea;
    int Still = 0;
    QRect StillArea;
    int TickMs = 50;
};

std::optional<QSize> SizeOf(const QString& text) {
    const QStringList wh = text.split(QLatin1Char('x'));
    if (wh.size() != 2) {
        return std::nullopt;
    }
    bool w = false;
    bool h = false;
    const QSize size(wh[0].toInt(&w), wh[1].toInt(&h));
    return w && h && size.width() > 0 && size.height() > 0 ? std::optional(size) : std::nullopt;
}

std::optional<QRect> AreaOf(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<QSize> size = SizeOf(parts[2]);
    bool x = false;
    bool y = false;
    const QPoint at(parts[0].toInt(&x), parts[1].toInt(&y));
    return x && y && size ? std::optional(QRect(at, *size)) : std::nullopt;
}

std::optional<Figures> Parse(const QStringList& args) {
    if (args.size() != 7 && args.size() != 8) {
        return std::nullopt;
    }
    Figures f;
    bool ok[5] = {};
    const std::optional<QSize> box = SizeOf(args[0]);
    for (const QString& s : args[1].split(QLatin1Char(','))) {
        bool sizeOk = false;
        f.Sizes.push_back(s.toDouble(&sizeOk));
        if (!sizeOk || f.Sizes.back() <= 0) {
            return std::nullopt;
        }
    }
    f.Moving = args[2].toInt(&ok[0]);
    f.Step = args[3].toDouble(&ok[1]);
    const std::optional<QRect> moving = AreaOf(args[4]);
    f.Still = args[5].toInt(&ok[2]);
    const std::optional<QRect> still = AreaOf(args[6]);
    ok[3] = true;
    if (args.size() == 8) {
        f.TickMs = args[7].toInt(&ok[3]);
    }
    ok[4] = f.Moving >= 0 && f.Still >= 0 && f.TickMs > 0;
    if (!box || !moving || !still || !(ok[0] && ok[1] && ok[2] && ok[3] && ok[4])) {
        return std::nullopt;
    }
    f.Box = *box;
    f.MovingArea = *moving;
    f.StillArea = *still;
    return f;
}

/// Places within a device pixel, in quarters across and down.
constexpr int Phases = 16;
using PhasePictures = std::array<QImage, Phases>;

/// A circle of `side` pixels in a colour, antialiased, on a transparent square, drawn `phase`
/// quarters of a device pixel across (phase % 4) and down (phase / 4) from its corner.
QImage CirclePicture(double side, const QColor& colour, qreal dpr, int phase) {
    const int device = qCeil(side * dpr + 0.75) + 1;
    QImage picture(device, device, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(colour);
    const QPointF shift(phase % 4 / 4.0 / dpr, phase / 4 / 4.0 / dpr);
    p.drawEllipse(QRectF(QPointF(0.5, 0.5) + shift, QSizeF(side - 1, side - 1)));
    return picture;
}

/// Floor division by 4 of a place in quarter pixels: the whole pixel.
long WholePixel(long quarters) {
    return quarters >= 0 ? quarters / 4 : -((-quarters + 3) / 4);
}

struct Mover {
    int Picture = 0;
    double X = 0, Y = 0, Dx = 0, Dy = 0;
};

class Scene : public QWidget {
  public:
    /// The pairs found close, over every tick: printed at the end so that the scans are kept.
    std::uint64_t PairsFoundClose() const { return close_; }

    explicit Scene(const Figures& f) : f_(f) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(f.Box);
        const qreal dpr = devicePixelRatioF();
        for (std::size_t i = 0; i < f.Sizes.size(); ++i) {
            PhasePictures& phases = pictures_.emplace_back();
            for (int phase = 0; phase < Phases; ++phase) {
                phases[static_cast<std::size_t>(phase)] = CirclePicture(
                    f.Sizes[i], i % 2 == 0 ? QColor(0, 192, 255) : QColor(255, 96, 96), dpr, phase);
            }
        }
        still_ = StillPicture(dpr);
        QRandomGenerator random(12345);
        for (int i = 0; i < f.Moving; ++i) {
            Mover m;
            m.Picture = i % static_cast<int>(pictures_.size());
            const double side = f.Sizes[static_cast<std::size_t>(m.Picture)];
            m.X = f.MovingArea.left() + random.bounded(std::max(1.0, f.MovingArea.width() - side));
            m.Y = f.MovingArea.top() + random.bounded(std::max(1.0, f.MovingArea.height() - side));
            const double angle = random.bounded(2 * M_PI);
            m.Dx = f.Step * std::cos(angle);
            m.Dy = f.Step * std::sin(angle);
            movers_.push_back(m);
        }
        PlaceStillCircles();
        timer_.setInterval(f.TickMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect part = event->rect();
        p.drawImage(part.topLeft(), still_,
                    QRectF(part.topLeft() * still_.devicePixelRatio(),
                           part.size() * still_.devicePixelRatio()));
        const qreal dpr = still_.devicePixelRatio();
        for (const Mover& m : movers_) {
            if (part.intersects(PlaceOf(m))) {
                const long x4 = std::lround(m.X * dpr * 4);
                const long y4 = std::lround(m.Y * dpr * 4);
                const long x = WholePixel(x4);
                const long y = WholePixel(y4);
                const auto phase = static_cast<std::size_t>((x4 - x * 4) + (y4 - y * 4) * 4);
                p.drawImage(QPointF(static_cast<double>(x) / dpr, static_cast<double>(y) / dpr),
                            pictures_[static_cast<std::size_t>(m.Picture)][phase]);
            }
        }
    }

  private:
    /// The backdrop and the still circles, in a lattice over their area.
    QImage StillPicture(qreal dpr) const {
        QImage still(qCeil(f_.Box.width() * dpr), qCeil(f_.Box.height() * dpr),
                     QImage::Format_RGB32);
        still.setDevicePixelRatio(dpr);
        still.fill(QColor(255, 255, 192));
        QPainter p(&still);
        p.fillRect(f_.MovingArea, QColor(208, 255, 208));
        p.setPen(QColor(128, 0, 255));
        p.drawRect(f_.MovingArea.united(f_.StillArea).adjusted(-2, -2, 2, 2));
        const double pitch = f_.Sizes.front();
        const int across = std::max(1, static_cast<int>(f_.StillArea.width() / pitch));
        for (int i = 0; i < f_.Still; ++i) {
            const QPointF at(f_.StillArea.left() + (i % across) * pitch,
                             f_.StillArea.bottom() - f_.Sizes.back() -
                                 (i / across % 4) * pitch / 2);
            p.drawImage(at, pictures_[static_cast<std::size_t>(i) % pictures_.size()].front());
        }
        return still;
    }

    QRect PlaceOf(const Mover& m) const {
        const double side = f_.Sizes[static_cast<std::size_t>(m.Picture)];
        return QRectF(m.X, m.Y, side + 2, side + 2).toAlignedRect();
    }

    /// The still circles' places after the moving ones' in the tables of places, as the
    /// simulation keeps every ion in one table.
    void PlaceStillCircles() {
        const std::size_t n = movers_.size() + static_cast<std::size_t>(f_.Still);
        x_.assign(n, 0);
        y_.assign(n, 0);
        z_.assign(n, 0);
        const double pitch = f_.Sizes.front();
        const int across = std::max(1, static_cast<int>(f_.StillArea.width() / pitch));
        for (int i = 0; i < f_.Still; ++i) {
            const std::size_t at = movers_.size() + static_cast<std::size_t>(i);
            x_[at] = static_cast<float>(f_.StillArea.left() + (i % across) * pitch);
            y_[at] = static_cast<float>(f_.StillArea.bottom() - (i / across % 4) * pitch / 2);
        }
    }

    /// For each moving circle, the scan of the circles after it from where its step began and
    /// the scan of all the others from where the step left it, as the clock's collision and
    /// push-out scans do.
    void Pairs() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            x_[i] = static_cast<float>(movers_[i].X);
            y_[i] = static_cast<float>(movers_[i].Y);
        }
        const float reach = static_cast<float>(f_.Sizes.back() * f_.Sizes.back());
        const int n = static_cast<int>(x_.size());
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const Mover& m = movers_[i];
            const auto bx = static_cast<float>(m.X - m.Dx), by = static_cast<float>(m.Y - m.Dy);
            close_ += velmora::bench::CloseCount(x_.data(), y_.data(), z_.data(),
                                                 static_cast<int>(i) + 1, n, bx, by, 0, reach);
            close_ += velmora::bench::CloseCount(x_.data(), y_.data(), z_.data(), 0, n, x_[i],
                                                 y_[i], 0, reach);
        }
    }

    void Step() {
        QRect dirty;
        const QRectF area = f_.MovingArea;
        for (Mover& m : movers_) {
            dirty |= PlaceOf(m);
            const double side = f_.Sizes[static_cast<std::size_t>(m.Picture)];
            m.X += m.Dx;
            m.Y += m.Dy;
            if (m.X < area.left() || m.X + side > area.right()) {
                m.Dx = -m.Dx;
                m.X = std::clamp(m.X + 2 * m.Dx, area.left(), area.right() - side);
            }
            if (m.Y < area.top() || m.Y + side > area.bottom()) {
                m.Dy = -m.Dy;
                m.Y = std::clamp(m.Y + 2 * m.Dy, area.top(), area.bottom() - side);
            }
            dirty |= PlaceOf(m);
        }
        Pairs();
        update(dirty);
    }

    Figures f_;
    std::vector<PhasePictures> pictures_; ///< per size, per place within a pixel
    QImage still_;
    std::vector<Mover> movers_;
    std::vector<float> x_, y_, z_; ///< every circle's place (its corner), the moving ones first
    std::uint64_t close_ = 0;
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::optional<Figures> figures = Parse(QApplication::arguments().mid(1));
    if (!figures) {
        std::fprintf(stderr,
                     "usage: %s BOX_WxH SIZES_PX MOVING STEP_PX MOVING_AREA STILL STILL_AREA "
                     "[TICK_MS]\n  e.g. %s 369x921 8.6,13.9 224 17 18,230,335x579 226 "
                     "103,750,184x49 50\n",
                     argv[0], argv[0]);
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarnik floor"));
    auto* scene = new Scene(*figures);
    scene->setParent(&window);
    window.showMaximized();
    const int status = QApplication::exec();
    std::fprintf(stderr, "pairs found close: %llu\n",
                 static_cast<unsigned long long>(scene->PairsFoundClose()));
    return status;
}
