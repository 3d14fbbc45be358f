// The table protocol against damaged and forged lines, bounded random-mutation runs from a seed
// corpus of every message type, under the sanitizers. Each parser must answer (a record or
// nothing) without reading or writing out of bounds; the dispatcher, at a host in the middle of a
// deal, at a guest and at a server's client, must apply such lines from any connection without
// crashing, recursing or letting its queue grow, the honest moves must still carry the deals to
// their end, and every deal played out keeps the rules.

#include "ArbitreDonne.h"
#include "CatalogueProtocole.h"
#include "InviteEssai.h"
#include "ProtocoleEssai.h"
#include "TableEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsRecit.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "net/UliveScore.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauReprise.h"

#include "players/Usimulation.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Ureseau;

namespace {

// One damaged copy of a line: bytes changed (often into separators or zero), inserted, removed,
// the line cut or a piece repeated.
QByteArray mute(QByteArray l, std::mt19937 &alea)
{
    static const char speciaux[] = {char(0), char(0xFC), char(0xFD), char(0xFE), char(0xFF), char(1), char(200)};
    auto au = [&alea](int n) { return int(std::uniform_int_distribution<int>(0, std::max(0, n - 1))(alea)); };
    const int n = 1 + au(4);
    for (int k = 0; k < n; ++k) {
        auto octet = [&] { return au(3) ? speciaux[au(int(sizeof(speciaux)))] : char(au(256)); };
        switch (au(6)) {
        case 0: if (!l.isEmpty()) l[au(int(l.size()))] = octet(); break;
        case 1: l.insert(au(int(l.size()) + 1), octet()); break;
        case 2: if (!l.isEmpty()) l.remove(au(int(l.size())), 1 + au(4)); break;
        case 3: l.truncate(au(int(l.size()) + 1)); break;
        case 4: if (!l.isEmpty()) l += l.mid(au(int(l.size())), 1 + au(40)); break;
        case 5: if (!l.isEmpty() && au(2)) l[0] = char(au(128)); break;
        }
    }
    return l;
}

using Parseur = std::function<void(const QByteArray &)>;

QList<std::pair<const char *, Parseur>> parseurs()
{
    auto avecType = [](std::uint8_t type, auto f) {
        // The line is tried as it is and under the parser's own type.
        return [type, f](const QByteArray &l) {
            f(l);
            if (!l.isEmpty()) {
                QByteArray t = l;
                t[0] = char(type);
                f(t);
            }
        };
    };
    QList<std::pair<const char *, Parseur>> p;
    p << std::make_pair("demande d'entree", Parseur(avecType(MsgDemandeEntree, [](const QByteArray &l) { LitDemandeEntree(l); })));
    p << std::make_pair("reponse d'entree", Parseur(avecType(MsgReponseEntree, [](const QByteArray &l) {
                            if (const auto r = LitReponseEntree(l)) {
                                table t;
                                TLecteur lecteur(r->infos);
                                LitInfosTable(lecteur, t, LecturePayload::Reponse);
                            }
                        })));
    p << std::make_pair("infos de table", Parseur([](const QByteArray &l) {
                            table t;
                            TLecteur lecteur(l.mid(1));
                            LitInfosTable(lecteur, t, LecturePayload::MiseAJour);
                            PartMotDePasse(l.split(char(0xFD)));
                            LigneMasquee(l);
                        }));
    p << std::make_pair("ping", Parseur(avecType(MsgPing, [](const QByteArray &l) { LitPing(l); })));
    p << std::make_pair("pong", Parseur(avecType(MsgPong, [](const QByteArray &l) { LitPong(l); })));
    for (int n = 3; n <= 5; ++n)
        p << std::make_pair("nouvelle donne", Parseur(avecType(MsgNouvelleDonne, [n](const QByteArray &l) { LitNouvelleDonne(l, n); })));
    p << std::make_pair("enchere", Parseur(avecType(MsgContrat, [](const QByteArray &l) { LitContrat(l); })));
    p << std::make_pair("appel", Parseur(avecType(MsgAppel, [](const QByteArray &l) { LitAppel(l); })));
    p << std::make_pair("ecart", Parseur(avecType(MsgChien, [](const QByteArray &l) { LitChien(l); })));
    p << std::make_pair("carte", Parseur(avecType(MsgCarte, [](const QByteArray &l) { LitCarte(l); })));
    p << std::make_pair("depart", Parseur(avecType(MsgDepart, [](const QByteArray &l) { LitDepart(l); })));
    p << std::make_pair("pret", Parseur(avecType(MsgPret, [](const QByteArray &l) { LitPret(l); })));
    p << std::make_pair("beep", Parseur(avecType(MsgBeep, [](const QByteArray &l) { LitBeep(l); })));
    p << std::make_pair("chat", Parseur(avecType(MsgChat, [](const QByteArray &l) { LitChat(l); })));
    p << std::make_pair("prier de jouer", Parseur(avecType(MsgPrierDeJouer, [](const QByteArray &l) { LitPrierDeJouer(l); })));
    p << std::make_pair("voix", Parseur(avecType(MsgVoix, [](const QByteArray &l) { LitVoix(l); })));
    p << std::make_pair("demande de donne", Parseur(avecType(MsgDemandePartie, [](const QByteArray &l) { LitDemandePartie(l); })));
    p << std::make_pair("invitation", Parseur(avecType(MsgInvitationJoueur, [](const QByteArray &l) { LitInvitation(l); })));
    p << std::make_pair("liste des spectateurs", Parseur(avecType(MsgListeSpectateurs, [](const QByteArray &l) { LitListeSpectateurs(l); })));
    p << std::make_pair("message avec adresse", Parseur(avecType(MsgMessageURL, [](const QByteArray &l) { LitMessageURL(l); })));
    p << std::make_pair("texte", Parseur(avecType(MsgMessageTournoi, [](const QByteArray &l) { LitTexte(l, MsgMessageTournoi); })));
    p << std::make_pair("placement", Parseur(avecType(MsgPlacementJoueurs, [](const QByteArray &l) { LitPlacementJoueurs(l); })));
    p << std::make_pair("placement choisi", Parseur(avecType(MsgPlacementChoisi, [](const QByteArray &l) { LitPlacementChoisi(l); })));
    p << std::make_pair("score de defi", Parseur(avecType(MsgScoreDefi, [](const QByteArray &l) { LitScoreDefi(l); })));
    p << std::make_pair("reprise", Parseur(avecType(MsgReprisePartie, [](const QByteArray &l) {
                            if (const auto r = LitReprisePartie(l, 4)) {
                                TLecteur lecteur(r->suite);
                                LitReprise(lecteur);
                            }
                        })));
    for (std::uint8_t t : {MsgEntreeTournoiServeur, MsgEntreeTournoi, MsgDemandeInscriptionTournoi, MsgEntreeLive})
        p << std::make_pair("entree serveur", Parseur(avecType(t, [t](const QByteArray &l) { LitEntreeServeur(l, t); })));
    p << std::make_pair("reponse de l'IA", Parseur(avecType(MsgReponseIA, [](const QByteArray &l) { LitReponseIA(l); })));
    p << std::make_pair("inscription", Parseur(avecType(MsgInscriptionTournoi, [](const QByteArray &l) { LitInscription(l); })));
    p << std::make_pair("description de tournoi", Parseur(avecType(MsgDescTournoi, [](const QByteArray &l) { LitDescTournoi(l); })));
    p << std::make_pair("donne live", Parseur(avecType(MsgDonneLive, [](const QByteArray &l) { LitDonneLive(l); })));
    p << std::make_pair("pli live", Parseur(avecType(MsgPliLive, [](const QByteArray &l) { LitPliLive(l); })));
    p << std::make_pair("score live", Parseur(avecType(MsgScoreDonneLive, [](const QByteArray &l) { LitScoreDonneLive(l); })));
    p << std::make_pair("enregistrements live", Parseur([](const QByteArray &l) { UliveScore::LitEnregistrements(l.mid(1)); }));
    p << std::make_pair("plis d'une reprise", Parseur([](const QByteArray &l) { DecoupePlis(l); }));
    p << std::make_pair("decoupeur", Parseur([](const QByteArray &l) {
                            TDecoupeur d;
                            d.ajoute(l);
                            d.ajoute(l);
                        }));
    return p;
}

TEST(Fuzz, ChaqueParseurResisteAuxLignesAbimees)
{
    const QList<QByteArray> graines = LignesDuCatalogue() << PayloadAvecMotDePasse(5, true, "t")
                                                          << o({0x08}) + PayloadAvecMotDePasse(3, false, "r");
    ASSERT_GE(graines.size(), 40);
    constexpr int Essais = 3000;
    for (const auto &[nom, parseur] : parseurs()) {
        SCOPED_TRACE(nom);
        std::mt19937 alea(20240917);
        for (const QByteArray &g : graines)
            parseur(g);
        for (int k = 0; k < Essais; ++k)
            parseur(mute(graines[k % graines.size()], alea));
    }
}

// ---- The dispatcher ----------------------------------------------------------------------------------
//
// A run follows from its seed alone, so that a failure seen on one machine repeats on any other:
// the seed picks the hostile lines, the honest moves and the moment each pause ends (a step of the
// run, never a timer), and seeds the program's generator, which deals and chooses the computer
// seats' moves; the clock the program reads moves on with the lines, and the events the lines post
// are delivered after each one. A run stops after its count of lines, however slow the machine.
// VELMORIN_FUZZ_GRAINES ("first" or "first-last") and VELMORIN_FUZZ_LIGNES replace the seeds and the
// count (scripts/fuzz-dispatch.sh runs many seeds for hours).

constexpr std::uint8_t SlotDe2 = 8, SlotDe3 = 9, SlotSpectateur = 12, SlotNonAdmis = 13, SlotHote = 5;

// The lines a hostile peer sends in the middle of a deal: every game step numbered as the next,
// the one after, the one just applied and 1 (the line that used to recurse), of this deal and of
// another, and every message type of the catalogue.
QList<QByteArray> etapesForgees()
{
    QList<QByteArray> l;
    const int ld = LastData, n = NumeroPartie;
    for (const TEtape e : {TEtape{std::uint8_t(ld + 1), std::uint8_t(n)}, TEtape{std::uint8_t(ld + 2), std::uint8_t(n)},
                           TEtape{std::uint8_t(ld), std::uint8_t(n)}, TEtape{1, std::uint8_t(n)},
                           TEtape{std::uint8_t(ld + 1), std::uint8_t(n % 250 + 1)}}) {
        for (std::uint8_t c : {Passe, Petite, GardeContre})
            l << LigneContrat(TContrat{e, c, "1", {}});
        l << LigneAppel(TAppel{e, 1}) << LigneAppel(TAppel{e, 0x83});
        l << LigneChien(TChien{e, o({1, 2, 3, 4, 5, 6}), "1"});
        for (int carte : {1, 22, 40, 78})
            l << LigneCarte(TCarteMsg{e, std::uint8_t(carte), Uia::nbplis == 1, Uia::nbplis == 1 ? "10000" : "", {}, {}});
    }
    return l;
}

// The seeds of the runs and their count of lines: the test's own, or those of the environment.
struct TGraines {
    std::uint32_t premiere = 0, derniere = 0;
    int lignes = 0;
    bool imposees = false;
};

TGraines graines(std::uint32_t premiere, std::uint32_t derniere, int lignes)
{
    TGraines g{premiere, derniere, lignes, false};
    const QByteArray plage = qgetenv("VELMORIN_FUZZ_GRAINES");
    if (!plage.isEmpty()) {
        const QList<QByteArray> bornes = plage.split('-');
        g.premiere = bornes[0].toUInt();
        g.derniere = bornes.size() > 1 ? bornes[1].toUInt() : g.premiere;
        g.imposees = true;
    }
    if (const int n = qEnvironmentVariableIntValue("VELMORIN_FUZZ_LIGNES"); n > 0)
        g.lignes = n;
    return g;
}

// The trace of a run: every line fed with its slot, and the deal's state after every step, in one
// digest; the last lines are kept to be shown with the seed when the run fails, also when a deal
// found incoherent ends the program (tests make that fatal).
class TJournal {
public:
    TJournal(QString cote, std::uint32_t graine) : m_cote(std::move(cote)), m_graine(graine)
    {
        courant = this;
        precedent = qInstallMessageHandler(&messages);
    }
    ~TJournal()
    {
        qInstallMessageHandler(precedent);
        courant = nullptr;
    }
    TJournal(const TJournal &) = delete;
    TJournal &operator=(const TJournal &) = delete;

    void ligne(std::uint8_t slot, const QByteArray &l)
    {
        ++lignes;
        m_empreinte.addData(QByteArray(1, char(slot)) + QByteArray::number(l.size()) + ':' + l);
        m_dernieres.push_back(QStringLiteral("slot %1 : %2").arg(slot).arg(QString::fromLatin1(l.toHex(' '))));
        if (m_dernieres.size() > 24)
            m_dernieres.pop_front();
    }
    void etat()
    {
        using namespace Uextensions;
        QByteArray e;
        for (int v : {int(AttenteDe), int(LastData), int(NumeroPartie), int(encour), int(NumTour), int(Uia::nbplis),
                      int(Cmax), int(Cmeneur), int(NumBuff), int(PartieEnCours), int(IsReady)})
            e += char(v);
        for (int i = 1; i <= 5; ++i) {
            e += char(Uia::jou[i].joue);
            e += char(Uia::jou[i].carte);
        }
        m_empreinte.addData(e + ListeCartes(Uia::dejajoue));
    }
    std::string empreinte() const { return m_empreinte.result().toHex().toStdString(); }
    std::string contexte() const
    {
        QString t = QStringLiteral("Fuzz %1, graine %2, %3 lignes ; les dernieres :\n")
                        .arg(m_cote)
                        .arg(m_graine)
                        .arg(lignes);
        for (const QString &l : m_dernieres)
            t += QStringLiteral("  ") + l + QLatin1Char('\n');
        return t.toStdString();
    }

    int lignes = 0;

private:
    static void messages(QtMsgType type, const QMessageLogContext &ctx, const QString &texte)
    {
        if (type == QtFatalMsg && courant)
            std::fputs(courant->contexte().c_str(), stderr);
        precedent(type, ctx, texte);
    }
    static inline TJournal *courant = nullptr;
    static inline QtMessageHandler precedent = nullptr;

    QString m_cote;
    std::uint32_t m_graine;
    QCryptographicHash m_empreinte{QCryptographicHash::Sha256};
    std::deque<QString> m_dernieres;
};

// What a run did.
struct TBilan {
    int lignes = 0, honnetes = 0, donnes = 0;
    std::string empreinte;
};

class FuzzDispatch : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetCouches();
        Uextensions::setHorloge(nullptr);
        QCoreApplication::processEvents();
    }

    // The program as started, with the run's seed.
    void demarre(std::uint32_t graine)
    {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::AffPersonne = false;
        Uia::SourceChoix = &choix;
        Ecrivain = [](std::uint8_t, const QByteArray &) { return true; };
        corpus = LignesDuCatalogue();
        alea.seed(graine);
        // The table's first deal number is drawn too.
        Uextensions::FixeGraine(graine);
        horloge = 1'000'000;
        Uextensions::setHorloge([this] { return horloge; });
    }

    // One line to the dispatcher, traced; the events it posted are delivered before the next.
    void envoie(TJournal &journal, const QByteArray &l, std::uint8_t slot)
    {
        journal.ligne(slot, l);
        horloge += 1000;
        DataReseau(l, slot);
        QCoreApplication::sendPostedEvents();
        journal.etat();
    }
    bool etape(TJournal &journal)
    {
        const bool ok = Usimulation::Etape();
        QCoreApplication::sendPostedEvents();
        journal.etat();
        return ok;
    }

    // One hostile line: a forged step or a catalogue line, often damaged.
    QByteArray hostile()
    {
        const QList<QByteArray> forgees = etapesForgees();
        QByteArray l = au(2) ? forgees[au(int(forgees.size()))] : corpus[au(int(corpus.size()))];
        return au(2) ? mute(l, alea) : l;
    }
    int au(int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); }
    // The queue stays within its bounds, and at a host within each connection's share.
    void verifieLaFile()
    {
        ASSERT_LE(NumBuff, 90);
        if (!IsServ)
            return;
        std::map<std::uint8_t, int> parSlot;
        for (int i = 1; i <= NumBuff; ++i)
            ASSERT_LE(++parSlot[buffer[i].nb], MaxEtapesParSlot);
    }

    TBilan hote(std::uint32_t graine, int nbLignes);
    TBilan invite(std::uint32_t graine, int nbLignes);
    void parGraines(const char *cote, int lignes, const std::function<TBilan(std::uint32_t, int)> &run,
                    std::initializer_list<std::uint32_t> anciennes = {});

    std::mt19937 alea;
    std::int64_t horloge = 0;
    Usimulation::TChoixSimples choix;
    QList<QByteArray> corpus;
};

// Shows the run's seed and last lines when the run has failed.
struct TRapport {
    const TJournal &journal;
    const bool avant = ::testing::Test::HasFailure();
    ~TRapport()
    {
        if (!avant && ::testing::Test::HasFailure())
            std::cerr << journal.contexte();
    }
};

// A host of four, seats 2 and 3 played by guests, a spectator and a connection never admitted:
// hostile lines from all of them between the honest moves; the deal still ends.
TBilan FuzzDispatch::hote(std::uint32_t graine, int nbLignes)
{
    TBilan bilan;
    demarre(graine);
    TJournal journal(QStringLiteral("hote"), graine);
    TRapport rapport{journal};
    Uextensions::TRecitDonne recit;
    QByteArray jugee;
    HebergeAQuatre(SlotDe2, SlotDe3);
    spectateurs[1] = {SlotSpectateur, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[SlotSpectateur] = true;
    Uextensions::nouvellePartie();
    EXPECT_TRUE(Uvotretable::Bdemarrerlick());
    const std::uint8_t sources[] = {SlotDe2, SlotDe3, SlotSpectateur, SlotNonAdmis};
    // The honest move awaited from a guest (the connection never admitted may have joined and
    // taken seat 4), and its slot; no slot when the host's own seat is to act.
    auto honnete = []() -> std::pair<std::uint8_t, QByteArray> {
        Uextensions::TCoup c;
        if (Uextensions::AttenteDe != Uextensions::Attente::RienAttendu || !Uia::Joueurs.CoupDemande(c) || c.seat < 2
            || c.seat > 4 || !Uia::jou[c.seat].humain || !MaTable.connected[c.seat - 1])
            return {0, {}};
        c.origine = Uextensions::TOrigine::Distant;
        return {MaTable.NumSock[c.seat - 1], LigneCoup(c)};
    };
    // The deal is over (or passed by every seat): the your-table window waits for the next.
    auto entreDeuxDonnes = [] { return Uextensions::AttenteDe == Uextensions::Attente::AucuneDonne || Uvotretable::Visible(); };
    while (bilan.lignes < nbLignes) {
        if (entreDeuxDonnes()) {
            if (recit.Texte() != jugee) {
                // The referee judges the deal that ended.
                jugee = recit.Texte();
                const auto fautes = jugeDonne(recit, "hote, graine " + std::to_string(graine));
                EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
            }
            // The guests are ready for the next deal.
            ++bilan.donnes;
            for (int k = 1; k <= 3; ++k)
                if (MaTable.connected[k])
                    envoie(journal, LignePret(std::uint8_t(k + 1)), MaTable.NumSock[k]);
            Uextensions::nouvellePartie();
            if (!Uvotretable::Bdemarrerlick()) {
                ADD_FAILURE() << "the next deal does not start";
                return bilan;
            }
        }
        if (const auto [slot, l] = au(4) == 0 ? honnete() : std::pair<std::uint8_t, QByteArray>{}; slot) {
            // The honest move, after the sequence that used to freeze the table (the same step
            // from another guest and from the spectator) and the line that used to crash it.
            envoie(journal, l, slot == SlotDe2 ? SlotDe3 : SlotDe2);
            envoie(journal, l, SlotSpectateur);
            envoie(journal, LigneContrat(TContrat{TEtape{1, NumeroPartie}, Passe, "1", {}}), slot);
            envoie(journal, l, slot);
            ++bilan.honnetes;
        } else if (au(3) == 0 && etape(journal)) {
            // The host's own seats and pauses move on.
        } else {
            envoie(journal, hostile(), sources[au(4)]);
            ++bilan.lignes;
        }
        verifieLaFile();
        if (::testing::Test::HasFatalFailure())
            return bilan;
    }
    // With no more hostile lines, the honest moves end the deal under way.
    for (int k = 0; k < 2000 && !entreDeuxDonnes(); ++k) {
        if (const auto [slot, l] = honnete(); slot) {
            envoie(journal, l, slot);
        } else if (!etape(journal)) {
            ADD_FAILURE() << "the deal is stuck at AttenteDe " << int(Uextensions::AttenteDe);
            return bilan;
        }
    }
    EXPECT_TRUE(entreDeuxDonnes()) << bilan.lignes << " hostile lines";
    bilan.empreinte = journal.empreinte();
    return bilan;
}

// A guest at seat 3 and a tournament or live server's client: whatever its host or server sends,
// among the moves of an honest host who deals again once a deal is over or stopped. The referee
// judges every deal the guest plays to its end.
TBilan FuzzDispatch::invite(std::uint32_t graine, int nbLignes)
{
    TBilan bilan;
    QCryptographicHash empreintes{QCryptographicHash::Sha256};
    for (const std::uint8_t genre : {Genre::Joueur, Genre::ServeurTournoi, Genre::Live}) {
        SCOPED_TRACE(int(genre));
        const std::uint32_t g = graine * 16 + genre;
        demarre(g);
        TJournal journal(QStringLiteral("invite (genre %1)").arg(genre), graine);
        TRapport rapport{journal};
        Uextensions::TRecitDonne recit;
        // The kind of the slot makes it a table's host or a server's connection.
        InviteAQuatre(SlotHote, genre);
        THoteHonnete honnete;
        std::uint8_t numero = 17;
        const QByteArray donne = honnete.Donne(g, numero);
        Uextensions::FixeGraine(g);
        corpus << donne;
        envoie(journal, donne, SlotHote);
        EXPECT_TRUE(Uextensions::PartieEnCours);
        // The line that used to crash a guest while it waits for another seat's bid (seat 4 is
        // the first to bid).
        EXPECT_EQ(Uextensions::encour, 4);
        envoie(journal, LigneCarte(TCarteMsg{TEtape{1, numero}, 22, false, {}, {}, {}}), SlotHote);
        envoie(journal, LigneContrat(TContrat{TEtape{1, numero}, Passe, "1", {}}), SlotHote);
        EXPECT_EQ(LastData, 1);
        EXPECT_EQ(NumBuff, 2);
        int lignes = 0, immobile = 0;
        QByteArray jugee;
        while (lignes < nbLignes) {
            if (recit.Texte() != jugee) {
                // A deal ended: the referee judges the guest's record of it.
                jugee = recit.Texte();
                ++bilan.donnes;
                const auto fautes = jugeDonne(recit, "invite, graine " + std::to_string(graine));
                EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes) << recit.Texte().toStdString();
                immobile = 1000;
            }
            if (immobile > 60) {
                // The deal is over, or the hostile lines have stopped it: the host deals again.
                numero = std::uint8_t(numero % 250 + 1);
                const QByteArray l = honnete.Donne(g + numero, numero, std::uint8_t(1 + au(4)));
                corpus.last() = l;
                envoie(journal, l, SlotHote);
                immobile = 0;
            }
            const int choix = au(8);
            if (choix < 3) {
                // The host's honest move, when the guest's deal awaits one.
                if (const QByteArray l = honnete.Coup(&alea); !l.isEmpty()) {
                    envoie(journal, l, SlotHote);
                    ++bilan.honnetes;
                    immobile = 0;
                } else if (!etape(journal)) {
                    ++immobile;
                }
                continue;
            }
            if (choix < 5 && etape(journal))
                continue;
            envoie(journal, hostile(), au(8) ? SlotHote : std::uint8_t(SlotHote + 1));
            ++lignes;
            verifieLaFile();
            // Every trick made holds one card of each seat.
            EXPECT_EQ(Uia::dejajoue.count() % std::max<int>(Uia::nombre, 1), 0)
                << Uia::dejajoue.count() << " cards in the tricks made at trick " << int(Uia::nbplis);
            if (::testing::Test::HasFailure()) {
                bilan.lignes += lignes;
                return bilan;
            }
        }
        bilan.lignes += lignes;
        empreintes.addData(QByteArray::fromStdString(journal.empreinte()));
    }
    bilan.empreinte = empreintes.result().toHex().toStdString();
    return bilan;
}

// With seeds from the environment each seed reports its lines, and the run stops at the first
// that fails.
void rapporte(const char *cote, std::uint32_t graine, const TBilan &b, bool echec)
{
    if (echec)
        std::printf("[fuzz] %s graine %u : %d lignes, echec\n", cote, graine, b.lignes);
    else
        std::printf("[fuzz] %s graine %u : %d lignes, empreinte %s\n", cote, graine, b.lignes, b.empreinte.c_str());
    std::fflush(stdout);
}

// Runs the seeds of one side: its range and the seeds that once found a fault (`anciennes`), or
// those of the environment alone; with its own seeds, the honest moves still carry deals to their
// end among the hostile lines.
void FuzzDispatch::parGraines(const char *cote, int lignes, const std::function<TBilan(std::uint32_t, int)> &run,
                              std::initializer_list<std::uint32_t> anciennes)
{
    const TGraines g = graines(20250611, 20250612, lignes);
    std::vector<std::uint32_t> liste;
    for (std::uint32_t graine = g.premiere; graine <= g.derniere; ++graine)
        liste.push_back(graine);
    if (!g.imposees)
        liste.insert(liste.end(), anciennes);
    for (const std::uint32_t graine : liste) {
        const bool avant = HasFailure();
        const TBilan b = run(graine, g.lignes);
        if (!g.imposees) {
            EXPECT_GT(b.donnes, 1) << "graine " << graine;
            EXPECT_GT(b.honnetes, 20) << "graine " << graine;
        } else {
            rapporte(cote, graine, b, HasFailure() != avant);
        }
        if (HasFailure())
            break;
    }
}

TEST_F(FuzzDispatch, UnHoteAuMilieuDUneDonne)
{
    parGraines("hote", 1500, [this](std::uint32_t graine, int n) { return hote(graine, n); });
}

TEST_F(FuzzDispatch, UnInviteEtUnClientDeServeur)
{
    // 81115 and 93073: a last card whose line carried another deal's hands as dealt.
    parGraines("invite", 800, [this](std::uint32_t graine, int n) { return invite(graine, n); }, {81115, 93073});
}

// A run repeats from its seed: the same lines and the same deal states, step by step.
TEST_F(FuzzDispatch, UneGraineRejoueLaMemeSuite)
{
    const TBilan h1 = hote(7, 300), h2 = hote(7, 300), h3 = hote(8, 300);
    EXPECT_EQ(h1.empreinte, h2.empreinte);
    EXPECT_NE(h1.empreinte, h3.empreinte);
    const TBilan i1 = invite(7, 200), i2 = invite(7, 200);
    EXPECT_EQ(i1.empreinte, i2.empreinte);
}

} // namespace
