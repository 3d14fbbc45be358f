#include "app/UmainMaintenance.h"

#include "app/Umain.h"
#include "app/UfinpartieFenetre.h"
#include "app/Umaj.h"
#include "app/UmainMenus.h"
#include "app/UoptionsFenetre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "players/UIADLL.h"
#include "players/Udebug.h"

#include <QComboBox>
#include <QPushButton>

namespace Umain {

namespace {

// Developer builds show the engine test's buttons; nothing in the program does otherwise.
bool developpeur() { return !qEnvironmentVariableIsEmpty("VELMORIN_DEVELOPPEUR"); }

} // namespace

void test_zqia() { UIADLL::test_zqia(); }

void RaccordeMaintenance(Tmain *fenetre)
{
    UIADLL::OuvrePage = [](const QString &adresse) {
        if (Uoptions::Navigateur)
            Uoptions::Navigateur(adresse);
    };
    Uextensions::DemandeVersionIA = test_zqia;
    TestZqia = test_zqia;
    Umaj::Installe();

    // The fault-report form and the end-of-deal window.
    Udebug::Developpeur = developpeur();
    CreeTiaDebug = Udebug::CreeFenetre;
    Ufinpartie::OuvreRapportIA = [] {
        Udebug::CreeFenetre();
        Udebug::iaDebug->MontreEnvoi();
        Udebug::iaDebug->show();
        Udebug::iaDebug->raise();
    };
    Ufinpartie::EnvoieProf = [] {
        Udebug::envoyerProf(Uextensions::MonPseudo, Uextensions::profchat, true);
        return true;
    };
    Udebug::ApresSoumission = [] {
        if (Ufinpartie::finpartie)
            Ufinpartie::finpartie->bugjouerie->setEnabled(false);
    };
    Udebug::RafraichitRevue = [] {
        if (Ufinpartie::finpartie)
            Ufinpartie::finpartie->RVoirClick();
    };
    Udebug::PliRevue = [] { return Ufinpartie::finpartie ? Ufinpartie::finpartie->RNumPli->currentIndex() : 0; };
    // In the review, a click on a seat's played card asks the engine what it would play there.
    Udebug::LieImages = [] {
        for (int s = 1; s <= 4; ++s)
            if (TImage *image = ens[s].cart; image && !image->property("rejoue").toBool()) {
                image->setProperty("rejoue", true);
                QObject::connect(image, &TImage::clic, image, [s] {
                    if (Udebug::iaDebug)
                        Udebug::iaDebug->replaycardClick(s);
                });
            }
    };

    auto *test = new QPushButton(QStringLiteral("TestDLL"), fenetre);
    test->setObjectName(QStringLiteral("TestDLL"));
    test->setGeometry(8, 40, 120, 24);
    QObject::connect(test, &QPushButton::clicked, test, [test] {
        // The hidden test: a thousand deals with a taker, every seat played by the engine. The
        // window's events run between deals: the button stays off meanwhile.
        test->setEnabled(false);
        UIADLL::TestDLL(1000, [test](int n) { test->setText(QStringLiteral("TestDLL ") + QString::number(n)); });
        test->setEnabled(true);
    });
    auto *construit = new QPushButton(QStringLiteral("build donne"), fenetre);
    construit->setObjectName(QStringLiteral("build donne"));
    construit->setGeometry(8, 68, 120, 24);
    QObject::connect(construit, &QPushButton::clicked, construit, [] { UIADLL::ConstruitDonne(); });
    test->setVisible(developpeur());
    construit->setVisible(developpeur());
}

} // namespace Umain
