// Plays a few four-player deals with every seat, the person's included, chosen by plain rules,
// then saves pictures of the end-of-deal window's three pages, of the whole screen, and of the
// table during the review of the fourth trick with the review window.
//   velmorin_apercufin OUTDIR [DEALS]
#include "app/ResetModele.h"
#include "app/UfinpartieFenetre.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "app/Uinterface.h"
#include "players/Usimulation.h"
#include "players/UiaDispatch.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QComboBox>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorin"));
    RaccordeModele();
    const QString sortie = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int donnes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 6;
    QDir().mkpath(sortie);

    auto *fenetre = new Umain::Tmain;
    if (Umain::ManqueDesFichiers)
        return 1;
    fenetre->show();
    Umain::CreeFenetresDemarrage();
    // The deals run here, step by step; nothing waits on a timer or a box.
    Uextensions::Minuterie = nullptr;
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    Usimulation::TChoixSimples choix;
    Uia::SourceChoix = &choix;
    Uextensions::FixeGraine(2026);

    Uinterface::JeuSeul(4);
    for (int k = 1; k <= donnes; ++k) {
        if (!Usimulation::JoueDonne()) {
            std::fprintf(stderr, "la donne %d ne s'est pas terminée\n", k);
            return 1;
        }
        if (k < donnes)
            Ufinpartie::finpartie->BcontinueClick();
    }
    Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    const char *noms[3] = {"details", "explication", "scores"};
    for (int p = 0; p < 3; ++p) {
        f->pages->setCurrentIndex(p);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        f->grab().save(sortie + QStringLiteral("/fin-") + QLatin1String(noms[p]) + QStringLiteral(".png"));
    }
    if (QScreen *ecran = QGuiApplication::primaryScreen())
        ecran->grabWindow(0).save(sortie + QStringLiteral("/fin-ecran.png"));
    {
        // The review of the fourth trick over the table.
        f->BRplisClick();
        f->RNumPli->setCurrentIndex(3);
        f->RVoirClick();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        fenetre->grab().save(sortie + QStringLiteral("/fin-revue.png"));
        f->grab().save(sortie + QStringLiteral("/fin-revue-fenetre.png"));
    }
    Uia::SourceChoix = nullptr;
    delete f;
    delete fenetre;
    return 0;
}
