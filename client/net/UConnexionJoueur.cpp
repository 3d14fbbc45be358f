// The host's accept windows, the player-disconnected window and the password window.

#include "net/UConnexionJoueur.h"

#include "base/Uplacement.h"
#include "base/UsansCadre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "base/UinternetAmis.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauJeu.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>
#include <vector>

namespace UConnexionJoueur {

namespace {

// A request is answered by the window's OK alone: minimised out of sight or closed unanswered, it
// would leave the player waiting for nothing. So the window manager's close leaves it up.
class TConnexionJoueur : public UsansCadre::TSansCadre {
public:
    explicit TConnexionJoueur(int tag) : TSansCadre(QStringLiteral("Nouveau joueur connecté")), Tag(tag)
    {
        QVBoxLayout *v = Corps;
        Label1 = new QLabel;
        v->addWidget(Label1);
        Binfos = new QPushButton(QStringLiteral("Infos du joueur"));
        v->addWidget(Binfos);
        continuer = new QRadioButton(QStringLiteral("Accepter le joueur mais finir la donne"));
        stop = new QRadioButton(QStringLiteral("Accepter le joueur et lancer une nouvelle donne"));
        ignore = new QRadioButton(QStringLiteral("Ignorer ce joueur (ne plus recevoir ses demandes)"));
        refus = new QRadioButton(QStringLiteral("Refuser ce joueur"));
        for (QRadioButton *b : {continuer, stop, ignore, refus})
            v->addWidget(b);
        v->addWidget(new QLabel(QStringLiteral("Motif du refus :")));
        Erefus = new QComboBox;
        Erefus->setEditable(true);
        Erefus->addItems({QString(), QStringLiteral("Désolé, c'est réservé"), QStringLiteral("Désolé, c'est la der"),
                          QStringLiteral("Désolé, c'est un duel")});
        v->addWidget(Erefus);
        Bok = new QPushButton(QStringLiteral("&O K"));
        v->addWidget(Bok);
        QObject::connect(Binfos, &QPushButton::clicked, this, [this] { Ureseau::DonneInformations(pseudo); });
        QObject::connect(Bok, &QPushButton::clicked, this, [this] {
            const int choix = continuer->isChecked() ? 0 : stop->isChecked() ? 1 : ignore->isChecked() ? 2 : 3;
            Choisit(Tag, choix, Erefus->currentText());
        });
    }
    void changeEvent(QEvent *e) override
    {
        TSansCadre::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow())
            Uchat::RendLeFocus(RetourAuChat, first);
    }
    void FormShow()
    {
        Label1->setText(pseudo + QStringLiteral(" s'est connecté"));
        continuer->setChecked(true);
        // Several requests cascade from the centre of the main window; the first does not move.
        Uplacement::FixeRegle(this, Uplacement::Regle::Proprietaire, Tag > 1 ? QPoint(10 * Tag, 10 * Tag) : QPoint());
    }
    int Tag = 0;
    bool RetourAuChat = false;       // the table chat was the active window as the request came
    std::int64_t first = -1000000;   // when the focus last went back to the chat
    QLabel *Label1 = nullptr;
    QPushButton *Binfos = nullptr, *Bok = nullptr;
    QRadioButton *continuer = nullptr, *stop = nullptr, *ignore = nullptr, *refus = nullptr;
    QComboBox *Erefus = nullptr;
    Ureseau::TDemandeEntree demande;
    QString pseudo;
    std::uint8_t nb = Ureseau::AucunSlot;
};

Arr<QPointer<TConnexionJoueur>, 1, 10> fenetres;

void repond(std::uint8_t nb, std::uint8_t code, const QString &motif = QString())
{
    Ureseau::RepondEntree(nb, code, motif);
}

int placeLibre()
{
    const Ureseau::table &t = Ureseau::MaTable;
    for (int p = 1; p <= t.nombre - 1 && p <= 4; ++p)
        if (!t.connected[p])
            return p;
    return 0;
}

} // namespace

bool OuvreFenetre(const Ureseau::TDemandeEntree &d, std::uint8_t nb)
{
    int w = 0;
    for (int k = 1; k <= 10 && !w; ++k) {
        TConnexionJoueur *f = fenetres[k];
        if (!f || !f->isVisible() || f->pseudo == d.pseudo)
            w = k;
    }
    if (!w)
        return false;
    if (!fenetres[w])
        fenetres[w] = new TConnexionJoueur(w);
    TConnexionJoueur &f = *fenetres[w];
    f.demande = d;
    f.pseudo = d.pseudo;
    f.nb = nb;
    f.RetourAuChat = Uchat::Actif();
    f.FormShow();
    f.show();
    return true;
}

void FermePourSlot(std::uint8_t nb)
{
    for (int k = 1; k <= 10; ++k)
        if (fenetres[k] && fenetres[k]->isVisible() && fenetres[k]->nb == nb)
            fenetres[k]->hide();
}

void Choisit(int w, int choix, const QString &motif)
{
    if (w < 1 || w > 10 || !fenetres[w])
        return;
    TConnexionJoueur &f = *fenetres[w];
    f.hide();
    Ureseau::Fenetres.ActiveMain(true);
    const std::uint8_t nb = f.nb;
    if (choix == 3) {
        repond(nb, Ureseau::CodeEntree::Refuse, motif);
        return;
    }
    if (choix == 2) {
        Uinternet::AjouterIgnore(f.pseudo);
        repond(nb, Ureseau::CodeEntree::Refuse, QStringLiteral("Vous avez été ajouté à la liste \"ignore\""));
        return;
    }
    const int p = placeLibre();
    if (!p) {
        repond(nb, Ureseau::CodeEntree::Pleine);
        return;
    }
    if (!Ureseau::AdmetJoueur(f.demande, nb, p))
        return;
    Ureseau::Fenetres.BeepSysteme();
    if (choix == 1) {
        Ureseau::Envoie(Ureseau::AucunSlot, Ureseau::LigneNouvellePartie());
        UDeconnexionJoueur::Ferme();
        if (Ureseau::JeuInternet && Ureseau::IsServ)
            Ureseau::SurveilleDeco(4);
        Uextensions::nouvellePartie();
    }
    // A table now full turns away the players still waiting.
    if (!placeLibre())
        for (int k = 1; k <= 10; ++k)
            if (k != w && fenetres[k] && fenetres[k]->isVisible()) {
                fenetres[k]->hide();
                repond(fenetres[k]->nb, Ureseau::CodeEntree::Pleine);
            }
}

bool AttendPourSlot(std::uint8_t nb)
{
    for (int k = 1; k <= 10; ++k)
        if (fenetres[k] && fenetres[k]->isVisible() && fenetres[k]->nb == nb)
            return true;
    return false;
}

int NbVisibles()
{
    int n = 0;
    for (int k = 1; k <= 10; ++k)
        n += fenetres[k] && fenetres[k]->isVisible();
    return n;
}

bool Visible(int w)
{
    return w >= 1 && w <= 10 && fenetres[w] && fenetres[w]->isVisible();
}

QString Pseudo(int w)
{
    return w >= 1 && w <= 10 && fenetres[w] ? fenetres[w]->pseudo : QString();
}

void reset()
{
    for (int k = 1; k <= 10; ++k) {
        delete fenetres[k].data();
        fenetres[k] = nullptr;
    }
}

} // namespace UConnexionJoueur

// ---- The player-disconnected window --------------------------------------------------------------

namespace UDeconnexionJoueur {

namespace {

std::int64_t first = -1000000;   // when the focus last went back to the chat

// The table waits for the host's answer, the main window greyed: however the window manager
// closes the window, the table goes on as with the window's default answer, the computer taking
// the seat; a frame's minimise would hide the question and leave the table stopped.
class TDeconnexionJoueur : public UsansCadre::TSansCadre {
public:
    TDeconnexionJoueur() : TSansCadre(QStringLiteral("Un joueur s'est déconnecté !"))
    {
        QVBoxLayout *v = Corps;
        Label1 = new QLabel;
        v->addWidget(Label1);
        ia = new QRadioButton(QStringLiteral("Continuer la partie avec l'IA"));
        stop = new QRadioButton(QStringLiteral("Arrêter la partie"));
        v->addWidget(ia);
        v->addWidget(stop);
        ok = new QPushButton(QStringLiteral("&O K"));
        ok->setDefault(true);
        v->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { Choisit(ia->isChecked()); });
    }
    void changeEvent(QEvent *e) override
    {
        TSansCadre::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow())
            Uchat::RendLeFocus(Ufinpartie::RetourAuChat, first);
    }
    // A plain window has no default button of its own: Enter answers with the choice ticked.
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat())
            ok->click();
        else
            TSansCadre::keyPressEvent(e);
    }
    void FermeeParLeBureau() override { Choisit(true); }
    QLabel *Label1 = nullptr;
    QRadioButton *ia = nullptr, *stop = nullptr;
    QPushButton *ok = nullptr;
    std::uint8_t JoueurDeconnecte = 0;
    // The seats left while the window waited, the last one JoueurDeconnecte: the answer is theirs
    // all, or a seat left first would wait for its gone player for good. Each with the name of the
    // person who left it: the seat takes its computer's name at once.
    std::vector<std::pair<std::uint8_t, QString>> Partis;
};

QPointer<TDeconnexionJoueur> fenetre;

} // namespace

void Montre(std::uint8_t seat)
{
    if (!fenetre)
        fenetre = new TDeconnexionJoueur;
    if (!fenetre->isVisible())
        fenetre->Partis.clear();
    std::erase_if(fenetre->Partis, [seat](const auto &p) { return p.first == seat; });
    fenetre->Partis.emplace_back(seat, seat >= 1 && seat <= 5 ? Uia::jou[seat].pseudo : QString());
    fenetre->JoueurDeconnecte = seat;
    QStringList lignes;
    for (const auto &p : fenetre->Partis)
        lignes << p.second + QStringLiteral(" s'est déconnecté");
    fenetre->Label1->setText(lignes.join(QLatin1Char('\n')));
    fenetre->ia->setChecked(true);
    // The table waits for the answer: the window takes the keyboard, on its OK.
    fenetre->ok->setFocus();
    Uplacement::MontreDevant(fenetre);
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

std::uint8_t JoueurDeconnecte()
{
    return fenetre ? fenetre->JoueurDeconnecte : 0;
}

void Choisit(bool ia)
{
    if (!fenetre)
        return;
    const auto partis = std::exchange(fenetre->Partis, {});
    if (ia) {
        for (const auto &p : partis)
            Uia::RepriseIA(p.first, false);
    } else {
        Ureseau::Envoie(Ureseau::AucunSlot, Ureseau::LigneNouvellePartie());
        Uextensions::nouvellePartie();
    }
    Ureseau::Fenetres.ActiveMain(true);
    fenetre->hide();
}

void Ferme()
{
    if (!fenetre)
        return;
    fenetre->Partis.clear();
    fenetre->hide();
}

} // namespace UDeconnexionJoueur

// ---- The people gone, at a guest ------------------------------------------------------------------

namespace UDepartJoueur {

namespace {

class TDepartJoueur : public QWidget {
public:
    TDepartJoueur() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(QStringLiteral("Erreur table"));
        setObjectName(QStringLiteral("departJoueur"));
        auto *v = new QVBoxLayout(this);
        texte = new QLabel;
        v->addWidget(texte);
        ok = new QPushButton(QStringLiteral("OK"));
        ok->setDefault(true);
        ok->setAutoDefault(true);
        v->addWidget(ok, 0, Qt::AlignHCenter);
        QObject::connect(ok, &QPushButton::clicked, this, [] { Ferme(); });
    }
    void affiche()
    {
        QStringList l;
        for (const auto &p : partis)
            l << p.second;
        texte->setText(l.join(QLatin1Char('\n')));
        adjustSize();
    }
    QLabel *texte = nullptr;
    QPushButton *ok = nullptr;
    // Each person gone, with what the table said of it last.
    std::vector<std::pair<QString, QString>> partis;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
            Ferme();
        else
            QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        partis.clear();
        QWidget::closeEvent(e);
    }
};

QPointer<TDepartJoueur> fenetre;

} // namespace

void Montre(const QString &pseudo, const QString &texte)
{
    if (!fenetre)
        fenetre = new TDepartJoueur;
    if (!fenetre->isVisible())
        fenetre->partis.clear();
    std::erase_if(fenetre->partis, [&pseudo](const auto &p) { return p.first == pseudo; });
    fenetre->partis.emplace_back(pseudo, texte);
    fenetre->affiche();
    Uplacement::MontreDevant(fenetre);
}

void Revenus()
{
    if (!Visible())
        return;
    const Ureseau::table &t = Ureseau::MaTable;
    std::erase_if(fenetre->partis, [&t](const auto &p) {
        for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
            if (t.connected[k] && t.NomJou[k] == p.first)
                return true;
        return false;
    });
    if (fenetre->partis.empty())
        Ferme();
    else
        fenetre->affiche();
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

QStringList Lignes()
{
    QStringList l;
    if (Visible())
        for (const auto &p : fenetre->partis)
            l << p.second;
    return l;
}

void Ferme()
{
    if (!fenetre)
        return;
    fenetre->partis.clear();
    fenetre->hide();
}

void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace UDepartJoueur

// ---- The password window ------------------------------------------------------------------------

namespace Uentreeprotegee {

namespace {

class Tentreeprotegee : public QWidget {
public:
    Tentreeprotegee() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(QStringLiteral("Mot de passe exigé !"));
        // The join waits for its answer.
        Uplacement::FixeAttente(this, true);
        auto *v = new QVBoxLayout(this);
        auto *titre = new QLabel(QStringLiteral("Cette table est protégée par un mot de passe !"));
        QFont f = titre->font();
        f.setBold(true);
        titre->setFont(f);
        v->addWidget(titre);
        v->addWidget(new QLabel(QStringLiteral("Vous ne pouvez entrer que si vous le connaissez.")));
        v->addWidget(new QLabel(QStringLiteral("Mot de passe : ")));
        pwd = new QLineEdit;
        pwd->setEchoMode(QLineEdit::Password);
        v->addWidget(pwd);
        Bok = new QPushButton(QStringLiteral("O K"));
        Bok->setDefault(true);
        auto *annul = new QPushButton(QStringLiteral("Annuler"));
        // Enter on a button that has the keyboard clicks that button, as in a dialog.
        Bok->setAutoDefault(true);
        annul->setAutoDefault(true);
        v->addWidget(Bok);
        v->addWidget(annul);
        QObject::connect(Bok, &QPushButton::clicked, this, [this] { Valide(pwd->text()); });
        QObject::connect(annul, &QPushButton::clicked, this, [] { Annule(); });
    }
    QLineEdit *pwd = nullptr;
    QPushButton *Bok = nullptr;

protected:
    // A plain window has no default button of its own: Enter sends, Escape cancels.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (Bok->isEnabled())
                Bok->click();
        } else if (e->key() == Qt::Key_Escape) {
            Annule();
        } else {
            QWidget::keyPressEvent(e);
        }
    }
    // Closed by its title bar or Alt+F4: the person gives up the join, as with "Annuler"; the
    // connection must not stay open on a table the person no longer waits for.
    void closeEvent(QCloseEvent *e) override
    {
        const bool attendait = isVisible();
        QWidget::closeEvent(e);
        if (attendait)
            Annule();
    }
};

QPointer<Tentreeprotegee> fenetre;

} // namespace

void Montre()
{
    if (!fenetre)
        fenetre = new Tentreeprotegee;
    fenetre->Bok->setEnabled(true);
    // In front and on the screen, though it went down with the program at the last try; never
    // hidden and shown again (the window manager would take it in anew, without its place on top).
    fenetre->show();
    if (fenetre->isMinimized())
        fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
    fenetre->raise();
    fenetre->activateWindow();
    // After a refused password the player types again at once, over the last try.
    fenetre->pwd->selectAll();
    fenetre->pwd->setFocus();
}

void Cache()
{
    if (fenetre)
        fenetre->hide();
}

void AttendLaReponse()
{
    if (fenetre)
        fenetre->Bok->setEnabled(false);
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

void Valide(const QString &motDePasse)
{
    if (motDePasse.isEmpty())
        return;
    Uinterface::StartMess(1, QStringLiteral("Vérification du mot de passe..."));
    if (fenetre)
        fenetre->Bok->setEnabled(false);
    const std::uint8_t nb = Ureseau::MaTable.ServSock;
    Ureseau::TDemandeEntree d;
    d.genre = std::uint8_t(nb >= 1 && nb <= Ureseau::NbSlots ? Ureseau::WhatToDo[nb] % 10 : 1);
    d.pseudo = Uextensions::MonPseudo;
    d.id = Ureseau::DeId(Ureseau::IdInstallation());
    d.version = Uextensions::ApplicationVersion();
    d.ip = Ureseau::MonIP;
    d.motDePasse = motDePasse;
    d.authentifie = Ureseau::DejaAuthentifie ? QStringLiteral("1") : QStringLiteral("0");
    d.protocole = Ureseau::VersionProtocole;
    d.sexe = Uextensions::moi.sexe;
    Ureseau::EcritSurSlot(nb, Ureseau::LigneDemandeEntree(d));
}

void Annule()
{
    Cache();
    Ureseau::Fenetres.BoutonsLobby(true);
    Ureseau::FermeSocket(Ureseau::MaTable.ServSock);
}

void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Uentreeprotegee
