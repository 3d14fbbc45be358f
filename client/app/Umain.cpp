/*
 * Holds the card dimensions and the screen size that layout relies on, and reads the command line.
 * TailleCartes sets the shared lX, lY and decY, from which IndexCarte computes its result on each
 * call. The command-line functions expect the program name at index 0 and start at index 1.
 * LigneDeCommande only checks options and answers help or version requests; it applies none of
 * them. Its check and the help text read the same two option tables.
 */
#include "app/Umain.h"

#include "game/Uextensions.h"
#include "base/Uplacement.h"
#include "net/UreseauSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cmath>

namespace Umain {

// The starting values equal the default case of TailleCartes, so the three agree even before it is
// called.
std::uint8_t lX = 75;
std::uint8_t lY = 140;
std::uint8_t decY = 25;

namespace {

// A default QSize is invalid, which TailleEcran takes as "nothing imposed".
QSize ecranImpose;

} // namespace

void TailleCartes(std::uint8_t resolution)
{
    switch (resolution) {
    case 3:
        lX = 120;
        lY = 224;
        break;
    case 2:
        lX = 90;
        lY = 168;
        break;
    default:
        lX = 75;
        lY = 140;
        break;
    }
    // Comes after the switch because it needs the new lY: 140 gives 25, 168 gives 30, 224 gives
    // 40. The sizes are 8-bit, so a card side above 255 would not fit.
    decY = static_cast<std::uint8_t>(std::lround(lY / 5.6));
}

// At 75 x 140 the width is 18.75, rounded up to 19; the height is 18.9 + 12.79, rounded up to 32,
// plus 2, so 34. The suit's height is counted as 1.1 times its width.
QSize IndexCarte()
{
    // The card pictures put the rank in the top 13.5 % of the card and the suit, 15.5 % of the
    // card's width across, under it, both centred in the first eighth of the card's width.
    return {int(std::ceil(lX * 0.25)), int(std::ceil(lY * 0.135 + lX * 0.155 * 1.1)) + 2};
}

QSize TailleEcran()
{
    if (ecranImpose.isValid() && !ecranImpose.isEmpty())
        return ecranImpose;
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        return ecran->size();
    // Without a primary screen, callers still get a usable non-empty size.
    return QSize(800, 600);
}

void FixeTailleEcran(QSize taille)
{
    ecranImpose = taille;
    // Uplacement's zone must follow the imposed size; an empty size hands it a null rectangle at
    // the same time as TailleEcran returns to the screen.
    Uplacement::FixeZone(taille.isEmpty() ? QRect() : QRect(QPoint(0, 0), taille));
}

QString ArgumentIP(const QStringList &arguments)
{
    QString ip;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // A bare "/IP=" is skipped, so it does not wipe an address found earlier: "/IP=A /ip=B
        // /IP=" gives "B".
        if (a.size() > 4 && a.left(4).toUpper() == QLatin1String("/IP="))
            ip = a.mid(4);
    }
    return ip;
}

namespace {

// The help reads `nom` and `valeur` as Latin-1 but `aide` as UTF-8, so accented letters belong in
// `aide` only.
struct TOption {
    const char *nom;
    const char *valeur;   // the value's name; null for an option without one
    const char *aide;
};

// One table for the help text and the check: the options of UmainReseau.h and UmainSalon.h.
constexpr TOption OptionsTables[] = {
    {"--heberge", "PORT", "héberge une table en réseau local sur PORT"},
    {"--rejoint", "HOTE:PORT", "rejoint la table de HOTE:PORT"},
    {"--spectateur", nullptr, "avec --rejoint : en spectateur"},
    {"--salon", "NOM", "se connecte, puis rejoint depuis le salon la table qu'héberge NOM"},
    {"--cree-table", "PORT", "se connecte, puis crée une table depuis le salon, à l'écoute sur PORT"},
    {"--joueurs", "N", "le nombre de joueurs de la table hébergée (3 à 5)"},
    {"--invites", "K", "l'hôte démarre quand K invités sont assis et prêts"},
    {"--spectateurs", "S", "... et quand S spectateurs sont là"},
    {"--quitte", "P", "un invité coupe sa connexion au pli P de sa première donne"},
    {"--pseudo", "NOM", "le pseudo du joueur"},
    {"--auto", nullptr, "la place du joueur joue seule, sans aucune pause"},
    {"--pause-pli", "D", "avec --auto : une pause de D dixièmes de seconde à la fin de chaque pli"},
    {"--graine", "N", "une graine fixe pour les donnes et les choix des joueurs"},
    {"--donnes", "D", "s'arrête après D donnes enregistrées"},
    {"--donne", "FICHIER", "l'hôte joue cette donne enregistrée, comme son bouton « Charger donne »"},
    {"--scores", "FICHIER", "la feuille de marque, écrite après chaque donne"},
    {"--rapport", "FICHIER", "une ligne par donne : les mains que ce programme voit en clair"},
    {"--ferme", "P", "le joueur ferme la fenêtre principale : P = 0 dès que la table est là, sinon au pli P"},
    {"--ferme-au-menu", nullptr, "de même, une fois revenu au menu de départ depuis une table"},
    {"--recits", "FICHIER", "une ligne par donne jouée : le récit de la donne"},
};
// Kept apart from OptionsTables for its own heading in the help; trouveOption searches both.
constexpr TOption OptionsSalon[] = {
    {"--chat", "HOTE:PORT", "ouvre le salon sans se connecter, sa discussion sur ce serveur"},
    {"--chat-ami", "NOM", "NOM dans la liste des amis (répétable)"},
    {"--chat-ignore", "NOM", "NOM dans la liste des ignorés (répétable)"},
    {"--chat-censure", "MOT", "la discussion du salon censurée, avec MOT pour liste"},
    {"--chat-couleur", "N", "la couleur du texte (0 à 6, comme dans les options du salon)"},
    {"--chat-attend", "N", "la suite attend N joueurs présents, ce programme compris (2)"},
    {"--chat-dit", "TEXTE", "dit TEXTE une fois les autres présents"},
    {"--chat-beep", "NOM", "bipe NOM une fois présent"},
    {"--chat-invite", "NOM", "invite NOM à la table hébergée une fois présent (--heberge)"},
    {"--chat-ip", "ADRESSE", "l'adresse de la table hébergée que donnent les invitations"},
    {"--chat-rapport", "FICHIER", "la liste des joueurs, les lignes et les messages, tenus à jour"},
};

// The match is exact and case-sensitive, so "--graine=5" is not found: a value has to be the next
// argument. The result points into a constant table and stays valid; null means unknown.
const TOption *trouveOption(const QString &nom)
{
    for (const TOption &o : OptionsTables)
        if (nom == QLatin1String(o.nom))
            return &o;
    for (const TOption &o : OptionsSalon)
        if (nom == QLatin1String(o.nom))
            return &o;
    return nullptr;
}

QString aide()
{
    auto ligne = [](const QString &gauche, const char *texte) {
        // The negative width pads on the right to 26 characters: "--cree-table PORT" is 17 long
        // and gets 9 spaces. A longer left part is not cut, it pushes its explanation out of line.
        return QStringLiteral("  %1 %2\n").arg(gauche, -26).arg(QString::fromUtf8(texte));
    };
    QString t = QStringLiteral("Utilisation : velmorin [OPTION]... [DONNE.don] [/IP=ADRESSE]\n"
                               "Le jeu de tarot à trois, quatre ou cinq joueurs.\n\n");
    t += ligne(QStringLiteral("DONNE.don"), "ouvre cette donne enregistrée (premier argument)");
    t += ligne(QStringLiteral("/IP=ADRESSE"), "ajoute ADRESSE aux adresses de cet ordinateur (table hébergée)");
    t += ligne(QStringLiteral("-h, --help"), "affiche cette aide et quitte");
    t += ligne(QStringLiteral("--version"), "affiche la version et quitte");
    // The `auto` parameter keeps the array type, and with it the length, so one lambda can loop
    // over two tables of different sizes.
    auto section = [&](const char *titre, const auto &options) {
        t += QStringLiteral("\n") + QString::fromUtf8(titre) + QStringLiteral("\n");
        for (const TOption &o : options)
            t += ligne(QLatin1String(o.nom) + (o.valeur ? QLatin1Char(' ') + QLatin1String(o.valeur) : QString()),
                       o.aide);
    };
    section("Tables automatiques (essais et démonstrations) :", OptionsTables);
    section("Salon sans connexion (essais et démonstrations), après une table automatique s'il y en a une :",
            OptionsSalon);
    return t;
}

} // namespace

// Arguments are read left to right and the first one that settles the matter wins: with `toutes`,
// an unknown option before --help gives 2, after it 0. `sortie` is written only with 0 and
// `erreur` only with 2.
int LigneDeCommande(const QStringList &arguments, bool toutes, QString &sortie, QString &erreur)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            sortie = aide();
            return 0;
        }
        if (a == QLatin1String("--version")) {
            sortie = QStringLiteral("velmorin ") + Uextensions::ApplicationVersion() + QLatin1Char('\n');
            return 0;
        }
        // Not an option: the saved deal, an address, or the value of an unknown option.
        if (!a.startsWith(QLatin1Char('-')) || a.size() < 2)
            continue;
        const TOption *o = trouveOption(a);
        if (!o) {
            // An unknown option is passed over alone, since nothing tells whether it takes a
            // value; the next argument is then examined in its own right.
            if (!toutes)
                continue;
            erreur = QStringLiteral("velmorin : option inconnue « %1 ».\n"
                                    "Essayez « velmorin --help » pour la liste des options.\n")
                         .arg(a);
            return 2;
        }
        if (!o->valeur)
            continue;
        if (i + 1 >= arguments.size()) {
            if (!toutes)
                continue;
            erreur = QStringLiteral("velmorin : l'option « %1 » attend une valeur (%2).\n"
                                    "Essayez « velmorin --help » pour la liste des options.\n")
                         .arg(a, QLatin1String(o->valeur));
            return 2;
        }
        // Steps over the value so that it is not read as an option: in "--pseudo --help", "--help"
        // is the name and no help is shown. From here arguments[i] is the value, while `a` still
        // refers to the option.
        ++i;
        // The player's name is checked as a guest's is at a table: one that shows nothing would
        // be announced to the table as it is.
        if (toutes && a == QLatin1String("--pseudo") && Ureseau::PseudoInvisible(arguments[i].left(TnomMax))) {
            // The name was cut to TnomMax before the test, so visible characters beyond that
            // length do not save it.
            erreur = QStringLiteral("velmorin : le pseudo donné à « --pseudo » est vide ou ne se voit pas : "
                                    "choisissez-en un qui se voit.\n"
                                    "Essayez « velmorin --help » pour la liste des options.\n");
            return 2;
        }
    }
    return -1;
}

// Looks at the first argument only, so a deal placed after an option is not returned. The name
// comes back as typed, without a check that the file exists.
QString DonneEnArgument(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QString &a = arguments[1];
    // More than 4 characters are required, so ".don" alone does not count as a deal.
    if (a.size() > 4 && a.right(4).toUpper() == QLatin1String(".DON"))
        return a;
    return QString();
}

} // namespace Umain
