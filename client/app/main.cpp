// The program's entry: the splash, the main window and the windows made at start-up, then the
// event loop until the main window closes.
#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/UmainReseau.h"
#include "app/UmainSalon.h"
#include "app/Usplash.h"
#include "game/Uplacement.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorin"));
    Umain::ChargeTraductionsQt();
    RaccordeModele();

    // Every window, the splash first, opens inside the screen.
    Uplacement::Installe();
    auto *splash = new Usplash::TSplash;
    Usplash::Splash = splash;
    splash->FormShow();
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    splash->FormActivate();

    auto *fenetre = new Umain::Tmain;
    if (Umain::ManqueDesFichiers) {
        delete splash;
        delete fenetre;
        return 1;
    }
    Umain::CreeFenetresDemarrage();

    splash->hide();
    delete splash;
    Usplash::Splash = nullptr;
    fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    fenetre->show();
    Umain::LanceAutomatique(QApplication::arguments());
    Umain::LanceSalon(QApplication::arguments());
    const int r = app.exec();
    delete fenetre;
    return r;
}
