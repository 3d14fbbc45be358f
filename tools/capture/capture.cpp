// velmorin_capture FILE [X Y W H]: saves the X screen (or a part of it) as a PNG picture.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        QTextStream(stderr) << "usage: velmorin_capture FILE [X Y W H]\n";
        return 2;
    }
    QScreen *ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return 1;
    QPixmap image = argc == 6 ? ecran->grabWindow(0, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]))
                              : ecran->grabWindow(0);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
