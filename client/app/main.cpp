// The program's entry: the splash, the main window and the windows made at start-up, then the
// event loop until the main window closes.
#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/UmainReseau.h"
#include "app/UmainSalon.h"
#include "app/Usplash.h"
#include "base/Uplacement.h"
#include "base/UwebClient.h"

#include <QApplication>

#include <cstdio>

namespace {

// The command line's answer (help, version, a wrong option), on its stream; -1 to start.
int LigneDeCommande(const QStringList &arguments, bool toutes)
{
    QString sortie, erreur;
    const int code = Umain::LigneDeCommande(arguments, toutes, sortie, erreur);
    std::fputs(sortie.toLocal8Bit().constData(), stdout);
    std::fputs(erreur.toLocal8Bit().constData(), stderr);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    // --help and --version answer before any window system is needed.
    QStringList brut;
    for (int i = 0; i < argc; ++i)
        brut << QString::fromLocal8Bit(argv[i]);
    if (const int code = LigneDeCommande(brut, false); code >= 0)
        return code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorin"));
    // Qt took its own options out: anything else the program does not take is refused.
    if (const int code = LigneDeCommande(QApplication::arguments(), true); code >= 0)
        return code;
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
        Uweb::TermineReseau();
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
    // Every web request and connection ends, and what it held goes, before the program does.
    Uweb::TermineReseau();
    return r;
}
