// The deferred tournament's requests: the download of a set, the score upload at its end with
// one upload of the tricks of each played deal, and the penalty upload of a set started again.
// Every request goes over the verified web client; each value is percent-encoded by the query
// builder, so a name or a key can never add a parameter. A deal's upload that fails is sent
// again, and the player hears that the set was accepted only once every deal reached the server.
#include "lobby/Udiffere.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"

#include <QSaveFile>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

namespace Udiffere {

namespace {

Uweb::Client &clientGet()
{
    static Uweb::Client c(QStringLiteral("SslHttpGetDiffere"), Uweb::Reference);
    return c;
}

Uweb::Client &clientPut()
{
    static Uweb::Client c(QStringLiteral("SslHttpPutDiffere"), Uweb::Reference);
    return c;
}

// One client per deal of the set, made on first use and kept for later uploads.
std::vector<std::unique_ptr<Uweb::Client>> &httpDifferes()
{
    static std::vector<std::unique_ptr<Uweb::Client>> c;
    return c;
}

Uweb::Client &clientDonne(int i)
{
    auto &c = httpDifferes();
    while (int(c.size()) < i)
        c.push_back(
            std::make_unique<Uweb::Client>(QStringLiteral("httpDifferes[%1]").arg(c.size() + 1), Uweb::Reference));
    return *c[std::size_t(i - 1)];
}

void log(const QString &t) { Uextensions::AddDebug(t); }

QByteArray ansi(const QString &s) { return Uextensions::EnAnsi(s); }

// A free text as the game server's scripts take it.
QByteArray echappe(const QString &s) { return Uextensions::chgS(ansi(s)); }

QByteArray pseudo() { return echappe(Uextensions::MonPseudo.left(30)); }
QByteArray hashpass() { return Uextensions::hashpass(Uoptions::password); }
QByteArray id() { return Ureseau::IdInstallation(); }
QString version() { return Services.version ? Services.version() : Uextensions::ApplicationVersion(); }
QByteArray cleSet(const QByteArray &cle) { return cle.left(5); }

Uweb::Options secret()
{
    Uweb::Options o;
    o.secret = true;
    return o;
}

template <typename F> void appelle(const F &f)
{
    if (f)
        f();
}

// The uploads of a set's end until the player is told how they went. A deal's upload that fails
// (no answer, or an error status) is sent again, the same request, a moment later (a server that
// cut a connection or had a hiccup gets time to recover, and the request a new connection), up to
// this many times in all; the deal's record stays in the score file whatever happens, and the
// set's next opening sends every deal again.
constexpr int EssaisParDonne = 3;
constexpr int DelaiRelance = 1000;   // ms before a failed upload is sent again

struct TEnvoiDonne {
    QByteArray url;
    int essais = 0;
    bool fini = false;
    bool arrivee = false;
    QString erreur;
    std::unique_ptr<QTimer> relance;   // running while the next attempt waits
};

struct TEnvoiSet {
    std::map<int, TEnvoiDonne> donnes;   // by upload number i: the record of deal i - 1 counted
                                         // from 0, the deal the player played as i/16
    char reponse = 0;                    // the score upload's answer letter, 0 until it comes
};
TEnvoiSet g_envoi;

void donneEnvoyee(int i, const Uweb::Reponse &r);

void envoieDonne(int i)
{
    TEnvoiDonne &e = g_envoi.donnes[i];
    ++e.essais;
    clientDonne(i).get(e.url, [i](const Uweb::Reponse &r) { donneEnvoyee(i, r); }, secret());
}

// The uploads' deals as the player counts them: upload i carries the deal played as i/16.
QString donnes(const QList<int> &numeros)
{
    QStringList t;
    for (int i : numeros)
        t << QString::number(i) + QStringLiteral("/16");
    if (t.size() == 1)
        return QStringLiteral("la donne ") + t[0];
    const QString derniere = t.takeLast();
    return QStringLiteral("les donnes ") + t.join(QStringLiteral(", ")) + QStringLiteral(" et ") + derniere;
}

void accepte()
{
    Uextensions::chargeScores();
    appelle(Services.cacheConnexion);
    if (Uboites::OuiNon(QStringLiteral("Votre différé est accepté, les résultats ont été sauvegardés !\n\r\n\r"
                                       "Souhaitez-vous voir les résultats ?"),
                        QStringLiteral("Scores reçus")))
        appelle(Services.resultats);
    appelle(Services.cacheConnexion);
}

// Once the score upload has answered and every deal's upload is done: an accepted set is told
// as accepted only when all its deals arrived; deals that did not are named.
void bilan()
{
    if (g_envoi.reponse != 'o' && g_envoi.reponse != 'i')
        return;
    QList<int> perdues;
    QStringList erreurs;   // each lost deal's, in order
    for (const auto &[i, e] : g_envoi.donnes) {
        if (!e.fini)
            return;
        if (!e.arrivee) {
            perdues << i;
            erreurs << e.erreur;
        }
    }
    const char reponse = g_envoi.reponse;
    g_envoi = {};
    Uinterface::StopMess(1);
    if (perdues.isEmpty()) {
        if (reponse == 'o')
            accepte();
        return;
    }
    log(QStringLiteral("différé : donnes non envoyées ") + donnes(perdues));
    const bool une = perdues.size() == 1;
    QString texte = reponse == 'o' ? QStringLiteral("Les scores du différé sont arrivés au serveur, mais ") + donnes(perdues)
                                         + (une ? QStringLiteral(" n'a pas pu lui être envoyée")
                                                : QStringLiteral(" n'ont pas pu lui être envoyées"))
                                   : donnes(perdues)
                                         + (une ? QStringLiteral(" n'a pas pu être envoyée au serveur")
                                                : QStringLiteral(" n'ont pas pu être envoyées au serveur"));
    texte[0] = texte[0].toUpper();
    texte += QStringLiteral(" :\n\r");
    // One reason when the deals failed alike; else each deal with its own.
    if (erreurs.count(erreurs.first()) == erreurs.size()) {
        QString raison = erreurs.first();
        if (!raison.isEmpty())
            raison[0] = raison[0].toUpper();
        texte += raison;
    } else {
        QStringList lignes;
        for (qsizetype k = 0; k < perdues.size(); ++k)
            lignes << QStringLiteral("Donne ") + QString::number(perdues[k]) + QStringLiteral("/16 : ") + erreurs[k];
        texte += lignes.join(QStringLiteral("\n\r"));
    }
    texte += QStringLiteral("\n\r") + (une ? QStringLiteral("Elle le sera") : QStringLiteral("Elles le seront"))
             + QStringLiteral(" à nouveau quand vous rouvrirez le différé (menu Jeu, « Tournois en Différé », "
                              "« Continuer »).");
    Uboites::Message(texte, QStringLiteral("Envoi incomplet"));
}

void donneEnvoyee(int i, const Uweb::Reponse &r)
{
    const auto it = g_envoi.donnes.find(i);
    if (it == g_envoi.donnes.end())
        return;
    TEnvoiDonne &e = it->second;
    if (!r.ok && e.essais < EssaisParDonne) {
        log(QStringLiteral("DIFF PUTpart ") + QString::number(i) + QStringLiteral(" envoyée à nouveau : ") + r.erreur);
        // Never a blocking wait: the timer goes with the entry when the uploads are reset.
        e.relance = std::make_unique<QTimer>();
        e.relance->setSingleShot(true);
        QObject::connect(e.relance.get(), &QTimer::timeout, [i] {
            if (g_envoi.donnes.count(i))
                envoieDonne(i);
        });
        e.relance->start(DelaiRelance);
        return;
    }
    e.fini = true;
    e.arrivee = r.ok;
    e.erreur = r.texte();
    bilan();
}

} // namespace

// ---- The download ---------------------------------------------------------------------------

void differe_ftp()
{
    log(QStringLiteral("différé ftp"));
    appelle(Services.creeOptions);
    log(QStringLiteral("différé ftp : options created"));
    Uinterface::StartMess(1, QStringLiteral("Connexion au serveur..."));
    // A download that gets no answer must not act on the answer of an earlier one.
    okDiffere = false;
    clientGet().abandonne();
    const Uweb::Requete r = Uweb::Requete(Uweb::ScriptJeu("differes/getdiffere"))
                                .ajoute("pseudo", pseudo())
                                .ajoute("id", id())
                                .ajoute("ver", echappe(version()))
                                .ajoute("iaver", QByteArray("32"))
                                .ajoute("nver", QByteArray("35"))
                                .ajoute("ch", Uextensions::DigestProgramme());
    log(QStringLiteral("DIFF GETDIFF ") + r.trace());
    clientGet().get(r.url(), HttpGetDiffereRequestDone);
}

void HttpGetDiffereRequestDone(const Uweb::Reponse &r)
{
    okDiffere = false;
    if (!r.ok) {
        Uinterface::StopMess(1);
        Uboites::Message(QStringLiteral("Le serveur des différés n'a pas pu être joint :\n\r") + r.phrase(),
                         QStringLiteral("Erreur"));
        return;
    }
    const QByteArray &corps = r.corps;
    log(QStringLiteral("différé reçu ") + QString::number(corps.size()) + QStringLiteral(" octets"));
    const char lettre = corps.isEmpty() ? 0 : corps[0];
    switch (lettre) {
    case 'o':
        okDiffere = true;
        Uinterface::StartMess(1, QStringLiteral("Différé trouvé, chargement du fichier en cours"));
        break;
    case 'n':
        Uboites::Message(QStringLiteral("Désolé, il n'y a actuellement aucun différé en cours."),
                         QStringLiteral("Rien trouvé !"), Uboites::Genre::Information);
        break;
    case 'P':
        Uboites::Message(Ureseau::IsUTF8 ? QString::fromUtf8(corps) : Uextensions::DeAnsi(corps),
                         QStringLiteral("Velmorin"), Uboites::Genre::Information);
        break;
    default:
        break;
    }
    if (okDiffere) {
        DiffereBuff = corps.mid(1);
        LenDiffereBuff = int(DiffereBuff.size());
    }
    Uinterface::StopMess(1);
    if (!okDiffere)
        return;
    if (!DiffereBuff.isEmpty())
        TraiteVLD(DiffereBuff);
    isdiffere = true;
    differe(0);
}

void TraiteVLD(QByteArray s)
{
    const QString jour = Uextensions::DeAnsi(s.mid(8, 2));
    const QString mois = Uextensions::DeAnsi(s.mid(5, 2));
    if (s.size() > 9)
        donnedlc(jour + u'/' + mois);
    telech();
    if (Uboites::OuiNon(QStringLiteral("Le différé est à réaliser avant le ") + jour + u'/' + mois
                            + QStringLiteral(" minuit.\n\rSouhaitez-vous lire l'aide à propos du différé ?"),
                        QStringLiteral("Téléchargement effectué"))
        && Services.aide)
        Services.aide(1007);
    for (qsizetype i = 11; i < 50 && i < s.size(); ++i)
        if (s[i] == '|') {
            s.remove(0, i + 1);
            break;
        }
    QSaveFile f(FichierDonnes());
    if (!f.open(QIODevice::WriteOnly) || f.write(s) != s.size() || !f.commit())
        creer_incident(4);
}

// ---- The uploads ----------------------------------------------------------------------------

void differe_sql()
{
    log(QStringLiteral("différé SQL"));
    litregistre();
    if (Uia::nombre == 0)
        Uia::nombre = 4;
    if (numencours == 0 || numencours > 15)
        numencours = 15;
    const int N = numencours;
    QByteArray scores;
    for (int k = 0; k <= N; ++k)
        scores += QByteArray::number(litdiffscore(std::uint8_t(k))) + char(0xFE);

    const Uweb::Requete r = Uweb::Requete(Uweb::ScriptJeu("differes/putdiffere"))
                                .ajoute("pseudo", pseudo())
                                .ajoute("hashpass", hashpass())
                                .ajoute("version", echappe(version()))
                                .ajoute("iaver", QByteArray("32"))
                                .ajoute("id", id())
                                .ajoute("SQLid", cleSet(sqlid))
                                .ajoute("nver", QByteArray("35"))
                                .ajoute("ch", Uextensions::DigestProgramme())
                                .ajoute("incident", lire_incident())
                                .ajoute("telech", compteur_ftp())
                                .ajoute("scores", scores);
    Uinterface::StartMess(1, QStringLiteral("Envoi des scores au serveur...    Veuillez patienter merci..."));
    clientPut().abandonne();
    g_envoi = {};
    incident = 0;
    log(QStringLiteral("DIFF PUTDIFF ") + r.trace());
    clientPut().get(r.url(), HttpPutDiffereDocData, secret());

    for (int i = 1; i <= N + 1; ++i) {
        const TPartieLue p = newrelit(std::uint8_t(i - 1));
        if (p.flags == 255)
            continue;
        clientDonne(i).abandonne();
        QByteArray plis, entames, chien;
        for (int t = 1; t <= 18; ++t) {
            for (int k = 1; k <= 4; ++k)
                plis += char(48 + p.plis[t].cartes[k]);
            plis += char(0xFE);
            entames += QByteArray::number(p.plis[t].entame);
        }
        p.chien.pourChaque([&](Tcarte carte) { chien += char(48 + carte); });
        // The whole query passes through the server's escaping, as its script reads it.
        const Uweb::Requete d = Uweb::Requete(Uweb::ScriptJeu("differes/putpartie"))
                                    .ajoute("combien", QByteArray("4"))
                                    .ajoute("plis", Uextensions::chgS(plis))
                                    .ajoute("entames", entames)
                                    .ajoute("contrat", p.flags & 15)
                                    .ajoute("chien", Uextensions::chgS(chien))
                                    .ajoute("pseudo", pseudo())
                                    .ajoute("hashpass", hashpass())
                                    .ajoute("id", id())
                                    .ajoute("SQLid", cleSet(sqlid))
                                    .ajoute("poignee", p.flags & 240)
                                    .ajoute("donne", i);
        log(QStringLiteral("DIFF PUTpart ") + QString::number(i) + d.trace());
        g_envoi.donnes[i].url = d.url();
        envoieDonne(i);
    }
}

void penalite(const QByteArray &cle)
{
    QByteArray scores;
    for (int k = 0; k < 16; ++k)
        scores += QByteArray("0") + char(0xFE);
    const Uweb::Requete r = Uweb::Requete(Uweb::ScriptJeu("differes/putdiffere"))
                                .ajoute("pseudo", pseudo())
                                .ajoute("hashpass", hashpass())
                                .ajoute("iaver", QByteArray("32"))
                                .ajoute("id", id())
                                .ajoute("SQLid", cleSet(cle))
                                .ajoute("nver", QByteArray("35"))
                                .ajoute("ch", Uextensions::DigestProgramme())
                                .ajoute("scores", Uextensions::chgS(scores));
    incident = 32666;
    clientPut().abandonne();
    log(QStringLiteral("DIFF PUTDIFF ") + r.trace());
    // Its answer is not shown.
    clientPut().get(r.url(), [](const Uweb::Reponse &) { incident = 0; }, secret());
}

void HttpPutDiffereDocData(const Uweb::Reponse &r)
{
    if (!r.ok) {
        Uinterface::StopMess(1);
        Uboites::Message(QStringLiteral("Les scores du différé n'ont pas pu être envoyés :\n\r") + r.phrase()
                             + QStringLiteral("\n\rIls le seront à nouveau à la prochaine ouverture du différé."),
                         QStringLiteral("Erreur"));
        return;
    }
    const QString auth = QStringLiteral("Authentification impossible");
    const char lettre = r.corps.isEmpty() ? 0 : r.corps[0];
    // An accepted set waits for its deals' uploads before the player is told.
    if (lettre != 'o')
        Uinterface::StopMess(1);
    switch (lettre) {
    case 'o':
        break;
    case 'c':
        if (Uboites::OuiNon(QStringLiteral("Pseudo non trouvé !\n\rIl est nécessaire d'avoir enregistré son pseudo pour "
                                           "jouer les duplicatés.\n\rVoulez-vous faire l'inscription (gratuite et qui "
                                           "n'engage à rien) ?"),
                            auth)) {
            appelle(Services.rouvreConnexion);
            appelle(Services.ouvreInscription);
        }
        break;
    case 'h':
        Uboites::Message(QStringLiteral("Mot de passe incorrect !"), auth);
        appelle(Services.rouvreConnexion);
        break;
    case 'i':
        Uboites::Message(QStringLiteral("Désolé, il y a déjà des scores enregistrés pour ce différé et votre pseudo."),
                         QStringLiteral("Différé déjà joué !"), Uboites::Genre::Information);
        break;
    case 'n':
        Uboites::Message(QStringLiteral("Désolé, il n'y a actuellement aucun différé en cours."),
                         QStringLiteral("Rien trouvé !"), Uboites::Genre::Information);
        break;
    case 't':
        Uboites::Message(QStringLiteral("Le différé est refusé, car vous ne l'avez pas joué assez vite !"),
                         QStringLiteral("Période écoulée..."), Uboites::Genre::Information);
        break;
    default:
        break;
    }
    // The scores are stored on the server: the player hears of the deals once their uploads are
    // done (after this answer's box, which may let them end).
    if (lettre == 'o' || lettre == 'i') {
        g_envoi.reponse = lettre;
        bilan();
    }
}

bool EnvoisEnCours()
{
    if (clientGet().occupe() || clientPut().occupe())
        return true;
    for (const auto &[i, e] : g_envoi.donnes)
        if (e.relance && e.relance->isActive())
            return true;
    for (const auto &c : httpDifferes())
        if (c->occupe())
            return true;
    return false;
}

void resetWeb()
{
    g_envoi = {};
    clientGet().abandonne();
    clientPut().abandonne();
    for (const auto &c : httpDifferes())
        c->abandonne();
}

} // namespace Udiffere
