/*
 * Runs an update as a chain of steps, each started by the end of the one before. Showing the
 * window calls FormShow, which asks for the current version; WMetape1 parses the answer and starts
 * the download; MAJsauve moves the bar; MAJetape2 checks the bytes, saves them and closes the
 * window. A failed step ends in echec, which leaves the window open. Annonce and MajSize, set by
 * WMetape1, are what the download is later checked against, and Uinternet::MajEnCours is held true
 * while the window is up.
 */
#include "app/Umaj.h"

#include "app/Umain.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UreseauTable.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace Umaj {

// Set by the constructor; the QPointer turns null by itself when the window is destroyed.
QPointer<Tmaj> maj;
std::uint8_t MajState = 0;
qint64 MajSize = 0;
TAnnonce Annonce;
QString Enregistre;
std::function<void(const QString &)> OuvreDossier;
// Read when a download starts, so a change counts from the next one.
int SilenceMax = 30000;

namespace {

// An installer is tens of megabytes; a larger announcement is not one.
constexpr qint64 TailleMax = qint64(1) << 30;

// One client serves both the version question and the download, so a single abandonne() reaches
// whichever is under way.
Uweb::Client &client()
{
    static Uweb::Client c(QStringLiteral("SslHttpMAJ"), Uweb::Reference);
    return c;
}

void debug(const QString &texte) { Uextensions::AddDebug(texte); }

QString majuscule(QString t)
{
    // Indexing an empty string is not allowed, hence the test.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

// The saved file's name: the last part of the announced path, if it is a plain name.
QString nomFichier(const QByteArray &chemin)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text. "maj/setup-2.exe"
    // gives "setup-2.exe".
    const QString nom = QString::fromLatin1(chemin.mid(chemin.lastIndexOf('/') + 1));
    // The first character may not be a dot or a dash, and the name has at most 100 characters.
    // Anything else is saved as "maj".
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.+-]{0,99}$"));
    return simple.match(nom).hasMatch() ? nom : QStringLiteral("maj");
}

} // namespace

// "2.5#1000#/maj/setup.exe" gives version 2.5, taille 1000, chemin "maj/setup.exe" and an empty
// md5. On false, a may be partly filled, so the caller must not use it; WMetape1 parses into a
// local for that reason.
bool LitAnnonce(const QByteArray &reponse, TAnnonce &a)
{
    const QList<QByteArray> champs = reponse.split('#');
    if (champs.size() != 3 && champs.size() != 4)
        return false;
    a.version = QString::fromLatin1(champs[0]).trimmed();
    bool ok = false;
    a.taille = champs[1].trimmed().toLongLong(&ok);
    // Zero is refused as well as a negative size: MAJsauve divides by this value. The upper bound,
    // 1073741824 bytes, is itself accepted.
    if (!ok || a.taille <= 0 || a.taille > TailleMax)
        return false;
    a.chemin = champs[2].trimmed();
    // All leading slashes go, so the path stays relative even if it began with two.
    while (a.chemin.startsWith('/'))
        a.chemin.remove(0, 1);
    // A path below the site: it may not name another host or climb out of the site's folder.
    static const QRegularExpression chemin(QStringLiteral("^[A-Za-z0-9_.+/-]+$"));
    // The split compares whole path parts: "a/../b" is refused while "a..b" passes. The pattern
    // leaves out the colon, the percent sign and the backslash.
    if (!chemin.match(QString::fromLatin1(a.chemin)).hasMatch() || a.chemin.split('/').contains(".."))
        return false;
    // Emptied first, so a reused structure does not keep the digest of an earlier announcement.
    a.md5.clear();
    if (champs.size() == 3)
        return true;
    // A digest, when the server gives one, is checked on the downloaded file.
    a.md5 = QString::fromLatin1(champs[3]).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(a.md5).hasMatch();
}

Tmaj::Tmaj(QWidget *parent) : QDialog(parent)
{
    maj = this;
    setObjectName(QStringLiteral("maj"));
    setWindowTitle(QStringLiteral("Mise à jour de Velmorin"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    const QString descriptions[3] = {QStringLiteral("Vérification de la présence d'une version plus récente"),
                                     QStringLiteral("Téléchargement du fichier de mise à jour"),
                                     QStringLiteral("Installation de la nouvelle version")};
    // The descriptions in full, whatever the font: the button and the window make room.
    int large = 320;
    for (const QString &d : descriptions)
        large = std::max(large, fontMetrics().horizontalAdvance(d) + 4);
    // Left margin and state label, description, gap, button, right margin: with the minimum of 320
    // this is 86 + 320 + 14 + 80 + 9 = 509.
    const int largeur = 86 + large + 14 + 80 + 9;
    setFixedSize(largeur, 138);
    QFont gras = font();
    gras.setBold(true);
    // Builds one step line: its state in bold on the left, its description beside it. The label
    // pointers are taken by reference, so the call fills the members themselves.
    auto ligne = [&](int y, QLabel *&etat, QLabel *&texte, const QString &description, const char *nom) {
        etat = new QLabel(QStringLiteral("en cours"), this);
        etat->setObjectName(QLatin1String(nom));
        etat->setFont(gras);
        etat->setAlignment(Qt::AlignCenter);
        etat->setGeometry(8, y, 70, 20);
        texte = new QLabel(description, this);
        texte->setGeometry(86, y, large, 20);
    };
    ligne(12, Label2, Label1, descriptions[0], "Label2");
    ligne(44, Label4, Label3, descriptions[1], "Label4");
    ligne(76, Label6, Label5, descriptions[2], "Label6");
    arreter = new QPushButton(QStringLiteral("Annuler"), this);
    arreter->setObjectName(QStringLiteral("arreter"));
    arreter->setGeometry(86 + large + 14, 40, 80, 26);
    PB = new QProgressBar(this);
    PB->setGeometry(0, 122, largeur, 16);
    // The first 10 units stand for the version question, the other 100 for the download in
    // percent.
    PB->setRange(0, 110);
    PB->setTextVisible(false);
    connect(arreter, &QPushButton::clicked, this, &Tmaj::arreterClick);
    // Closing from the title bar ends the dialog too, so the request is dropped there as it is by
    // the button.
    connect(this, &QDialog::finished, this, [] { client().abandonne(); });
}

void Tmaj::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Shown by the program, not brought back by the window system after a minimise: the update
    // under way goes on.
    if (!e->spontaneous())
        FormShow();
}

// Puts every label, the button and the bar back to their first state, because the same window may
// be shown again after a failure or a cancel.
void Tmaj::FormShow()
{
    // The login does not open the lobby while the update runs; the lobby makes way for it.
    Uinternet::MajEnCours = true;
    if (Uinternet::LobbyVisible())
        Uinternet::Internet()->hide();
    MajState = 1;
    MajSize = 0;
    Enregistre.clear();
    Label2->setText(QStringLiteral("en cours"));
    Label4->clear();
    Label6->clear();
    arreter->setText(QStringLiteral("Annuler"));
    PB->setValue(0);
    const QByteArray version = Uextensions::chgS(Uextensions::EnAnsi(Umain::Version));
    const QByteArray pseudo = Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo));
    const Uweb::Requete r = Uweb::MiseAJour(version, pseudo);
    debug(r.trace());
    // The reply may come after the window is destroyed; the guarded pointer is then null and the
    // reply is ignored.
    QPointer<Tmaj> moi(this);
    client().get(r.url(), [moi](const Uweb::Reponse &rep) {
        if (!moi)
            return;
        if (!rep.ok) {
            moi->echec(moi->Label2, QStringLiteral("La recherche d'une version plus récente a échoué :\n\r"), rep.phrase());
            return;
        }
        // Queued, so WMetape1 runs once this reply handler has returned: it opens message boxes
        // and starts another request on the same client. The reply is captured by value because
        // the reference would not last until then.
        QMetaObject::invokeMethod(moi, [moi, rep] {
            if (moi)
                moi->WMetape1(rep);
        }, Qt::QueuedConnection);
    }, [] { Uweb::Options o; o.tlsSeul = true; o.tailleMax = 4096; return o; }());
}

void Tmaj::WMetape1(const Uweb::Reponse &rep)
{
    TAnnonce a;
    if (!LitAnnonce(rep.corps, a)) {
        echec(Label2, QStringLiteral("La recherche d'une version plus récente a échoué :\n\r"), majuscule(rep.illisible()));
        return;
    }
    // The same version as this one is downloaded only if the player wants it again; any other
    // goes on (the player installs it, or not, knowingly).
    if (a.version == Umain::Version
        && !Uboites::OuiNon(QStringLiteral("Le numéro de version présent sur le serveur est le même que le votre.\n\r"
                                           "Voulez-vous quand-même télécharger la mise à jour ?"),
                            QStringLiteral("Version"), this)) {
        // Declining is treated as a cancel: the state goes back to 0 and the window closes.
        arreterClick();
        return;
    }
    // Stored only once the player has agreed and before the request starts, since MAJsauve and
    // MAJetape2 read Annonce and MajSize.
    Annonce = a;
    MajSize = a.taille;
    MajState = 2;
    Label2->setText(QStringLiteral("ok"));
    PB->setValue(10);
    Label4->setText(QStringLiteral("en cours"));
    Uboites::Message(QStringLiteral("Il est fortement déconseillé de jouer sur Internet pendant la phase de "
                                    "téléchargement,\n\rcar cela ralentirait les autres joueurs."),
                     QStringLiteral("Note"), Uboites::Genre::Information, this);
    Uweb::Options o;
    o.tlsSeul = true;
    o.tailleMax = MajSize;   // a longer body is refused while it arrives
    o.delai = 30 * 60 * 1000;
    o.silence = SilenceMax;
    QPointer<Tmaj> moi(this);
    // The total given by the web layer is ignored: progress is measured against the announced
    // size.
    o.progression = [moi](const QByteArray &, qint64 recus, qint64) {
        if (moi)
            moi->MAJsauve(recus);
    };
    client().get(Uweb::FichierSite(a.chemin), [moi](const Uweb::Reponse &rep) {
        if (moi)
            moi->MAJetape2(rep);
    }, o);
}

// MajState is already 0 and the button already reads "Fermer" when the message box opens.
void Tmaj::echec(QLabel *etape, const QString &quoi, const QString &pourquoi)
{
    debug(QStringLiteral("MAJ : ") + pourquoi);
    // The step says it failed; the window stays, with what it did, until the player closes it.
    MajState = 0;
    etape->setText(QStringLiteral("échec"));
    arreter->setText(QStringLiteral("Fermer"));
    Uboites::Message(quoi + pourquoi
                         + QStringLiteral("\n\rVous pouvez télécharger la mise à jour depuis notre site web ")
                         + Ureseau::https,
                     QStringLiteral("Erreur téléchargement"), Uboites::Genre::Erreur, this);
    // Done after the box is closed, so that the keyboard acts on the close button.
    arreter->setFocus();
}

// With MajSize 2000 and 500 bytes received, the bar goes to 10 + 25 = 35. The cap at 100 keeps it
// within its range of 110.
void Tmaj::MAJsauve(qint64 recus)
{
    if (MajSize <= 0)
        return;
    PB->setValue(10 + int(std::min<qint64>(100, std::llround(double(recus) * 100.0 / double(MajSize)))));
}

// The checks go from the transfer to the content: too long, failed, wrong length, wrong digest.
// Nothing is written to disk before all of them have passed.
void Tmaj::MAJetape2(const Uweb::Reponse &rep)
{
    // The download is "ok" only once the file is the one announced.
    const QString quoi = QStringLiteral("Le téléchargement du fichier de mise à jour a échoué :\n\r");
    const QString ou = QStringLiteral(" : ") + rep.adresse;
    const QByteArray &corps = rep.corps;
    // The case is recognised by the error's text, so this string must stay identical to the one
    // the web layer writes. It needs its own message because the limit was the announced size.
    if (!rep.ok && rep.erreur == QStringLiteral("réponse trop longue")) {
        echec(Label4, quoi, QStringLiteral("Fichier plus long qu'annoncé (plus de %1 octet%2)").arg(MajSize).arg(MajSize < 2 ? "" : "s") + ou);
        return;
    }
    if (!rep.ok) {
        echec(Label4, quoi, rep.phrase());
        return;
    }
    if (corps.size() != MajSize) {
        echec(Label4, quoi, QStringLiteral("Fichier incomplet (") + Uweb::OctetsRecus(corps.size(), MajSize) + u')' + ou);
        return;
    }
    if (!Annonce.md5.isEmpty()
        && QString::fromLatin1(QCryptographicHash::hash(corps, QCryptographicHash::Md5).toHex()) != Annonce.md5) {
        echec(Label4, quoi, QStringLiteral("Le fichier reçu n'est pas celui annoncé par le serveur") + ou);
        return;
    }
    Label4->setText(QStringLiteral("ok"));
    Label6->setText(QStringLiteral("en cours"));
    // nomFichier drops the folders of the announced path, so the file lands directly in the data
    // folder.
    const QString chemin = Uextensions::appdata() + nomFichier(Annonce.chemin);
    int e = 0;
    if (!Uextensions::SauveFichier(chemin, corps, Uextensions::Prevenir::Non, &e)) {
        echec(Label6, QStringLiteral("L'enregistrement de la mise à jour a échoué :\n\r"),
              QStringLiteral("Impossible d'enregistrer la mise à jour dans ") + chemin + QStringLiteral(" : ") + Uextensions::RaisonEchec(e)
                  + QLatin1Char('.'));
        return;
    }
    // Set after the save has succeeded, so it does not name a file that could not be written.
    Enregistre = chemin;
    Label6->setText(QStringLiteral("ok"));
    PB->setValue(110);
    debug(QStringLiteral("MAJ : enregistrée dans ") + chemin);
    // The program never starts what it downloaded: the player installs it knowingly.
    Uboites::Message(QStringLiteral("La nouvelle version ") + Annonce.version
                         + QStringLiteral(" a été téléchargée et enregistrée sous :\n\r") + chemin
                         + QStringLiteral("\n\rPour l'installer, quittez le jeu puis lancez ce fichier depuis son "
                                          "dossier, qui va s'ouvrir.\n\rEn cas de doute, téléchargez la mise à jour "
                                          "depuis notre site web ")
                         + Ureseau::https,
                     QStringLiteral("Fin du téléchargement"), Uboites::Genre::Information, this);
    if (OuvreDossier)
        OuvreDossier(QFileInfo(chemin).absolutePath());
    // Closing hides the window, and hideEvent then clears MajEnCours.
    close();
}

// Mirror of showEvent: a hide made by the program ends the update period that FormShow opened.
void Tmaj::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    // Minimised with the program, it is still up.
    if (e->spontaneous())
        return;
    Uinternet::MajEnCours = false;
}

// Serves the button under both its captions, "Annuler" during the work and "Fermer" after a
// failure, and also a declined download.
void Tmaj::arreterClick()
{
    client().abandonne();
    MajState = 0;
    close();
}

void Installe()
{
    Uressources::Maj.cree = [](QWidget *owner) -> QWidget * { return new Tmaj(owner); };
    OuvreDossier = [](const QString &dossier) { QDesktopServices::openUrl(QUrl::fromLocalFile(dossier)); };
}

// The window and the OuvreDossier hook are left as they are.
void reset()
{
    client().abandonne();
    MajState = 0;
    MajSize = 0;
    Annonce = TAnnonce{};
    Enregistre.clear();
    SilenceMax = 30000;
}

} // namespace Umaj
