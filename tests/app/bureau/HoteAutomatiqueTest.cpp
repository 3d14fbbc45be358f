// An automated table (--auto) on a real desktop, where a box waits for its button as it does for
// a player: the host answers the box of a deal cancelled for a Petit sec and goes on to the next
// deal, to the number of deals it was given.
#include "Bureau.h"

#include "InstanceEssai.h"

#include <QByteArray>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HoteAutomatique, RepondALaBoiteDuPetitSecEtJoueLaDonneSuivante)
{
    if (Bureau::Ecran() != QSize(1920, 1080))
        GTEST_SKIP() << "a box's answer does not depend on the screen's size";
    QTemporaryDir racine;
    // With this seed the first deal at five players gives a seat the Petit alone.
    InstanceEssai hote(racine, QStringLiteral("Hote"),
                       {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QStringLiteral("5"),
                        QStringLiteral("--invites"), QStringLiteral("0"), QStringLiteral("--donnes"), QStringLiteral("1"),
                        QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("115")},
                       {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}});
    // The deal after the cancelled one is dealt once the box has its answer.
    const auto donnes = [&] { return hote.journal().count("nouvellePartieOn"); };
    ASSERT_TRUE(attendQue([&] { return donnes() >= 2 || !hote.enMarche(); }))
        << "the host still waits in a box\n" << hote.journal().right(2000).toStdString() << Bureau::Etat();
    const QByteArray journal = hote.journal();
    const qsizetype petitSec = journal.indexOf("Petit sec");
    ASSERT_GE(petitSec, 0) << "no Petit sec with this seed any more: another seed is needed";
    EXPECT_LT(petitSec, journal.indexOf("nouvellePartieOn", journal.indexOf("nouvellePartieOn") + 1));
    ASSERT_TRUE(hote.termine());
    // Answered by its button: the automated seat notes the box it answered.
    const QByteArray rapport = hote.lit("rapport");
    int repondues = 0;
    for (const QByteArray &l : rapport.split('\n'))
        repondues += l.startsWith("boite repondue ") && l.endsWith(" a le petit sec ! La partie est annulée.");
    EXPECT_EQ(repondues, 1) << rapport.toStdString();
    EXPECT_TRUE(hote.lit("scores").startsWith("1:")) << hote.lit("scores").toStdString();
}

} // namespace
