/*
 * Picks the splash picture, shows it in a frameless window above the others and holds start-up for
 * a set time. main calls FormShow before showing the window, so that it already has the picture's
 * size, then FormActivate, which returns only when the wait is over. That wait runs a nested event
 * loop, so the window goes on painting, and the shared flag actif turns true when the timer fires.
 */
#include "app/Usplash.h"

#include "base/TIniFile.h"
#include "app/Umain.h"
#include "app/UextensionsPref.h"
#include "game/Uextensions.h"

#include <QEventLoop>
#include <QFileInfo>

namespace Usplash {

TSplash *Splash = nullptr;
bool actif = false;
int DureeAttente = 2000;

QString ImageSplash()
{
    // Read before the main window exists: the folders are fixed here already.
    if (Umain::pgdatapath.isEmpty())
        Umain::FixeDossiers();
    const QString defaut = Umain::pgdatapath + QStringLiteral("splash.bmp");
    const TIniFile pref(Umain::appdatapath + QStringLiteral("tarot.ini"));
    const QString chemin = pref.ReadString(QStringLiteral("Skins"), QStringLiteral("Chemin"), QStringLiteral("skins\\theme2020.ini"));
    if (chemin.isEmpty())
        return defaut;
    // A missing key counts as textures off, so without a tarot.ini the result is splash.bmp.
    if (pref.ReadString(QStringLiteral("Options"), QStringLiteral("Textures"), QStringLiteral("false")) == QLatin1String("false"))
        return defaut;
    const QString fichier = Uextensions::CheminPartage(chemin);
    if (fichier.isEmpty() || !QFileInfo(fichier).isFile())
        return defaut;
    const TIniFile theme(fichier);
    const QString dossier = theme.ReadString(QStringLiteral("Infos"), QStringLiteral("chemin"), QString());
    const QString image = theme.ReadString(QStringLiteral("Splash"), QStringLiteral("image"), QString());
    if (image.isEmpty())
        return defaut;
    // The two parts are joined as they stand, so the theme's chemin has to end with its own
    // separator.
    const QString p = Uextensions::CheminPartage(dossier + image);
    // A named picture that cannot be read leaves the built-in one.
    if (p.isEmpty() || QImage(p).isNull())
        return defaut;
    return p;
}

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    setWindowTitle(QStringLiteral("Velmorin"));
    setWindowOpacity(220.0 / 255.0);
    Image1 = new QLabel(this);
    Image1->setCursor(Qt::WaitCursor);
    resize(400, 322);
    Timer1 = new QTimer(this);
    Timer1->setInterval(DureeAttente);
    connect(Timer1, &QTimer::timeout, this, &TSplash::Timer1Timer);
}

void TSplash::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
}

void TSplash::FormShow()
{
    const QPixmap image(ImageSplash());
    // Without a readable picture the window keeps the 400 x 322 of the constructor.
    if (!image.isNull()) {
        Image1->setPixmap(image);
        Image1->resize(image.size());
        resize(image.size());
    }
}

void TSplash::FormActivate() { attente(); }

void TSplash::attente()
{
    static bool dedans = false;
    // Events handled in the nested loop can lead back here; a second call returns at once instead
    // of stacking another wait.
    if (dedans)
        return;
    dedans = true;
    actif = false;
    // Read again here because DureeAttente may have changed since the constructor.
    Timer1->setInterval(DureeAttente);
    Timer1->start();
    QEventLoop boucle;
    connect(Timer1, &QTimer::timeout, &boucle, &QEventLoop::quit);
    if (!actif)
        boucle.exec();
    actif = true;
    dedans = false;
}

void TSplash::Timer1Timer() { actif = true; }

} // namespace Usplash
