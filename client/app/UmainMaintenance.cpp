#include "app/UmainMaintenance.h"

#include "app/Umain.h"
#include "app/UoptionsFenetre.h"
#include "game/Uextensions.h"
#include "players/UIADLL.h"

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

    auto *test = new QPushButton(QStringLiteral("TestDLL"), fenetre);
    test->setObjectName(QStringLiteral("TestDLL"));
    test->setGeometry(8, 40, 120, 24);
    QObject::connect(test, &QPushButton::clicked, test, [test] {
        // The hidden test: a thousand deals with a taker, every seat played by the engine.
        UIADLL::TestDLL(1000, [test](int n) { test->setText(QStringLiteral("TestDLL ") + QString::number(n)); });
    });
    auto *construit = new QPushButton(QStringLiteral("build donne"), fenetre);
    construit->setObjectName(QStringLiteral("build donne"));
    construit->setGeometry(8, 68, 120, 24);
    QObject::connect(construit, &QPushButton::clicked, construit, [] { UIADLL::ConstruitDonne(); });
    test->setVisible(developpeur());
    construit->setVisible(developpeur());
}

} // namespace Umain
