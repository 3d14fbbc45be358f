/*
 * Drives the lobby's chat from the command line: LanceSalon turns the options into settings and a
 * shared state, opens the lobby, then starts a 50 ms timer. Each tick speaks, beeps or invites
 * once its conditions are met, accepts invitations when automatic, and refreshes a text report of
 * what the lobby shows. The tick uses the shared state without testing it, so that state has to
 * exist before the timer starts.
 */
#include "app/UmainSalon.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "base/UinternetCensure.h"
#include "game/Uoptions.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace Umain {

namespace {

struct TSalon {
    QString dit, beep, invite, rapport;
    bool automatique = false;
    int attend = 2;              // users present (the program counted) before it speaks
    bool ditFait = false, beepFait = false, inviteFait = false;
    // The last report handed to SauveFichier, kept so that an unchanged one is not written again.
    QByteArray dernier;
};
TSalon *s = nullptr;

// Empty when the key is absent or is the last argument; the next argument is taken as it stands,
// even if it is itself an option.
QString valeur(const QStringList &a, const QString &cle)
{
    const qsizetype i = a.indexOf(cle);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
}

// For options that may be repeated: "--chat-ami A --chat-ami B" gives A and B, in that order.
QStringList valeurs(const QStringList &a, const QString &cle)
{
    QStringList r;
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        if (a[i] == cle)
            r << a[i + 1];
    return r;
}

bool present(const QString &nom) { return Uinternet::IndexJoueur(Uextensions::EnAnsi(nom)) >= 0; }

// The whole report is rebuilt at each call, so the file shows the present state rather than a log
// of changes.
void ecritRapport()
{
    QByteArray r;
    for (const Uinternet::TRangJoueur &j : Uinternet::Corresp_joueurs)
        r += "rang " + QByteArray::number(j.genre) + ' ' + j.nom.toUtf8() + '\n';
    Uinternet::TInternet *l = Uinternet::Internet();
    for (QTextBlock b = l->Salon->chat->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            continue;
        QTextCursor c(b);
        // At the block's end the cursor gives the format of the last character, so a line in
        // several colours is reported with its final one.
        c.movePosition(QTextCursor::EndOfBlock);
        r += "ligne " + c.charFormat().foreground().color().name().toUtf8() + ' ' + b.text().toUtf8() + '\n';
    }
    for (const Uboites::Boite &b : Uboites::historique())
        r += "boite " + b.titre.toUtf8() + " | " + b.texte.toUtf8() + '\n';
    if (r != s->dernier) {
        s->dernier = r;
        Uextensions::SauveFichier(s->rapport, r, Uextensions::Prevenir::Non);
    }
}

void tic()
{
    Uinternet::TInternet *l = Uinternet::Internet();
    if (Uinternet::ChatConnecte() && Uinternet::nbjoueurs >= s->attend) {
        if (!s->ditFait && !s->dit.isEmpty()) {
            // Each flag is raised as its action is tried, so it is done once, with no retry if it
            // fails.
            s->ditFait = true;
            l->Salon->MessageEdit->setText(s->dit);
            l->Salon->SendButtonClic();
        }
        if (!s->beepFait && !s->beep.isEmpty() && present(s->beep)) {
            s->beepFait = true;
            Uinternet::Beeper(s->beep);
        }
        // An absent player, or one who cannot be invited yet, leaves the flag down and is looked
        // for again at the next tick.
        if (!s->inviteFait && !s->invite.isEmpty() && present(s->invite) && Uinternet::PeutInviter(s->invite)) {
            s->inviteFait = true;
            Uinternet::Inviter(s->invite);
        }
    }
    if (s->automatique)
        for (int i = 1; i <= Uinternet::MaxInvitations; ++i)
            if (Uinternet::TInvitation *f = Uinternet::Invitation(i); f && f->isVisible())
                f->Brejoindre->click();
    if (!s->rapport.isEmpty())
        ecritRapport();
}

} // namespace

// False, with nothing changed, when --chat has no value.
bool LanceSalon(const QStringList &a)
{
    const QString salon = valeur(a, QStringLiteral("--chat"));
    if (salon.isEmpty())
        return false;
    delete s;
    s = new TSalon;
    qputenv("VELMORIN_IRC", salon.toLocal8Bit());
    const QString pseudo = valeur(a, QStringLiteral("--pseudo"));
    if (!pseudo.isEmpty())
        Uextensions::MonPseudo = pseudo.left(TnomMax);
    for (const QString &n : valeurs(a, QStringLiteral("--chat-ami")))
        Uinternet::AjouterAmi(n);
    for (const QString &n : valeurs(a, QStringLiteral("--chat-ignore")))
        Uinternet::AjouterIgnore(n);
    const QString mot = valeur(a, QStringLiteral("--chat-censure"));
    if (!mot.isEmpty()) {
        Uextensions::CensureGlobal = true;
        Uinternet::ChargeCensure(Uextensions::EnAnsi(mot) + '\n');
    }
    const QString couleur = valeur(a, QStringLiteral("--chat-couleur"));
    // Kept within 0 to 6: "9" gives 6, and text that is not a number gives 0.
    if (!couleur.isEmpty())
        Uoptions::MaCouleurIRC = std::uint8_t(std::clamp(couleur.toInt(), 0, 6));
    s->dit = valeur(a, QStringLiteral("--chat-dit"));
    s->beep = valeur(a, QStringLiteral("--chat-beep"));
    s->invite = valeur(a, QStringLiteral("--chat-invite"));
    s->rapport = valeur(a, QStringLiteral("--chat-rapport"));
    s->automatique = a.contains(QStringLiteral("--auto"));
    // A missing option reads as 0 and becomes 2, so the program never speaks to itself alone.
    s->attend = std::max(2, valeur(a, QStringLiteral("--chat-attend")).toInt());
    const QString ip = valeur(a, QStringLiteral("--chat-ip"));
    if (!ip.isEmpty())
        Ureseau::MaTable.ip = ip;
    Uoptions::ConnexChatAuto = true;
    Uoptions::CachMessGlobal = false;
    // The lobby stays open beside a hosted table, as when a host keeps it to invite players.
    Uoptions::PasFermerInternet = false;
    // Taken before the lobby is shown and put back afterwards if the table's window is up, so that
    // opening the lobby leaves a table's network state as it was.
    const Ureseau::TEtatReseau etat = Ureseau::EtatReseau;
    Uinternet::VientDeSeConnecter = true;
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    if (Uvotretable::Visible())
        Ureseau::EtatReseau = etat;
    // No server list: the lobby runs on its chat alone.
    l->Brafraichir->setEnabled(false);
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, qApp, tic);
    t->start(50);
    return true;
}

} // namespace Umain
