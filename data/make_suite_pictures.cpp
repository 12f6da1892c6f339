// Paints the suite's pictures into the suite folder given as the only argument: the launcher's
// water background, the two information panels at the three display scales and the pointing
// hand. They are drawn here, at build time, so the repository holds no binary pictures.
#include "data/painter_main.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTextOption>

#include <cmath>
#include <cstdio>

namespace {

QFont Face(double pixelSize, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

/// A pale blue-green water surface with soft ripples, 1134 x 850 pixels.
QImage Water() {
    QImage img(1134, 850, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(214, 240, 238));
    sky.setColorAt(1, QColor(176, 222, 218));
    p.fillRect(img.rect(), sky);
    for (int i = 0; i < 9; ++i) {
        const QPointF centre(140 + 120.0 * i, 110 + 80.0 * ((i * 5) % 9));
        for (int ring = 1; ring <= 4; ++ring) {
            p.setPen(QPen(QColor(255, 255, 255, 70 - ring * 12), 3));
            p.drawEllipse(centre, ring * 46.0, ring * 17.0);
        }
    }
    for (int y = 30; y < img.height(); y += 38) {
        QPainterPath wave;
        wave.moveTo(0, y);
        for (int x = 0; x <= img.width(); x += 12) {
            wave.lineTo(x, y + 5 * std::sin((x + y * 3) / 47.0));
        }
        p.setPen(QPen(QColor(120, 190, 190, 45), 2));
        p.drawPath(wave);
    }
    return img;
}

struct Panel {
    QString Title;
    QStringList Paragraphs;
};

/// An information panel: a title and wrapped paragraphs on a light card; size in pixels at
/// scale 1, multiplied by `scale`.
QImage PanelImage(const Panel& panel, int width, int height, double scale) {
    QImage img(static_cast<int>(std::lround(width * scale)),
               static_cast<int>(std::lround(height * scale)), QImage::Format_RGB32);
    img.fill(QColor(255, 255, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double margin = 18 * scale;
    p.setPen(QPen(QColor(0, 0, 160), 3 * scale));
    p.drawRect(QRectF(margin / 2, margin / 2, img.width() - margin, img.height() - margin));
    p.setFont(Face(22 * scale, true));
    QRectF area(margin * 1.5, margin * 1.5, img.width() - 3 * margin, img.height() - 3 * margin);
    QRectF used;
    p.drawText(area, Qt::AlignHCenter | Qt::TextWordWrap, panel.Title, &used);
    area.setTop(used.bottom() + margin);
    p.setPen(QColor(20, 20, 90));
    p.setFont(Face(14 * scale));
    for (const QString& text : panel.Paragraphs) {
        p.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text, &used);
        area.setTop(used.bottom() + margin * 0.7);
    }
    return img;
}

/// A hand pointing left, 32 x 32 pixels, for the window icon and the subtitle's pointer.
QImage PointingHand() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 224, 189));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(2, 12, 18, 6), 3, 3);   // the pointing finger
    hand.addRoundedRect(QRectF(14, 10, 15, 16), 4, 4); // the palm and folded fingers
    p.drawPath(hand.simplified());
    return img;
}

bool Save(const QImage& img, const QString& path, const char* format) {
    if (!img.save(path, format, 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

/// Paints every picture of the suite folder `dir`; false when one could not be written.
bool PaintSuitePictures(const QString& dir) {
    const Panel about{
        QStringLiteral("Sobre aquest treball"),
        {QStringLiteral("Equilibri de solubilitat és una simulació de l'equilibri d'una "
                        "dissolució saturada d'un compost iònic, basada en la teoria "
                        "cineticomolecular."),
         QStringLiteral("Un cristall de clorur, bromur o iodur de potassi reposa al fons d'un "
                        "recipient. Quan s'hi afegeix l'aigua, els ions passen a la "
                        "dissolució per parelles i es mouen xocant entre ells fins que la "
                        "dissolució queda saturada."),
         QStringLiteral("La quantitat d'ions dissolts segueix la corba de solubilitat de cada "
                        "sal entre 20 ºC i 100 ºC: quan la temperatura puja se'n dissolen "
                        "més, i quan baixa alguns tornen a la xarxa cristal·lina.")}};
    const Panel advice{
        QStringLiteral("Recomanacions d'ús"),
        {QStringLiteral("1. Trieu la sal al menú Sòlid."),
         QStringLiteral("2. Si cal, canvieu el nombre de partícules de costat o el diàmetre "
                        "dels ions al menú Eines."),
         QStringLiteral("3. Afegiu l'aigua des del menú Accions i observeu com es dissol el "
                        "cristall."),
         QStringLiteral("4. Moveu el termòmetre per canviar la temperatura i compareu els "
                        "valors del quadre de solubilitat."),
         QStringLiteral("5. Congeleu la imatge i marqueu partícules per seguir-les."),
         QStringLiteral("6. Tornar a situació inicial permet començar de nou.")}};

    bool ok = Save(Water(), dir + "/Aigua.jpg", "JPG");
    const struct {
        const char* Suffix;
        double Scale;
    } sizes[] = {{"", 1.0}, {"800", 0.78125}, {"1152", 1.125}};
    for (const auto& s : sizes) {
        // Panel sizes are the panels' own, in pixels at 15 twips a pixel.
        ok = Save(PanelImage(about, 401, 601, s.Scale),
                  dir + "/SobreAquestTreball" + s.Suffix + ".jpg", "JPG") &&
             ok;
        ok = Save(PanelImage(advice, 297, 613, s.Scale), dir + "/Recomana" + s.Suffix + ".jpg",
                  "JPG") &&
             ok;
    }
    ok = Save(PointingHand(), dir + "/Ma.png", "PNG") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return velmora::painters::RunPainter(argc, argv, "make_suite_pictures SUITE_FOLDER",
                                         PaintSuitePictures);
}
