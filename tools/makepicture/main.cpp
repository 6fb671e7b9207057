// makepicture <file>: paints the main window's background picture, a sky with clouds, the
// size of the window, and saves it as a JPEG.
#include <cstdio>
#include <random>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int width = 430;
constexpr int height = 290;

// One cloud: a cluster of soft white puffs around a centre.
void paintCloud(QPainter& p, std::mt19937& draw, QPointF centre, double size)
{
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    for (int puff = 0; puff < 14; ++puff) {
        const QPointF at = centre + QPointF(spread(draw) * size * 1.6, spread(draw) * size * 0.35);
        const double radius = size * (0.45 + 0.3 * (spread(draw) + 1) / 2);
        QRadialGradient g(at, radius);
        g.setColorAt(0.0, QColor(255, 255, 255, 210));
        g.setColorAt(0.6, QColor(245, 248, 252, 140));
        g.setColorAt(1.0, QColor(240, 244, 250, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, radius, radius);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepicture <file>\n");
        return 2;
    }
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(62, 118, 196));
    sky.setColorAt(0.7, QColor(140, 184, 232));
    sky.setColorAt(1.0, QColor(196, 220, 244));
    p.fillRect(image.rect(), sky);
    std::mt19937 draw(26);  // the same picture at every build
    const QPointF clouds[] = {{90, 60}, {300, 40}, {220, 130}, {60, 200}, {360, 180}, {180, 250}};
    const double sizes[] = {34, 26, 40, 30, 36, 28};
    for (int n = 0; n < 6; ++n)
        paintCloud(p, draw, clouds[n], sizes[n]);
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
        std::fprintf(stderr, "makepicture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
