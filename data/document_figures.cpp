/*
 * Paints five figures, each into a new white image that is returned by value. A figure function
 * fixes its canvas size in pixels and then draws from back to front with one painter, because
 * later shapes cover earlier ones. The two charts set up an Axes, which turns data values into
 * pixels, and have DrawAxes lay the grid before the curves. The three scenes are put together from
 * DrawIon with DrawCrystal or DrawWater. The drawing helpers leave their last pen and brush on the
 * painter, so the callers set their own again before text and outlines.
 */
#include "data/document_figures.h"

#include "data/number_words.h"
#include "data/solubility_tables.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::documents {

namespace {

/// The program's ion colours: the halide anion and the potassium cation.
const QColor AnionFill(0, 190, 255);
const QColor CationFill(255, 100, 0);
const QColor IonBorder(0, 0, 255);

/// One colour per salt, in menu order, for lines and points.
const QColor SaltColour[3] = {QColor(0, 130, 60), QColor(200, 90, 0), QColor(110, 40, 170)};

// The size is in pixels, not points, so the text keeps its proportion to the shapes, which are
// laid out in pixels too.
QFont Face(int pixels, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A new QImage starts with undefined pixels, so the fill has to come before any painting.
QImage Canvas(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

/// Axes from (x0, y0) to (x1, y1) of the data onto the plot rectangle.
struct Axes {
    QRectF Plot;
    double X0, X1, Y0, Y1;
    // Linear in both directions, with y turned over because pixel rows grow downwards. With the
    // solubility axes, 20 to 100 across and 0 to 220 up on a plot at (300, 130) of 1560 by 1210,
    // the point (60, 110) lies halfway on both and lands at (1080, 735). Values outside the range
    // are not cut off but land outside the plot. X0 and X1 must differ, and so must Y0 and Y1, or
    // the division is by zero.
    QPointF At(double x, double y) const {
        return {Plot.left() + (x - X0) / (X1 - X0) * Plot.width(),
                Plot.bottom() - (y - Y0) / (Y1 - Y0) * Plot.height()};
    }
};

/// A grid, ticks and the two axis titles.
void DrawAxes(QPainter& p, const Axes& a, double xStep, double yStep, const QString& xTitle,
              const QString& yTitle) {
    p.setFont(Face(34));
    // The small tolerance keeps the last grid line when repeated addition of the step ends a
    // rounding error above X1.
    for (double x = a.X0; x <= a.X1 + 1e-9; x += xStep) {
        p.setPen(QPen(QColor(225, 225, 225), 2));
        p.drawLine(a.At(x, a.Y0), a.At(x, a.Y1));
        p.setPen(Qt::black);
        const QPointF t = a.At(x, a.Y0);
        p.drawText(QRectF(t.x() - 80, t.y() + 10, 160, 50), Qt::AlignCenter, QString::number(x));
    }
    for (double y = a.Y0; y <= a.Y1 + 1e-9; y += yStep) {
        p.setPen(QPen(QColor(225, 225, 225), 2));
        p.drawLine(a.At(a.X0, y), a.At(a.X1, y));
        p.setPen(Qt::black);
        const QPointF t = a.At(a.X0, y);
        // The box ends 20 pixels left of the axis and the text is right aligned, so numbers of
        // different lengths line up on their last digit.
        p.drawText(QRectF(t.x() - 170, t.y() - 25, 150, 50), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y));
    }
    // The frame follows the grid so that it covers the pale lines along the border. The painter
    // must have no brush at this point, or the rectangle would be filled over the grid.
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(a.Plot);
    p.setFont(Face(38, true));
    p.drawText(QRectF(a.Plot.left(), a.Plot.bottom() + 70, a.Plot.width(), 60), Qt::AlignCenter,
               xTitle);
    p.save();
    // The origin moves to the middle of the title's place before the turn, so the text reads
    // upwards and the width of its box is the height of the plot. The save and restore keep the
    // turn from reaching later drawing.
    p.translate(a.Plot.left() - 200, a.Plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.Plot.height() / 2, -40, a.Plot.height(), 80), Qt::AlignCenter, yTitle);
    p.restore();
}

void DrawIon(QPainter& p, QPointF centre, double diameter, const QColor& fill) {
    // The light centre sits up and to the left of the ion's centre by 0.18 of the diameter, which
    // makes the disc look like a ball lit from that side.
    QRadialGradient shade(centre - QPointF(diameter * 0.18, diameter * 0.18), diameter * 0.7);
    shade.setColorAt(0, fill.lighter(150));
    shade.setColorAt(1, fill);
    p.setBrush(shade);
    // The border grows with the ion but stays at least 2 pixels wide: a diameter of 60 would give
    // 1.5 and gets 2, a diameter of 200 gets 5.
    p.setPen(QPen(IonBorder, std::max(2.0, diameter / 40)));
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

/// A crystal of two layers, `side` ions wide and deep, drawn in oblique projection with its
/// front left bottom corner near `origin`: the kinds alternate along rows, columns and layers,
/// the deeper rows are drawn first so that the nearer ones cover them, and a cation is
/// centred in its cell as in the program.
void DrawCrystal(QPainter& p, QPointF origin, int side, double anion, double cation,
                 double depthFactor) {
    // The mean of the two diameters is the distance between the centres of an anion and a cation
    // that touch.
    const double diameter = (anion + cation) / 2;
    // Slightly less than touching distance, so neighbours in a row overlap a little and leave no
    // gaps.
    const double step = 0.95 * diameter;
    // A row further back moves by this amount both right and up, which is a depth line at 45
    // degrees. With a factor of 0.8 it is about 0.57 of a step.
    const double shift = step * depthFactor * std::cos(std::numbers::pi / 4);
    // Layer 1 is the lower one, since the term (1 - layer) raises layer 0 by one diameter. It is
    // drawn first so that the upper layer covers it.
    for (int layer = 1; layer >= 0; --layer) {
        for (int row = side - 1; row >= 0; --row) {
            for (int col = 0; col < side; ++col) {
                // The sum changes parity with one step in any of the three directions, so direct
                // neighbours are of opposite kinds. The front left ion of the upper layer has sum
                // 0 and is an anion; the one beneath it has sum 1 and is a cation.
                const bool anionHere = ((col + row + layer) % 2) == 0;
                const double d = anionHere ? anion : cation;
                // Cells are as large as an anion, and this margin puts the smaller cation in the
                // middle. For diameters 68.2 and 49.6 the margin is 9.3, and 9.3 plus the radius
                // 24.8 gives 34.1, the anion's own radius, so both kinds are centred alike.
                const double offset = anionHere ? 0 : (anion - cation) / 2;
                const QPointF centre(origin.x() + col * step + row * shift + offset + d / 2,
                                     origin.y() - (1 - layer) * diameter - row * shift + offset -
                                         anion + d / 2);
                DrawIon(p, centre, d, anionHere ? AnionFill : CationFill);
            }
        }
    }
}

/// A water molecule: the oxygen at `oxygen`, its two hydrogens on the side of `angle`
/// (radians), 104.5° apart.
void DrawWater(QPainter& p, QPointF oxygen, double angle, double scale) {
    // The bond is shorter than the two radii together, 30 against 20 + 12, so the atoms overlap.
    // The angle is halved because the hydrogens lie on either side of the given direction.
    const double bond = 30 * scale, half = 104.5 / 2 * std::numbers::pi / 180;
    p.setPen(QPen(QColor(90, 90, 90), 2));
    for (double side : {-1.0, 1.0}) {
        const double a = angle + side * half;
        const QPointF h = oxygen + QPointF(std::cos(a), std::sin(a)) * bond;
        p.setBrush(QColor(245, 245, 245));
        p.drawEllipse(h, 12 * scale, 12 * scale);
    }
    // The oxygen comes last to cover the inner edges of both hydrogens.
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(oxygen, 20 * scale, 20 * scale);
}

} // namespace

QImage SolubilityFigure() {
    QImage img = Canvas(2400, 1560);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Axes a{QRectF(300, 130, 1560, 1210), 20, 100, 0, 220};
    DrawAxes(p, a, 10, 20, QStringLiteral("Temperatura (°C)"),
             QStringLiteral("Solubilitat (g de sal per 100 g d'aigua)"));
    // The clip leaves 20 pixels around the plot so that the round markers at 20 and 100 °C, of
    // radius 14, are not cut in half at the border.
    p.setClipRect(a.Plot.adjusted(-20, -20, 20, 20));
    for (const SaltInfo& salt : Salts()) {
        // Salt types count from 1, the colours from 0.
        const QColor colour = SaltColour[salt.Type - 1];
        QPainterPath line;
        for (int c = 20; c <= 100; ++c) {
            const QPointF pt = a.At(c, ProgramGramsPer100g(salt.Type, c));
            // The first point must be a move, as a path without one starts at the image's corner
            // (0, 0) and would draw a stray line from there.
            c == 20 ? line.moveTo(pt) : line.lineTo(pt);
        }
        // The markers of the previous salt leave a white brush behind, which would fill the area
        // under this curve.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 8));
        p.drawPath(line);
        QPainterPath table;
        for (double c : ComparedCelsius) {
            const QPointF pt = a.At(c, HandbookGramsPer100g(salt.Type, c));
            c == ComparedCelsius[0] ? table.moveTo(pt) : table.lineTo(pt);
        }
        p.setPen(QPen(colour, 3, Qt::DashLine));
        p.drawPath(table);
        // The markers are drawn after the dashed line, and filled, so that the dashes do not show
        // through them. The new pen is also solid again.
        p.setPen(QPen(colour.darker(130), 3));
        p.setBrush(Qt::white);
        for (double c : ComparedCelsius) {
            p.drawEllipse(a.At(c, HandbookGramsPer100g(salt.Type, c)), 14, 14);
        }
    }
    // The legend starts at x = 1920, beyond the clip's right edge at 1880, and would not appear
    // with clipping on.
    p.setClipping(false);
    // The legend, right of the plot.
    double y = 200;
    p.setFont(Face(36, true));
    p.setPen(Qt::black);
    p.drawText(QPointF(1920, y), QStringLiteral("Llegenda"));
    y += 70;
    for (const SaltInfo& salt : Salts()) {
        const QColor colour = SaltColour[salt.Type - 1];
        p.setFont(Face(36, true));
        p.setPen(colour.darker(120));
        p.drawText(QPointF(1920, y), QString::fromUtf8(salt.Name));
        y += 55;
        p.setPen(QPen(colour, 8));
        // Text is placed by its baseline, so the sample is raised 12 pixels to run through the
        // middle of the letters. The samples repeat the pens of the curves and have to be changed
        // together with them.
        p.drawLine(QPointF(1930, y - 12), QPointF(2020, y - 12));
        p.setFont(Face(32));
        p.setPen(Qt::black);
        p.drawText(QPointF(2040, y), QStringLiteral("programa"));
        y += 55;
        p.setPen(QPen(colour, 3, Qt::DashLine));
        p.drawLine(QPointF(1930, y - 12), QPointF(2020, y - 12));
        p.setPen(QPen(colour.darker(130), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(1975, y - 12), 14, 14);
        p.setPen(Qt::black);
        p.drawText(QPointF(2040, y), QStringLiteral("taules"));
        // One salt takes 55 + 55 + 90 = 200 pixels, so the three names stand at y = 270, 470 and
        // 670.
        y += 90;
    }
    p.setFont(Face(40, true));
    p.drawText(QRectF(300, 30, 1560, 70), Qt::AlignCenter,
               QStringLiteral("Solubilitat de tres halurs de potassi"));
    return img;
}

QImage LatticeFigure() {
    const SaltInfo& kcl = Salts()[0];
    // The program's sizes: a radius of r Å gives a circle of 140 * r / 2 twips; 1.2 pixels a
    // twip here.
    const double anion = 1.2 * 140 * kcl.AnionRadius / 2;
    // The factors come to 84 pixels of diameter for each ångström of radius, so a radius of 1.5 Å
    // would be drawn 126 pixels wide.
    const double cation = 1.2 * 140 * kcl.CationRadius / 2;
    QImage img = Canvas(1700, 860);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCrystal(p, QPointF(80, 740), 5, anion, cation, 0.8);
    p.setFont(Face(40, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 10, 1700, 70), Qt::AlignCenter,
               QStringLiteral("Un cristall de clorur de potassi com el construeix el programa"));
    const double lx = 1290;
    // The key uses the same diameters as the crystal, so its ions can be compared with those
    // beside it.
    DrawIon(p, QPointF(lx, 330), anion, AnionFill);
    DrawIon(p, QPointF(lx, 520), cation, CationFill);
    p.setFont(Face(36));
    p.setPen(Qt::black);
    p.drawText(QPointF(lx + 100, 320), QStringLiteral("ió clorur, Cl⁻"));
    p.drawText(QPointF(lx + 100, 370),
               QStringLiteral("radi %1 Å").arg(Decimal(kcl.AnionRadius, 2)));
    p.drawText(QPointF(lx + 100, 510), QStringLiteral("ió potassi, K⁺"));
    p.drawText(QPointF(lx + 100, 560),
               QStringLiteral("radi %1 Å").arg(Decimal(kcl.CationRadius, 2)));
    p.setFont(Face(32, false, true));
    p.drawText(QRectF(60, 790, 1580, 60), Qt::AlignCenter,
               QStringLiteral("Dues capes: cada ió té veïns de càrrega contrària a tots els "
                              "costats, també a la capa de sota."));
    return img;
}

QImage CoverFigure() {
    QImage img = Canvas(1640, 1140);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF front(200, 200, 1000, 900);
    // The offset from the front face to the back face. Adding it to a front corner gives the
    // matching back corner, and water and glass share it so that their edges meet.
    const QPointF back(220, -160);
    const double waterTop = 400;
    // The water: the front face and the surface seen from above.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 235, 255));
    p.drawRect(QRectF(front.left(), waterTop, front.width(), front.bottom() - waterTop));
    QPolygonF surface;
    surface << QPointF(front.left(), waterTop) << QPointF(front.right(), waterTop)
            << QPointF(front.right(), waterTop) + back << QPointF(front.left(), waterTop) + back;
    p.setBrush(QColor(170, 220, 250));
    p.drawPolygon(surface);
    QPolygonF side;
    side << QPointF(front.right(), waterTop) << QPointF(front.right(), waterTop) + back
         << front.bottomRight() + back << front.bottomRight();
    p.setBrush(QColor(185, 228, 252));
    p.drawPolygon(side);
    // The crystal on the floor.
    const double d = 62;
    // The crystal stands 40 pixels above the front lower edge, which places it a little way back
    // on the floor. It is painted after the water, which is opaque and would hide it.
    DrawCrystal(p, QPointF(430, front.bottom() - 40), 5, d * 1.1, d * 0.8, 0.8);
    // Dissolved ions, scattered through the water at fixed places.
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        // A linear congruential generator: the unsigned product wraps modulo 2^32 by the rules of
        // the language. The seed starts anew with each call of the figure, so the sequence of
        // numbers repeats.
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones in such a generator, leaves 24 bits, and
        // dividing by 2^24 gives a value from 0 up to but not including 1.
        return (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 22; ++i) {
        const bool anionHere = i % 2 == 0;
        // The ranges keep the centres inside the drawn water: x from 260 to 1380, which reaches
        // into the right side face, and y between 360 and 890. The values just above the front
        // water line at 400 fall on the slanted surface.
        const QPointF centre(front.left() + 60 + next() * (front.width() + 120),
                             waterTop + 60 + next() * 430 - next() * 100);
        DrawIon(p, centre, anionHere ? d * 1.1 : d * 0.8, anionHere ? AnionFill : CationFill);
    }
    // The glass edges.
    p.setBrush(Qt::NoBrush);
    // Painted last so that the edges stay visible over water and ions, and without a brush so that
    // the front face is not filled. The three edges hidden behind the tank are left out.
    p.setPen(QPen(QColor(40, 70, 120), 6));
    p.drawRect(front);
    p.drawLine(front.topLeft(), front.topLeft() + back);
    p.drawLine(front.topRight(), front.topRight() + back);
    p.drawLine(front.bottomRight(), front.bottomRight() + back);
    p.drawLine(front.topLeft() + back, front.topRight() + back);
    p.drawLine(front.topRight() + back, front.bottomRight() + back);
    return img;
}

QImage HydrationFigure() {
    QImage img = Canvas(1800, 960);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double pi = std::numbers::pi;
    struct Hydrated {
        QPointF Centre;
        double Diameter;
        QColor Fill;
        QString Label, Charge;
        bool Cation;
    };
    const Hydrated ions[] = {
        {{450, 500}, 186, CationFill, QStringLiteral("K⁺"), QStringLiteral("δ−"), true},
        {{1330, 500}, 253, AnionFill, QStringLiteral("Cl⁻"), QStringLiteral("δ+"), false},
    };
    for (const Hydrated& ion : ions) {
        const int waters = 6;
        for (int i = 0; i < waters; ++i) {
            // Six molecules stand 60 degrees apart, and the first is turned by 30 degrees.
            const double a = 2 * pi * i / waters + pi / 6;
            const QPointF out(std::cos(a), std::sin(a));
            if (ion.Cation) {
                // The oxygen, negative end of the molecule, faces the cation.
                const QPointF oxygen = ion.Centre + out * (ion.Diameter / 2 + 45);
                // The angle points away from the ion, so both hydrogens lie on the far side. At
                // scale 2 the oxygen has radius 40, and its centre is 45 pixels from the ion's
                // edge, which leaves a gap of 5.
                DrawWater(p, oxygen, a, 2.0);
            } else {
                // One hydrogen, positive end, points at the anion along the radius.
                const double half = 104.5 / 2 * pi / 180;
                const QPointF hydrogen = ion.Centre + out * (ion.Diameter / 2 + 30);
                // The 60 pixels are the bond length of DrawWater at scale 2, 30 * 2, and must
                // follow if that scale changes.
                const QPointF oxygen = hydrogen + out * 60.0;
                // DrawWater puts one hydrogen at its angle minus half. Here that is a + pi,
                // straight back towards the ion, so it falls exactly on the point computed above;
                // the other is 104.5 degrees further round.
                DrawWater(p, oxygen, a + pi + half, 2.0);
            }
        }
        DrawIon(p, ion.Centre, ion.Diameter, ion.Fill);
        p.setPen(Qt::black);
        p.setFont(Face(56, true));
        p.drawText(QRectF(ion.Centre.x() - 100, ion.Centre.y() - 40, 200, 80), Qt::AlignCenter,
                   ion.Label);
    }
    p.setFont(Face(40, true));
    p.drawText(QRectF(0, 20, 1800, 70), Qt::AlignCenter, QStringLiteral("Ions hidratats"));
    p.setFont(Face(32));
    p.drawText(QRectF(100, 830, 700, 110), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("L'oxigen (vermell), amb càrrega parcial negativa, mira cap al "
                              "catió."));
    p.drawText(QRectF(980, 830, 700, 110), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Un hidrogen (blanc), amb càrrega parcial positiva, mira cap a "
                              "l'anió."));
    return img;
}

QImage DissolvedFigure(const ExperimentReading& run) {
    QImage img = Canvas(2400, 1400);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A tick is 0.05 s, the same factor as in the positions below.
    const double seconds = run.DissolvedByTick.size() * 0.05;
    // Both axes are rounded up to a whole number of grid steps so that the last grid line falls on
    // the frame: 1300 ticks are 65 s and give 90, and 121 ions give 140. The run needs at least
    // one tick and one movable ion, or an axis would have no length.
    const double xMax = std::ceil(seconds / 30) * 30;
    const double yMax = std::ceil(run.MovableIons / 20.0) * 20;
    const Axes a{QRectF(300, 140, 1980, 1000), 0, xMax, 0, yMax};
    DrawAxes(p, a, 30, 20, QStringLiteral("Temps (s), a 50 ms per pas del rellotge"),
             QStringLiteral("Ions dissolts"));
    // The capacity of each stage, as a dotted line over its stretch of time.
    std::size_t tick = 0;
    for (const StageReading& s : run.Stages) {
        // A stage lasts until it settles plus 1200 ticks, which are 60 s. A stage that settles in
        // 300 ticks runs from 0 to 75 s, and the next line starts there. The 1200 has to agree
        // with the ticks recorded in the run, or the lines drift away from the curve.
        const std::size_t end = tick + static_cast<std::size_t>(s.TicksToSettle) + 1200;
        p.setPen(QPen(QColor(160, 0, 0), 3, Qt::DotLine));
        p.drawLine(a.At(tick * 0.05, s.Capacity), a.At(end * 0.05, s.Capacity));
        p.setFont(Face(32));
        p.drawText(a.At(tick * 0.05, s.Capacity) + QPointF(20, -15),
                   QStringLiteral("%1 °C: capacitat %2").arg(s.Celsius).arg(s.Capacity));
        tick = end;
    }
    QPainterPath path;
    path.moveTo(a.At(0, 0));
    for (std::size_t i = 0; i < run.DissolvedByTick.size(); ++i) {
        // Entry i is the count after tick i + 1, so the first entry stands at 0.05 s and the curve
        // can start from zero ions at time 0.
        path.lineTo(a.At((i + 1) * 0.05, run.DissolvedByTick[i]));
    }
    p.setPen(QPen(SaltColour[run.SaltType - 1], 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::black);
    p.setFont(Face(40, true));
    p.drawText(QRectF(300, 40, 1980, 70), Qt::AlignCenter,
               QStringLiteral("%1, %2 ions de costat: ions dissolts al llarg de l'experiment")
                   .arg(QString::fromUtf8(Salts()[static_cast<std::size_t>(run.SaltType - 1)].Name))
                   .arg(run.PerSide));
    return img;
}

} // namespace velmora::documents
