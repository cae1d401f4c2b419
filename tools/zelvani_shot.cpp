// zelvani-shot: saves a PNG of the X display (or a part of it) and says how
// many colours it holds, so scripts can tell a drawn window from a blank screen.
// Usage: zelvani-shot OUTPUT.png [X Y WIDTH HEIGHT]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // An option such as --help is no file name to write.
    if ((args.size() != 2 && args.size() != 6) || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: zelvani-shot OUTPUT.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    int x = 0, y = 0, w = -1, h = -1;
    if (args.size() == 6) {
        bool ok[4];
        x = args[2].toInt(&ok[0]);
        y = args[3].toInt(&ok[1]);
        w = args[4].toInt(&ok[2]);
        h = args[5].toInt(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || w <= 0 || h <= 0) {
            std::fprintf(stderr, "zelvani-shot: bad geometry\n");
            return 2;
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "zelvani-shot: no screen\n");
        return 1;
    }
    const QImage image = screen->grabWindow(0, x, y, w, h).toImage();
    if (image.isNull() || !image.save(args[1], "PNG")) {
        std::fprintf(stderr, "zelvani-shot: could not grab or save %s\n", qPrintable(args[1]));
        return 1;
    }
    // Counting stops early: a few hundred colours already prove a drawn window.
    QSet<QRgb> colours;
    for (int row = 0; row < image.height() && colours.size() < 1000; ++row)
        for (int col = 0; col < image.width(); ++col)
            colours.insert(image.pixel(col, row));
    std::printf("%s %dx%d colours=%lld\n", qPrintable(args[1]), image.width(), image.height(),
                static_cast<long long>(colours.size()));
    return 0;
}
