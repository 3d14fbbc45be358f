// A guest on a real connection that sends more steps for its turn than the host holds for one
// connection, while the host is busy: the table never waits for good on a move it dropped. The
// guest is treated as gone, as when its connection drops: the host is told, the computer takes
// the seat, and the deal is played to its end.

#include "ArbitreDonne.h"
#include "Attente.h"
#include "JoueursTest.h"
#include "PairEssai.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsRecit.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>

using namespace Ureseau;
using namespace Uextensions;

namespace {

// The host takes a garde; every other seat passes.
class HotePrend : public Usimulation::TChoixSimples {
public:
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == 1 && Cmax < Garde ? Garde : Passe; }
};

QWidget *fenetre(const QString &titre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titre)
            return w;
    return nullptr;
}

QByteArray journal()
{
    QFile f(QDir(qEnvironmentVariable("VELMORIN_APPDATA")).filePath(QStringLiteral("debug.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FlotDEtapes : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        VideDebug();
        Uoptions::AffPersonne = false;
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        // After each card the host's player clicks to go on: until then the host is busy.
        Uoptions::AttCartClick = true;
        Uia::SourceChoix = &choix;
    }
    void TearDown() override
    {
        invite.reset();
        JoueursTest::TearDown();
    }
    HotePrend choix;
    std::unique_ptr<PairEssai> invite;
};

TEST_F(FlotDEtapes, UnInviteQuiEnvoiePlusQueLHoteNeGardeEstTenuPourParti)
{
    MonPseudo = QStringLiteral("Hote");
    Uia::nombre = 4;
    MonPort = QStringLiteral("0");
    Ulocal::Heberge();
    const quint16 port = PortEcoute();
    ASSERT_NE(port, 0);
    invite = PairEssai::vers(port);
    ASSERT_TRUE(invite);
    TDemandeEntree d;
    d.genre = 1;
    d.pseudo = QStringLiteral("Flot");
    d.id = QStringLiteral("ID-Flot1");
    d.version = QStringLiteral("1.0.0.0");
    d.ip = QStringLiteral("127.0.0.1");
    invite->ecrit(LigneDemandeEntree(d));
    const auto l = invite->recoit(MsgReponseEntree);
    ASSERT_TRUE(l);
    const auto r = LitReponseEntree(*l);
    ASSERT_TRUE(r && r->code == CodeEntree::Accepte);
    const std::uint8_t seat = r->place;
    ASSERT_TRUE(seat >= 2 && seat <= 4);
    invite->ecrit(LignePret(seat));
    ASSERT_TRUE(attendQue([&] { return MaTable.connected[seat - 1] && MaTable.EstPret[seat - 1]; }));
    const std::uint8_t slot = MaTable.NumSock[seat - 1];

    std::optional<TRecitDonne> recit;
    recit.emplace();
    // A deal of chance is now and then cancelled (a Petit sec) before the guest's turn comes: the
    // deal is one where it comes.
    FixeGraine(11);
    ASSERT_TRUE(Uvotretable::Bdemarrerlick());
    bool inonde = false, prevenu = false;
    int envoyeA = -1;
    // The guest plays its seat as its program would, until, at a trick after the first, the
    // card before its own has made the host wait for its player's click: it then sends nine
    // cards it does not hold for its turn, and its real card, and nothing more.
    const auto agit = [&] {
        if (QWidget *w = fenetre(QStringLiteral("Un joueur s'est déconnecté !"))) {
            prevenu = true;
            for (QRadioButton *b : w->findChildren<QRadioButton *>())
                if (b->text() == QStringLiteral("Continuer la partie avec l'IA"))
                    b->click();
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("&O K"))
                    b->click();
            return;
        }
        const bool assis = Uia::jou[seat].humain && MaTable.connected[seat - 1];
        std::uint8_t suivant = encour;
        aug(suivant);
        if (assis && !inonde && AttenteDe == Attente::ClicCarte && Uia::nbplis >= 2 && NumTour < Uia::nombre
            && suivant == seat) {
            const TEtape etape{std::uint8_t(LastData + 2), NumeroPartie};
            Tcarte ailleurs = 0;
            Uia::jou[1].jeu.pourChaque([&](Tcarte c) { ailleurs = ailleurs ? ailleurs : c; });
            QByteArray flot;
            for (int k = 0; k < MaxEtapesParSlot + 1; ++k)
                flot += LigneCarte(TCarteMsg{etape, ailleurs, false, {}, {}, {}});
            flot += LigneCarte(TCarteMsg{etape, Uia::cartesJouables(seat).cartes[0], false, {}, {}, {}});
            invite->ecrit(flot);
            inonde = true;
            // The host has read and dispatched every line before its player clicks.
            ASSERT_TRUE(attendQue([&] {
                const QTcpSocket *s = Socket(slot);
                return (NumBuff > 0 || !s || s->state() != QAbstractSocket::ConnectedState) && !LignesEnAttente(slot);
            }));
            Usimulation::Etape();
            return;
        }
        Uextensions::TCoup c;
        if (assis && !inonde && AttenteDe == Attente::RienAttendu && envoyeA != LastData && Uia::Joueurs.CoupDemande(c)
            && c.seat == seat) {
            envoyeA = LastData;
            c.origine = TOrigine::Distant;
            invite->ecrit(LigneCoup(c));
            return;
        }
        Usimulation::Etape();
    };
    const bool finie = attendQue([&] {
        if (AttenteDe == Attente::AucuneDonne || Uvotretable::Visible())
            return true;
        agit();
        return HasFatalFailure();
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(inonde) << "the guest never had its turn at a trick after the first";
    ASSERT_TRUE(finie) << "the table waits at state " << int(AttenteDe) << " for seat " << int(encour) << ", "
                       << NumBuff << " steps queued";
    // The guest was treated as gone: its connection closed, the host told, the computer playing
    // its seat; the deal keeps every rule.
    EXPECT_TRUE(invite->ferme());
    EXPECT_TRUE(prevenu);
    EXPECT_FALSE(Uia::jou[seat].humain);
    EXPECT_TRUE(journal().contains("connexion coupee"));
    const auto fautes = jugeDonne(*recit, "la donne de l'invite parti");
    EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
}

} // namespace
