// Draws the suite's menu icons into the folder given as the only argument: for each program a
// scalable SVG and PNGs at the hicolor theme's sizes, all from one list of shapes, so the
// picture is the same at every size. The picture is the simulation's own: a small crystal of
// anions and potassium cations in the colours the simulation draws them, in oblique
// projection; Tarnik's lies under water in the tank, the launcher's gives off free ions.
#include "data/painter_main.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

/// The design grid of every icon: 256 x 256 units.
constexpr double Grid = 256.0;

struct Rgb {
    int R, G, B;
};
// The simulation's colours: vessel background and edge, water, anion and cation fills and the
// ions' border.
constexpr Rgb SceneBack{255, 255, 200};
constexpr Rgb Edge{150, 0, 255};
constexpr Rgb Water{225, 255, 200};
constexpr Rgb WaterTop{170, 255, 185};
constexpr Rgb AnionFill{0, 190, 255};
constexpr Rgb CationFill{255, 100, 0};
constexpr Rgb IonBorder{0, 0, 255};

/// One shape of an icon, in grid units: a circle (centre and radius) or a closed polygon.
struct Shape {
    bool Circle = false;
    double X = 0, Y = 0, Radius = 0;
    std::vector<QPointF> Points{};
    Rgb Fill{};
    Rgb Stroke{};
    double StrokeWidth = 0; ///< 0: no outline
};

Shape Circle(double x, double y, double radius, Rgb fill) {
    return {.Circle = true,
            .X = x,
            .Y = y,
            .Radius = radius,
            .Fill = fill,
            .Stroke = IonBorder,
            .StrokeWidth = radius > 16 ? 4.0 : 3.0};
}

Shape Polygon(std::vector<QPointF> points, Rgb fill, Rgb stroke, double strokeWidth) {
    return {
        .Points = std::move(points), .Fill = fill, .Stroke = stroke, .StrokeWidth = strokeWidth};
}

/// A crystal face of 3 x 3 ions standing on a floor line at `floorY`, with the top row of the
/// layer behind it showing above. Anions and cations alternate as in the simulation's lattice.
void AddCrystal(std::vector<Shape>& shapes, double left, double floorY) {
    constexpr double Step = 46;                 // distance of neighbouring ions, across and up
    constexpr double DepthX = 23, DepthY = -23; // one layer further back
    auto ion = [&](int row, int column, int layer) {
        const bool anion = (row + column + layer) % 2 == 0;
        const double x = left + column * Step + layer * DepthX;
        const double y = floorY - 24 - row * Step + layer * DepthY;
        shapes.push_back(Circle(x, y, anion ? 22 : 14, anion ? AnionFill : CationFill));
    };
    for (int column = 0; column < 3; ++column) {
        ion(2, column, 1);
    }
    for (int row = 1; row >= 0; --row) {
        ion(row, 2, 1);
    }
    for (int row = 2; row >= 0; --row) {
        for (int column = 0; column < 3; ++column) {
            ion(row, column, 0);
        }
    }
}

/// Tarnik: the crystal on the floor of a tank of water, in oblique projection.
std::vector<Shape> TarnikIcon() {
    std::vector<Shape> shapes;
    // The tank's back face, then its water, then the crystal, then the front edges.
    shapes.push_back(Polygon({{56, 24}, {240, 24}, {240, 200}, {56, 200}}, SceneBack, Edge, 6));
    shapes.push_back(Polygon({{16, 104}, {56, 72}, {240, 72}, {200, 104}}, WaterTop, Edge, 0));
    shapes.push_back(Polygon({{16, 104}, {200, 104}, {200, 240}, {16, 240}}, Water, Edge, 0));
    AddCrystal(shapes, 50, 236);
    shapes.push_back(Polygon({{16, 56}, {56, 24}, {240, 24}, {240, 200}, {200, 240}, {16, 240}},
                             {-1, 0, 0}, Edge, 8));
    shapes.push_back(Polygon({{16, 56}, {200, 56}, {200, 240}}, {-1, 0, 0}, Edge, 6));
    shapes.push_back(Polygon({{200, 56}, {240, 24}}, {-1, 0, 0}, Edge, 6));
    return shapes;
}

/// Velmora3: the crystal on a pale round ground with ions set free above it.
std::vector<Shape> LauncherIcon() {
    std::vector<Shape> shapes;
    shapes.push_back(Polygon(
        {{24, 8}, {232, 8}, {248, 24}, {248, 232}, {232, 248}, {24, 248}, {8, 232}, {8, 24}},
        SceneBack, Edge, 8));
    AddCrystal(shapes, 60, 236);
    shapes.push_back(Circle(52, 56, 22, AnionFill));
    shapes.push_back(Circle(120, 36, 14, CationFill));
    shapes.push_back(Circle(196, 48, 22, AnionFill));
    shapes.push_back(Circle(224, 124, 14, CationFill));
    return shapes;
}

bool HasFill(const Shape& s) {
    return s.Fill.R >= 0;
}
QColor Colour(Rgb c) {
    return QColor(c.R, c.G, c.B);
}
QString Hex(Rgb c) {
    return QColor(c.R, c.G, c.B).name();
}

QImage Render(const std::vector<Shape>& shapes, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);
    for (const Shape& s : shapes) {
        QPen pen(Colour(s.Stroke), s.StrokeWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(s.StrokeWidth > 0 ? pen : QPen(Qt::NoPen));
        p.setBrush(HasFill(s) ? QBrush(Colour(s.Fill)) : QBrush(Qt::NoBrush));
        if (s.Circle) {
            p.drawEllipse(QPointF(s.X, s.Y), s.Radius, s.Radius);
        } else if (HasFill(s)) {
            p.drawPolygon(s.Points.data(), static_cast<int>(s.Points.size()));
        } else {
            p.drawPolyline(s.Points.data(), static_cast<int>(s.Points.size()));
        }
    }
    return img;
}

QString Svg(const std::vector<Shape>& shapes) {
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    for (const Shape& s : shapes) {
        const QString fill = HasFill(s) ? Hex(s.Fill) : QStringLiteral("none");
        const QString stroke = s.StrokeWidth > 0
                                   ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" "
                                                    "stroke-linejoin=\"round\"")
                                         .arg(Hex(s.Stroke))
                                         .arg(s.StrokeWidth)
                                   : QString();
        if (s.Circle) {
            out << QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"%5/>\n")
                       .arg(s.X)
                       .arg(s.Y)
                       .arg(s.Radius)
                       .arg(fill, stroke);
            continue;
        }
        QString points;
        for (const QPointF& point : s.Points) {
            points += QStringLiteral("%1,%2 ").arg(point.x()).arg(point.y());
        }
        out << QStringLiteral("  <%1 points=\"%2\" fill=\"%3\"%4/>\n")
                   .arg(HasFill(s) ? "polygon" : "polyline", points.trimmed(), fill, stroke);
    }
    out << "</svg>\n";
    return text;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

/// Draws both programs' icons into `folder`: each as SVG and as PNG at every size of the icon
/// theme; false, after saying so, when one could not be written.
bool DrawIcons(const QString& folder) {
    const QDir out(folder);
    const struct {
        const char* Name;
        std::vector<Shape> Shapes;
    } icons[] = {{"org.velmora.Tarnik", TarnikIcon()}, {"org.velmora.Velmora3", LauncherIcon()}};
    bool ok = true;
    for (const auto& icon : icons) {
        const QString name = QString::fromLatin1(icon.Name);
        ok = Write(out.filePath(name + ".svg"), Svg(icon.Shapes).toUtf8()) && ok;
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QString folder = QStringLiteral("%1x%1").arg(size);
            ok = out.mkpath(folder) && ok;
            ok =
                Render(icon.Shapes, size).save(out.filePath(folder + "/" + name + ".png"), "PNG") &&
                ok;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "make_icons: could not write the icons into %s\n", qPrintable(folder));
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return velmora::painters::RunPainter(argc, argv, "make_icons OUTPUT_FOLDER", DrawIcons);
}
