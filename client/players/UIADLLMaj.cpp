// Engine update: which engine the server says is current, the download of a newer or repaired
// one, and its checked installation in the per-user data folder.

#include "players/UIADLL.h"
#include "players/UIADLLInterne.h"

#include "base/UmainModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <zip.h>

namespace UIADLL {

QString id, nom, date;
std::function<void(const QString &)> OuvrePage;
std::function<void()> MiseEnService;

namespace {

// An engine is a few megabytes; anything far larger is not one.
constexpr qint64 TailleMaxArchive = 64 << 20;
constexpr zip_uint64_t TailleMaxEntree = 64 << 20;

void debug(const QString &texte) { Uextensions::AddDebug(texte); }

void banniere(const QString &texte)
{
    if (Banniere)
        Banniere(texte);
}

Uweb::Client &client()
{
    static Uweb::Client c(QStringLiteral("SslHttpIAZQ"));
    return c;
}

// Every reply of this client, the archive's too, says whether the server takes UTF-8.
void enTete(const Uweb::Reponse &r)
{
    // A request that got no answer carries no headers: the mode stays as the last answer set it.
    if (r.statut == 0)
        return;
    const QByteArray type = r.type.toUpper();
    Ureseau::IsUTF8 = type.contains("TEXT/HTML") && type.contains("UTF");
    debug(QStringLiteral("IS UTF-8 = ") + (Ureseau::IsUTF8 ? QStringLiteral("-1") : QStringLiteral("0")));
}

QString md5De(const QByteArray &octets)
{
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex());
}

bool digestAcceptable(const QString &d)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(d).hasMatch();
}

// The digest of the announced file where the binding would look for it: the first copy that
// matches the announced digest, else the first copy found; empty when there is none.
QString digestInstalle(const QString &fichier)
{
    QString premier;
    for (const QString &dossier : dossiersDLL()) {
        const QString d = QString::fromLatin1(Uextensions::MD5file(dossier + fichier));
        if (d.isEmpty())
            continue;
        if (d == md5bdd)
            return d;
        if (premier.isEmpty())
            premier = d;
    }
    return premier;
}

// A refused archive: the player learns why and may open the manual installation page.
bool refuse(const QString &raison)
{
    debug(QStringLiteral("récupération IAZQ : Controle échoué (") + raison + QLatin1Char(')'));
    if (Uboites::OuiNon(QStringLiteral("Désolé, la mise à jour automatique de l'IA alternative ne s'est pas déroulé "
                                       "correctement.\r\n")
                            + raison + QStringLiteral("\r\nVoulez-vous consulter la page WEB pour l'installation "
                                                      "manuelle ?"),
                        QStringLiteral("Erreur : nouvelle IA alternative"))
        && OuvrePage)
        OuvrePage(QString::fromLatin1(Uweb::PageSite("site/os/logiciel/majia")));
    return false;
}

void archiveRecue(const Uweb::Reponse &r)
{
    enTete(r);
    debug(QStringLiteral("IAZQ RQDone : http OK") + QString::number(r.statut) + QStringLiteral(" LEN ")
          + QString::number(r.corps.size()));
    if (!r.ok || r.corps.isEmpty()) {
        banniere(QString());
        refuse(QStringLiteral("Le téléchargement de l'archive a échoué (") + (r.ok ? QStringLiteral("réponse vide") : r.erreur)
               + QStringLiteral(")."));
        return;
    }
    banniere(QString());
    stockeiazq(r.corps);
}

void versionRecue(const Uweb::Reponse &r)
{
    enTete(r);
    const QByteArray corps = r.ok ? r.corps : QByteArray();
    debug(QStringLiteral("DocData IAZQ ") + QString::number(corps.size()));
    bool garde = false;
    if (!corps.isEmpty()) {
        switch (corps.at(0)) {
        case 'f':
            Uboites::Message(QStringLiteral("Désolé, il n'y a pas d IA alternative."),
                             QStringLiteral("Erreur IA absente !"));
            break;
        case 'i':
            IAOnlineRequested = true;
            IAled = Led::Olive;
            banniere(QStringLiteral("Utilisation IA Online activée"));
            break;
        case 'o':
            banniere(QStringLiteral("Une nouvelle IA existe, chargement du fichier en cours"));
            garde = true;
            break;
        default:
            garde = true;
        }
    }
    const QByteArray gardee = garde ? corps : QByteArray();
    debug(QStringLiteral("IAZQ RQDone : http OK") + QString::number(r.statut) + QStringLiteral(" LEN ")
          + QString::number(gardee.size()));
    if (gardee.isEmpty()) {
        debug(QStringLiteral("récupération IAZQ : inutile"));
        // The online service's notice stays up; the check's own is done.
        if (!corps.startsWith('i'))
            banniere(QString());
        return;
    }
    banniere(QString());
    if (gardee.startsWith("o,"))
        lanceMajIAZQ(gardee);
    else
        debug(QStringLiteral("récupération IAZQ : réponse inconnue"));
}

} // namespace

bool NomAcceptable(const QString &n)
{
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$"));
    return simple.match(n).hasMatch() && !n.contains(QLatin1String(".."));
}

bool versionEnCours() { return client().occupe(); }

void test_zqia()
{
    banniere(QStringLiteral("Vérification de l'IA..."));
    debug(QStringLiteral("vérifier s'il existe une nouvelle IA"));
    const Uweb::Requete requete = Uweb::VersionIA();
    debug(requete.trace());
    if (!client().occupe())
        client().get(requete.url(), versionRecue);
}

void lanceMajIAZQ(const QByteArray &ligne)
{
    debug(QStringLiteral("IAZQ ordre ") + QString::fromLatin1(ligne));
    // The first field is "o"; what a short line lacks stays empty.
    QList<QByteArray> champs = ligne.trimmed().split(',');
    while (champs.size() < 5)
        champs.append(QByteArray());
    id = QString::fromLatin1(champs[1]).trimmed();
    nom = QString::fromLatin1(champs[2]).trimmed();
    date = QString::fromLatin1(champs[3]).trimmed();
    md5bdd = QString::fromLatin1(champs[4]).trimmed().toLower();
    // Nothing is asked about a name that is not a plain file name, nor a digest that is not one:
    // the name becomes a path and an address, and the digest is what guards the install.
    if (!NomAcceptable(nom) || !digestAcceptable(md5bdd)) {
        debug(QStringLiteral("récupération IAZQ : annonce refusée"));
        md5bdd.clear();
        return;
    }

    const QString digest = digestInstalle(nom);
    bool telecharge = false;
    if (digest == md5bdd) {
        debug(QStringLiteral("récupération IAZQ : validation d'un fichier installé manuellement"));
        md5officiel = digest;
        idofficiel = id.toInt();
        nomFichierDLL = nom;
        return;
    }
    if (md5bdd == md5officiel) {
        debug(QStringLiteral("B") + md5bdd + QStringLiteral("O") + md5officiel + QStringLiteral("R") + digest);
        telecharge = Uboites::OuiNon(QStringLiteral("L'IA alternative est manquante ou corrompue.\r\n"
                                                    "Voulez-vous la télécharger ?"),
                                     QStringLiteral("IA alternative indisponible"));
    } else {
        const QString site = QUrl(Ureseau::https).host();
        telecharge = Uboites::OuiNon(QStringLiteral("Une nouvelle IA alternative est disponible sur ") + site
                                         + QStringLiteral(".\r\nVoulez-vous l'installer ?"),
                                     QStringLiteral("nouvelle IA alternative"));
    }
    if (!telecharge)
        return;
    debug(QStringLiteral("téléchargement d'une nouvelle IA ") + nom + QStringLiteral(" du ") + date);
    Uweb::Options options;
    options.tlsSeul = true;
    options.tailleMax = TailleMaxArchive;
    options.delai = 300000;
    client().get(Uweb::ArchiveIA(nom.toLatin1()), archiveRecue, options);
}

bool ShellUnzip(const QByteArray &archive, const QString &fichier, QByteArray &contenu, QString &raison)
{
    contenu.clear();
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t *source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &erreur);
    zip_t *z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &erreur) : nullptr;
    if (!z) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&erreur);
        raison = QStringLiteral("L'archive reçue est illisible.");
        return false;
    }
    zip_error_fini(&erreur);

    const QByteArray voulu = fichier.toLatin1();
    zip_int64_t trouve = -1;
    int fois = 0;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n && raison.isEmpty(); ++i) {
        const char *brut = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const QByteArray entree = brut ? QByteArray(brut) : QByteArray();
        // An entry that would land outside the folder marks a forged archive: nothing of it is used.
        const QList<QByteArray> parties = QByteArray(entree).replace('\\', '/').split('/');
        if (entree.isEmpty() || entree.startsWith('/') || entree.startsWith('\\') || entree.contains(':')
            || parties.contains(".."))
            raison = QStringLiteral("L'archive contient un chemin interdit : ") + QString::fromLatin1(entree)
                     + QLatin1Char('.');
        else if (entree == voulu) {
            trouve = i;
            ++fois;
        }
    }
    if (raison.isEmpty() && fois == 0)
        raison = QStringLiteral("L'archive ne contient pas le fichier ") + fichier + QLatin1Char('.');
    else if (raison.isEmpty() && fois > 1)
        raison = QStringLiteral("L'archive contient plusieurs fichiers ") + fichier + QLatin1Char('.');

    zip_stat_t st;
    if (raison.isEmpty()) {
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(trouve), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            raison = QStringLiteral("L'archive reçue est illisible.");
        else if (st.size > TailleMaxEntree)
            raison = QStringLiteral("Le fichier ") + fichier + QStringLiteral(" de l'archive est trop gros.");
    }
    if (raison.isEmpty()) {
        QByteArray lu(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(trouve), 0);
        // A read that stops short or fails its CRC check is a damaged archive.
        const zip_int64_t nlu = f ? zip_fread(f, lu.data(), st.size) : -1;
        char reste = 0;
        const bool fin = f && zip_fread(f, &reste, 1) == 0;
        if (f)
            zip_fclose(f);
        if (nlu < 0 || zip_uint64_t(nlu) != st.size || !fin)
            raison = QStringLiteral("L'archive reçue est endommagée.");
        else
            contenu = lu;
    }
    zip_discard(z);
    return raison.isEmpty();
}

bool stockeiazq(const QByteArray &archive)
{
    QByteArray contenu;
    QString raison;
    if (!ShellUnzip(archive, nom, contenu, raison))
        return refuse(raison);
    const QString digest = md5De(contenu);
    if (md5bdd.isEmpty() || digest != md5bdd)
        return refuse(QStringLiteral("Le fichier reçu ne correspond pas à celui annoncé par le serveur."));

    // Checked before anything is written, from its bytes alone: nothing of a downloaded library
    // runs before it is accepted, and a file that cannot serve replaces nothing.
    QString erreur;
    if (OperationsExportees(contenu, erreur) < int(std::size(Operations))
        || ChargeableParLeSysteme(contenu, erreur) == Chargeable::Non) {
        debug(QStringLiteral("[DLL] Impossible de charger la DLL ") + erreur);
        return refuse(QStringLiteral("Le fichier reçu n'est pas une IA utilisable."));
    }

    const QString cible = Umain::appdatapath + nom;
    int e = 0;
    if (!Uextensions::SauveFichier(cible, contenu, Uextensions::Prevenir::Non, &e))
        return refuse(QStringLiteral("Impossible d'écrire ") + cible + QStringLiteral(" : ") + Uextensions::RaisonEchec(e)
                      + QLatin1Char('.'));

    debug(QStringLiteral("récupération IAZQ valide"));
    IAOnlineRequested = false;
    // The next question loads the new library.
    oublieLibrairie();
    nomFichierDLL = nom;
    md5officiel = digest;
    idofficiel = id.toInt();
    debug(QStringLiteral("nouvelle IAZQ mise en service"));
    if (MiseEnService)
        MiseEnService();
    return true;
}

void resetMaj()
{
    client().abandonne();
    id.clear();
    nom.clear();
    date.clear();
}

} // namespace UIADLL
