// The parsers of the table protocol against damaged lines: a bounded random-mutation run from a
// seed corpus of every message type, under the sanitizers. Each parser must answer (a record or
// nothing) without reading or writing out of bounds.

#include "ProtocoleEssai.h"

#include "net/UliveScore.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauReprise.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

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

} // namespace
