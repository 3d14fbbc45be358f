// The receive path: lines cut at 0xFE, the one queue of received lines, and their dispatch from
// the event loop in arrival order.

#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace Ureseau;

namespace {

TEST(Reception, DecoupageEnLignes)
{
    struct {
        const char *nom;
        QList<QByteArray> morceaux;
        QList<QByteArray> lignes;
    } cas[] = {
        {"une ligne", {"ab" + F}, {"ab"}},
        {"deux fins de suite", {"ab" + F + F}, {"ab"}},
        {"une fin seule", {F}, {}},
        {"un zero coupe la ligne", {"a" + o({0}) + "b" + F}, {"a"}},
        {"en deux morceaux", {"a", "b" + F + "c"}, {"ab"}},
        {"deux lignes d'un coup", {"a" + F + "b" + F}, {"a", "b"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TDecoupeur d;
        QList<QByteArray> lignes;
        for (const QByteArray &m : c.morceaux)
            lignes += d.ajoute(m);
        EXPECT_EQ(lignes, c.lignes);
    }
    // A line past the limit is dropped whole; the next one comes through.
    TDecoupeur d;
    EXPECT_TRUE(d.ajoute(QByteArray(TDecoupeur::LimiteLigne + 10, 'x')).isEmpty());
    EXPECT_EQ(d.ajoute("encore" + F + "ok" + F), (QList<QByteArray>{"ok"}));
    EXPECT_EQ(d.tropLongues, 1);
}

TEST(Reception, LaFileFermeLeSeulBavard)
{
    TFileReception f(4);
    EXPECT_FALSE(f.ajoute(1, "a1"));
    EXPECT_FALSE(f.ajoute(2, "b1"));
    EXPECT_FALSE(f.ajoute(1, "a2"));
    EXPECT_FALSE(f.ajoute(1, "a3"));
    // Full: the connection with the most waiting lines loses them and is to be closed.
    EXPECT_EQ(f.ajoute(2, "b2"), std::optional<std::uint8_t>(1));
    EXPECT_EQ(f.prend()->second, "b1");
    EXPECT_EQ(f.prend()->second, "b2");
    EXPECT_FALSE(f.prend());
    // The flooder's own line that overflows it is not kept.
    for (int k = 0; k < 4; ++k)
        f.ajoute(3, "c");
    EXPECT_EQ(f.ajoute(3, "c"), std::optional<std::uint8_t>(3));
    EXPECT_EQ(f.taille(), 0u);
}

// A guest that lags behind (a loaded machine) while its host relays a spectator's chat flood:
// its one connection, the host's, fills the queue. The chat goes; the host and its game steps
// stay, or the guest would leave the table in the middle of the deal.
TEST(Reception, UnFlotDeChatPerdSesLignesSansFermerLaConnexion)
{
    const QByteArray chat = LigneChat({2, 0, QStringLiteral("Vue"), QStringLiteral("flot")});
    const QByteArray carte = o({MsgCarte, 7, 3});
    TFileReception f(4);
    EXPECT_FALSE(f.ajoute(1, chat));
    EXPECT_FALSE(f.ajoute(1, carte));
    EXPECT_FALSE(f.ajoute(1, chat));
    EXPECT_FALSE(f.ajoute(2, "b1"));
    // Full: the host's waiting chat goes, its step and the other slot's line stay.
    EXPECT_FALSE(f.ajoute(1, chat + "1"));
    EXPECT_EQ(f.taille(), 3u);
    EXPECT_FALSE(f.ajoute(1, carte + "2"));
    EXPECT_FALSE(f.ajoute(1, chat + "3"));
    EXPECT_EQ(f.prend()->second, carte);
    EXPECT_EQ(f.prend()->second, "b1");
    EXPECT_EQ(f.prend()->second, carte + "2");
    EXPECT_EQ(f.prend()->second, chat + "3");
    EXPECT_FALSE(f.prend());
    // With no chat of its own waiting, the flooder's newest chat is dropped, nothing closed.
    for (int k = 0; k < 4; ++k)
        f.ajoute(1, carte);
    EXPECT_FALSE(f.ajoute(1, chat));
    EXPECT_EQ(f.taille(), 4u);
}

// One dispatch is posted per waiting line, at most MaxPostes at a time; a dispatch posted for a
// line dropped since finds nothing and is told apart from a dispatch nobody posted.
TEST(Reception, LesDispatchsPostesSuiventLesLignes)
{
    const QByteArray chat = LigneChat({2, 0, QStringLiteral("Vue"), QStringLiteral("flot")});
    TFileReception f(4);
    EXPECT_FALSE(f.aPoster());
    f.ajoute(1, chat);
    f.ajoute(1, chat);
    EXPECT_TRUE(f.aPoster());
    EXPECT_TRUE(f.aPoster());
    EXPECT_FALSE(f.aPoster());
    // The connection is forgotten: both posted dispatches find nothing, a third was never posted.
    f.oublie(1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(f.dispatchRecu());
        EXPECT_FALSE(f.prend());
    }
    EXPECT_FALSE(f.dispatchRecu());

    TFileReception grande;
    for (std::size_t k = 0; k < 3 * TFileReception::MaxPostes; ++k)
        grande.ajoute(5, "flot");
    std::size_t postes = 0;
    while (grande.aPoster())
        ++postes;
    EXPECT_EQ(postes, TFileReception::MaxPostes);
    EXPECT_TRUE(grande.dispatchRecu());
    grande.prend();
    EXPECT_TRUE(grande.aPoster());
    EXPECT_FALSE(grande.aPoster());
}

// A spectator floods the host: the guest's line that comes behind the flood waits for one line of
// it, not for all. Each connection's own lines keep their order.
TEST(Reception, UnFlotNeRetardePasLesLignesDesAutres)
{
    TFileReception f;
    for (int k = 0; k < 100; ++k)
        f.ajoute(5, "flot" + QByteArray::number(k));
    f.ajoute(2, "invite1");
    f.ajoute(2, "invite2");
    f.ajoute(7, "autre");
    QList<QByteArray> ordre;
    while (const auto e = f.prend())
        ordre << e->second;
    ASSERT_EQ(ordre.size(), 103);
    EXPECT_EQ(ordre.mid(0, 6), (QList<QByteArray>{"invite1", "flot0", "autre", "invite2", "flot1", "flot2"}));
    EXPECT_EQ(ordre.last(), "flot99");
}

// A peer that floods the table puts thousands of lines in the queue at once: the game's timers
// (the next card, the trick's close) still run while the flood waits, not after all of it.
TEST(Reception, UnFlotNeRetientPasLesMinuteries)
{
    ResetCouches();
    JeuReseau = true;
    MaTable.ServSock = 3;
    // Lines of a slot that is not the host's: each is dropped by its dispatch.
    QByteArray flot;
    for (std::size_t k = 0; k < 10 * TFileReception::MaxPostes; ++k)
        flot += LigneChat({1, 1, QStringLiteral("Intrus"), QStringLiteral("flot")});
    Recoit(9, flot);
    ASSERT_TRUE(LignesEnAttente(9));
    std::optional<bool> flotEnAttente;
    QTimer::singleShot(0, [&] { flotEnAttente = LignesEnAttente(9); });
    for (int tour = 0; tour < 10000 && (LignesEnAttente(9) || !flotEnAttente); ++tour)
        QCoreApplication::processEvents();
    ASSERT_TRUE(flotEnAttente.has_value());
    EXPECT_TRUE(*flotEnAttente) << "the timer ran only once the whole flood was dispatched";
    EXPECT_FALSE(LignesEnAttente(9));
    ResetCouches();
}

TEST(Reception, LesLignesSontDistribueesDansLOrdreDArrivee)
{
    ResetCouches();
    // A guest whose host is on slot 3: its chat lines reach the table chat, in order.
    JeuReseau = true;
    MaTable.ServSock = 3;
    const QByteArray un = LigneChat({1, 1, QStringLiteral("Hote"), QStringLiteral("un")});
    const QByteArray deux = LigneChat({1, 1, QStringLiteral("Hote"), QStringLiteral("deux")});
    Recoit(3, un + deux.left(5));
    Recoit(3, deux.mid(5));
    // A line from a slot that is not the host's is dropped.
    Recoit(9, LigneChat({1, 1, QStringLiteral("Intrus"), QStringLiteral("trois")}));
    QCoreApplication::processEvents();
    ASSERT_EQ(Uchat::Historique.size(), 2);
    EXPECT_EQ(Uchat::Historique[0].texte, QStringLiteral("Hote> un"));
    EXPECT_EQ(Uchat::Historique[1].texte, QStringLiteral("Hote> deux"));
    // A dispatch that finds no line says so in the status bar.
    WMDataReseau();
    EXPECT_EQ(Uinterface::Panneaux[0], QStringLiteral("*** Pb reseau : pas de donnée prete !!! ***"));
    ResetCouches();
}

} // namespace
