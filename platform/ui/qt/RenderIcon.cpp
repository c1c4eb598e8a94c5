// Renders the icon, drawn as a 32 x 32 picture, at a larger size for the desktop's icon theme and
// for screens of high density. Each pixel becomes a square of pixels, so the picture stays sharp.
// Usage: RenderIcon SOURCE.xpm SIZE TARGET.png
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: RenderIcon SOURCE SIZE TARGET\n", stderr);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (source.isNull() || size <= 0) {
        std::fprintf(stderr, "RenderIcon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage target = source.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return target.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
