// Ordered delivery of the game steps: the gate, the queue of early arrivals and its reader, with
// a stand-in for the dispatcher's branch that applies a step and ends it as the deal flow does.

#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Ureseau;

namespace {

class Ordre : public ::testing::Test {
protected:
    QList<int> appliques;   // the sequence numbers applied, in order
    bool occupe = false;    // the deal flow is busy after a step (a pause)
    int questions = 0;      // lines asked at the gate
    int profondeur = 0, profondeurMax = 0;  // branches running inside one another

    void SetUp() override
    {
        ResetCouches();
        NumeroPartie = 7;
        LastData = 3;
        IsReady = true;
        Uextensions::AttenteDe = 255;
        // A branch: the new deal resets the numbering before its gate, a step that passes is
        // applied, and the deal flow, when not kept busy, ends it with NextData.
        Applique = [this](const QByteArray &l, std::uint8_t nb) { branche(l, nb); };
    }
    void TearDown() override { ResetCouches(); }

    void branche(const QByteArray &l, std::uint8_t nb)
    {
        ++questions;
        profondeurMax = std::max(profondeurMax, ++profondeur);
        const bool donne = std::uint8_t(l[0]) == MsgNouvelleDonne;
        if (donne)
            LastData = 0;
        if (EstPret(l, nb)) {
            IsReady = false;
            LastData = std::uint8_t(l[1]);
            appliques << (donne ? 100 + std::uint8_t(l[2]) : std::uint8_t(l[1]));
            if (!occupe)
                NextData();
        }
        --profondeur;
    }

    static QByteArray carte(int sequence, int donne = 7)
    {
        return o({MsgCarte, sequence, donne}) + S + o({10}) + S + F;
    }
};

TEST_F(Ordre, DesEtapesMelangeesSontAppliqueesDansLOrdre)
{
    QList<int> sequences;
    for (int s = 4; s <= 40; ++s)
        sequences << s;
    std::mt19937 alea(12345);
    std::shuffle(sequences.begin(), sequences.end(), alea);
    for (int s : sequences)
        branche(carte(s), 3);
    QList<int> attendu;
    for (int s = 4; s <= 40; ++s)
        attendu << s;
    EXPECT_EQ(appliques, attendu);
    EXPECT_EQ(NumBuff, 0);
    EXPECT_TRUE(IsReady);
    // Each step ended by reading the queue, yet the queued steps ran one after the other, not
    // one inside the other: only within the step that came straight from the network.
    EXPECT_EQ(profondeurMax, 2);
}

TEST_F(Ordre, LeDeroulementOccupeFaitAttendre)
{
    // A card while the previous one is shown waits; 9 then 8 come out as 8, 9.
    occupe = true;
    Uextensions::AttenteDe = 5;
    IsReady = false;
    LastData = 7;
    branche(carte(9), 3);
    branche(carte(8), 3);
    EXPECT_TRUE(appliques.isEmpty());
    EXPECT_EQ(NumBuff, 2);
    occupe = false;
    Uextensions::AttenteDe = 255;
    NextData();
    EXPECT_EQ(appliques, (QList<int>{8, 9}));
}

TEST_F(Ordre, CeQuiNeVientPasAsonTourNestJamaisApplique)
{
    branche(carte(4), 3);
    // A second copy of an applied step, a step of the previous deal, a step that skips one.
    branche(carte(4), 3);
    branche(carte(5, 6), 3);
    branche(carte(7), 3);
    EXPECT_EQ(appliques, (QList<int>{4}));
    EXPECT_EQ(NumBuff, 3);
    // The next deal empties the queue.
    branche(o({MsgNouvelleDonne, 1, 8}) + S + o({1}) + F, 3);
    EXPECT_EQ(appliques, (QList<int>{4, 108}));
    EXPECT_EQ(NumBuff, 0);
    EXPECT_EQ(NumeroPartie, 8);
}

TEST_F(Ordre, UneNouvelleDonneEnAttentePasseMalgreSonNumero)
{
    // It arrives while the end of the previous deal is still shown: the queue holds it, with the
    // next deal's number, and lets it through as soon as the deal flow is free.
    occupe = true;
    Uextensions::AttenteDe = 5;
    IsReady = false;
    branche(o({MsgNouvelleDonne, 1, 8}) + S + o({1}) + F, 3);
    EXPECT_EQ(NumBuff, 1);
    occupe = false;
    Uextensions::AttenteDe = 255;
    NextData();
    EXPECT_EQ(appliques, (QList<int>{108}));
    // And it passes the gate even while this program's own card is awaited.
    Uextensions::AttenteDe = 3;
    const auto gardee = Uextensions::AttenteDe;
    Applique = [&](const QByteArray &l, std::uint8_t nb) {
        Uextensions::AttenteDe = 0;
        branche(l, nb);
    };
    Applique(o({MsgNouvelleDonne, 1, 9}) + S + o({1}) + F, 3);
    EXPECT_EQ(appliques.last(), 109);
    EXPECT_NE(gardee, 0);
}

TEST_F(Ordre, LeQuatreVingtOnziemeVideLaFile)
{
    occupe = true;
    IsReady = false;
    Uextensions::AttenteDe = 5;
    for (int k = 0; k < 90; ++k)
        branche(carte(50 + k % 30), 3);
    EXPECT_EQ(NumBuff, 90);
    branche(carte(4), 3);
    EXPECT_EQ(NumBuff, 1);
    EXPECT_EQ(buffer[1].NumData, 4);
    // Equal numbers keep their arrival order, lower ones move in front.
    branche(carte(6), 3);
    branche(carte(5), 4);
    branche(carte(6), 5);
    EXPECT_EQ((QList<int>{buffer[1].NumData, buffer[2].NumData, buffer[3].NumData, buffer[4].NumData}),
              (QList<int>{4, 5, 6, 6}));
    EXPECT_EQ(buffer[3].nb, 3);
    EXPECT_EQ(buffer[4].nb, 5);
}

// The line that used to recurse without end: a card (or bid, call, discard) numbered 1 in the
// deal under way. It is not the next step: it waits, is asked at the gate once, and no reading
// of the queue ever takes it.
TEST_F(Ordre, UnPasNumeroUnAttendSansJamaisEtreRepris)
{
    branche(carte(1), 3);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(NumBuff, 1);
    NextData();
    branche(carte(4), 3);
    EXPECT_EQ(appliques, (QList<int>{4}));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(NumBuff, 1);
}

// A step taken from the queue that the gate still refuses is dropped, not queued again.
TEST_F(Ordre, UnPasRepriseQuiNePassePlusEstAbandonne)
{
    occupe = true;
    IsReady = false;
    Uextensions::AttenteDe = 5;
    branche(carte(4), 3);
    branche(carte(5), 3);
    ASSERT_EQ(NumBuff, 2);
    Uextensions::AttenteDe = 255;
    // The deal flow turns busy again between the reading and the gate.
    Applique = [this](const QByteArray &l, std::uint8_t nb) {
        Uextensions::AttenteDe = 5;
        branche(l, nb);
    };
    questions = 0;
    NextData();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(appliques.isEmpty());
    ASSERT_EQ(NumBuff, 1);
    EXPECT_EQ(buffer[1].NumData, 5);
}

} // namespace
