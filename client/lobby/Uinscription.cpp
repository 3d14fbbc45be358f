/*
 * Shows the form with which a player creates or changes a web account, checks it, stores it and
 * sends it to the server. One window, made on first use, is refilled from the stored information
 * at a new showing. Saving follows a fixed order: the fields are checked, copied into the shared
 * player information and saved through a hook, and the request is then built from that stored
 * copy. The reply's first byte decides what the player is told and whether the window closes. The
 * window and the web client are kept until the reset.
 */
#include "lobby/Uinscription.h"

#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Uconnexion.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetWeb.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSession.h"
#include "net/Uvotretable.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace Uinscription {

// May be empty, so it is tested before the call. BenregistreClick runs it once the new values are
// stored; reset() clears it, and it must then be set again.
std::function<void()> SauvePreferences;

namespace {

// A QPointer turns null by itself when the window is deleted, so a late reply can test it and
// Inscription() knows when to build a new one.
QPointer<Tinscription> g_fenetre;
// Made at the first submission and reused by the next ones, so a new submission or a cancel can
// give up the request before it.
std::unique_ptr<Uweb::Client> g_client;
// The request under way was sent with the box for keeping the preferences on the server ticked.
bool g_preferencesAEnvoyer = false;

// The text becomes code page bytes first, because the escaping works on bytes and not on Unicode
// characters.
QByteArray echappe(const QString &s) { return Uextensions::chgS(Uextensions::EnAnsi(s)); }

// A typed character the sign-up's fields do not take: the system code page's codes 127 to 223,
// the characters the server's addresses or its lists use, and the bytes 254 and 255.
bool refuse(const QString &texte)
{
    // Keys that give no text, such as the arrows, and control characters such as Backspace are let
    // through, or the fields could not be edited.
    if (texte.size() != 1 || !texte[0].isPrint())
        return false;
    // The cast to an unsigned byte matters: where char is signed, codes above 127 would be
    // negative and miss the range test. In Windows-1252, "é" (233) is accepted and "À" (192) is
    // refused.
    const auto c = std::uint8_t(Uextensions::EnAnsi(texte).at(0));
    return (c >= 127 && c <= 223) || c == 254 || c == 255 || QByteArray("&+?\\`|").contains(char(c));
}

// The limit counts characters, before any conversion to bytes or escaping.
QString coupe(const QLineEdit *e) { return e->text().left(TinfosMax); }

// Blank or non-numeric text gives 0, which showEvent takes as "not given". " 12 " gives 12.
int nombre(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Gives input back to the window the player returns to: the login window when it is on screen,
// otherwise the main window.
void activeLogin()
{
    if (Uconnexion::Connexion()->isVisible())
        Uconnexion::Connexion()->setEnabled(true);
    else
        Ureseau::Fenetres.ActiveMain(true);
}

} // namespace

// Builds both tabs and the two buttons but loads no player data; showEvent does that. The widgets
// have Qt parents, which delete them with the window.
Tinscription::Tinscription(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("inscription"));
    setWindowTitle(QStringLiteral("Création ou modification de votre compte Internet"));
    Uplacement::ReduitLeProgramme(this);
    auto *v = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    v->addWidget(pages);
    // A max of 0 leaves Qt's own length limit in place; cache hides what is typed, for the two
    // password fields.
    auto edit = [](QWidget *p, int max = 0, bool cache = false) {
        auto *e = new QLineEdit(p);
        if (max)
            e->setMaxLength(max);
        if (cache)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };

    auto *creation = new QWidget;
    auto *c = new QVBoxLayout(creation);
    auto *titre = new QLabel(QStringLiteral("Il est autorisé la création de 5 pseudos au maximum, par machine"), creation);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    c->addWidget(titre);
    auto *f1 = new QFormLayout;
    f1->addRow(QStringLiteral("Pseudo : "), Lpseudo = edit(creation, 25));
    f1->addRow(QStringLiteral("Mot de passe : "), Lpass = edit(creation, 0, true));
    f1->addRow(QStringLiteral("Confirmation : "), Lpass2 = edit(creation, 0, true));
    f1->addRow(QStringLiteral("Nom : "), Lnom = edit(creation));
    f1->addRow(QStringLiteral("Prénom : "), Lprenom = edit(creation));
    f1->addRow(QStringLiteral("E-mail : "), Lmail = edit(creation));
    c->addLayout(f1);
    c->addWidget(new QLabel(QStringLiteral("Votre adresse email ne sera en aucun cas publiée sur notre site, ou à "
                                           "d'autres sociétés\nIl pourra vous servir à récupérer votre mot de passe si "
                                           "jamais vous l'égarez :-)"),
                            creation));
    publication = new QCheckBox(QStringLiteral("Je ne veux pas que ces informations soient publiées dans l'album des "
                                               "joueurs du site web"),
                                creation);
    amignorac = new QCheckBox(QStringLiteral("Conserver mes préférences sur le serveur de Velmorin (expérimental)"),
                              creation);
    liste = new QCheckBox(QStringLiteral("Inscrire mon mail sur la liste de diffusion de Velmorin"), creation);
    liste->setChecked(true);
    for (QCheckBox *b : {publication, amignorac, liste})
        c->addWidget(b);
    // The signal is clicked, not toggled: setChecked in showEvent or in amignoracClick does not
    // emit it, so the consent question comes only from the player's own click.
    connect(amignorac, &QCheckBox::clicked, this, &Tinscription::amignoracClick);
    pages->addTab(creation, QStringLiteral("Création d'un pseudo"));

    auto *plus = new QWidget;
    auto *f2 = new QFormLayout(plus);
    f2->addRow(QStringLiteral("Profession : "), Lprofession = edit(plus));
    f2->addRow(QStringLiteral("Ville : "), Lville = edit(plus));
    f2->addRow(QStringLiteral("Département : "), Ldep = edit(plus, 3));
    f2->addRow(QStringLiteral("Pays : "), Lpays = edit(plus));
    auto *sexe = new QHBoxLayout;
    Lf = new QRadioButton(QStringLiteral("F"), plus);
    Lm = new QRadioButton(QStringLiteral("M"), plus);
    sexe->addWidget(Lf);
    sexe->addWidget(Lm);
    sexe->addStretch();
    f2->addRow(QStringLiteral("Sexe : "), sexe);
    f2->addRow(QStringLiteral("Skype :"), Licq = edit(plus));
    f2->addRow(QStringLiteral("Classement  FFT : "), Llicence = edit(plus));
    auto *date = new QHBoxLayout;
    date->addWidget(Ljour = edit(plus, 2));
    date->addWidget(new QLabel(QStringLiteral("/"), plus));
    date->addWidget(Lmois = edit(plus, 2));
    date->addWidget(new QLabel(QStringLiteral("/"), plus));
    date->addWidget(Lannee = edit(plus, 2));
    f2->addRow(QStringLiteral("Date de naissance : "), date);
    f2->addRow(QStringLiteral("Site web : "), Lsite = edit(plus));
    commentaire = new QPlainTextEdit(plus);
    f2->addRow(QStringLiteral("Commentaire : "), commentaire);
    Label19 = new QLabel(QStringLiteral("Si vous avez une photo, vous pouvez l'ajouter à votre pseudo (déjà créé) en "
                                        "allant sur cette <a href=\"#\">page web</a>"),
                         plus);
    Label19->setWordWrap(true);
    f2->addRow(Label19);
    // The label's "#" opens nothing by itself. QLabel emits linkActivated because opening external
    // links is off by default, and the address is put together at the click.
    connect(Label19, &QLabel::linkActivated, this, [] {
        Ureseau::OuvreBrowser(Ureseau::https + QStringLiteral("site/photo.") + Ureseau::extensions);
    });
    pages->addTab(plus, QStringLiteral("Informations supplémentaires"));

    auto *b = new QHBoxLayout;
    b->addStretch();
    Benregistre = new QPushButton(QStringLiteral("&Sauver et fermer"), this);
    Benregistre->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("&Annuler"), this);
    b->addWidget(Benregistre);
    b->addWidget(Bannul);
    v->addLayout(b);
    // Lannee is not in this list: it ends the date, so it has no next field to hand on to, and its
    // keys are not filtered.
    for (QWidget *w : std::initializer_list<QWidget *>{Lprenom, Lnom, Lmail, Lpass2, Lpass, Lpseudo, Lprofession, Lville,
                                                      Lpays, Licq, Lsite, Ldep, commentaire, Llicence, Ljour, Lmois})
        w->installEventFilter(this);
    connect(Benregistre, &QPushButton::clicked, this, &Tinscription::BenregistreClick);
    connect(Bannul, &QPushButton::clicked, this, &Tinscription::BannulClick);
    connect(commentaire, &QPlainTextEdit::textChanged, this, [this] {
        if (commentaire->toPlainText().size() > 255) {
            // setPlainText would emit textChanged again and run this handler inside itself; the
            // blocker prevents that until the end of the block.
            const QSignalBlocker bloque(commentaire);
            commentaire->setPlainText(commentaire->toPlainText().left(255));
        }
    });
}

// Returning true swallows the event, which is how a refused character is kept out of its field.
// Everything else goes on to QDialog.
bool Tinscription::eventFilter(QObject *o, QEvent *e)
{
    // The preferences' default pseudo is no one's: entering the field empties it.
    if (o == Lpseudo && e->type() == QEvent::FocusIn && Lpseudo->text() == QLatin1String("Votre_Pseudo"))
        Lpseudo->clear();
    if (e->type() == QEvent::KeyPress) {
        // With "1" in the day field, typing "2" moves the focus to the month, yet the event is
        // still delivered to the day, which ends as "12". The next key goes to the month.
        const auto *k = static_cast<QKeyEvent *>(e);
        // A full day or month field hands on to the next field; the key is still its own.
        if ((o == Ljour || o == Lmois) && k->key() != Qt::Key_Backspace && k->text().size() == 1 && k->text()[0].isPrint()
            && !static_cast<QLineEdit *>(o)->text().isEmpty())
            (o == Ljour ? Lmois : Lannee)->setFocus();
        else if (o != Ljour && o != Lmois && refuse(k->text()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Unticking asks nothing. On a "no" the box is cleared by code, which emits no clicked signal, so
// the question is not asked twice.
void Tinscription::amignoracClick(bool coche)
{
    if (coche
        && !Uboites::OuiNon(QStringLiteral("J'accepte que ces données soient utilisées à des fins statistiques ou pour "
                                           "m'aider."),
                            QStringLiteral("données personnelles"), this))
        amignorac->setChecked(false);
}

// Pages count from 1 for the caller: 1 is the account tab (index 0), 2 the additional information
// (index 1).
void Tinscription::setPage(int page) { pages->setCurrentIndex(page - 1); }

// Copies the stored values into the form, replacing text typed earlier and not saved.
void Tinscription::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    // The pseudo is the one the table knows: it stays while the player is in online play.
    Lpseudo->setEnabled(!Uextensions::JeuEnReseau() && !Uinternet::LobbyVisible()
                        && !Uvotretable::Visible());
    const Tinfos &m = Uextensions::moi;
    Lpseudo->setText(Uextensions::MonPseudo);
    Lpass->setText(Uoptions::password);
    Lpass2->setText(Uoptions::password);
    Lnom->setText(m.nom);
    Lprenom->setText(m.prenom);
    Lmail->setText(m.mail);
    Lprofession->setText(m.profession);
    Lville->setText(m.ville);
    Lpays->setText(m.pays);
    Licq->setText(m.icq);
    Llicence->setText(m.licence);
    Lsite->setText(m.site);
    // Zero stands for "not given" in the department and the date, so no "0" is written into these
    // fields.
    if (m.dep)
        Ldep->setText(QString::number(m.dep));
    if (m.jour)
        Ljour->setText(QString::number(m.jour));
    if (m.mois)
        Lmois->setText(QString::number(m.mois));
    if (m.annee)
        Lannee->setText(QString::number(m.annee));
    // The third stored value, 'N', selects neither button.
    if (m.sexe == 'M')
        Lm->setChecked(true);
    else if (m.sexe == 'F')
        Lf->setChecked(true);
    // The box says "do not publish" while the stored flag says "publish", hence the negation here
    // and again when saving.
    publication->setChecked(!m.publier);
    liste->setChecked(m.liste);
    amignorac->setChecked(Upreferencessurweb::amignoraccheck);
    // The comment is stored on one line with "/n" for its line breaks; modifBR puts them back, and
    // BenregistreClick does the opposite.
    commentaire->setPlainText(modifBR(m.commentaire));
    Benregistre->setEnabled(true);
}

// The checks come first and return early, so a refused form leaves the stored account untouched.
// Only after the last check are the values stored, saved and sent.
void Tinscription::BenregistreClick()
{
    QString p = Lpseudo->text();
    if (!p.isEmpty()) {
        // Non-breaking spaces become plain ones first, so that the trimming sees them. A
        // non-breaking space, "Jean", a space and "¶" (182) come out as "Jean". A pseudo made of
        // blanks alone ends empty and is caught by the check of required fields.
        p.replace(QChar(0xA0), u' ');
        auto blanc = [](QChar c) { return c == u' ' || c.unicode() == 182; };
        while (!p.isEmpty() && blanc(p.front()))
            p.remove(0, 1);
        while (!p.isEmpty() && blanc(p.back()))
            p.chop(1);
        Lpseudo->setText(p);
    }
    for (QLineEdit *e : {Lpseudo, Lpass, Lpass2, Lnom, Lprenom, Lmail})
        if (e->text().isEmpty()) {
            Uboites::Message(QStringLiteral("Un des champs obligatoires n'a pas été rempli"), QStringLiteral("Erreur !"),
                             Uboites::Genre::Erreur, this);
            return;
        }
    if (Lpass->text() != Lpass2->text()) {
        Uboites::Message(QStringLiteral("Votre mot de passe a mal été tapé"), QStringLiteral("Erreur !"),
                         Uboites::Genre::Erreur, this);
        Lpass->clear();
        Lpass2->clear();
        return;
    }
    // Unlike the pseudo, which is trimmed at its ends, the address loses its spaces and "¶"
    // everywhere.
    QString mail = Lmail->text();
    mail.remove(u' ');
    mail.remove(QChar(182));
    Lmail->setText(mail);
    const int at = int(mail.indexOf(u'@'));
    if (at < 0 || mail.indexOf(u'.', at) < 0) {
        Uboites::Message(QStringLiteral("Votre adresse email n'a pas le bon format, veuillez la vérifier."),
                         QStringLiteral("Erreur !"), Uboites::Genre::Erreur, this);
        return;
    }
    // Keeps a second click from sending the form again while the request runs. The reply, a
    // transport failure, a cancel and a new showing enable the button again.
    Benregistre->setEnabled(false);
    Ureseau::DejaAuthentifie = false;
    // The field takes at most 25 characters, so the cut at 30 does not shorten what the form
    // holds.
    Uextensions::MonPseudo = Lpseudo->text().left(30);
    Uoptions::password = Lpass->text();
    Tinfos &m = Uextensions::moi;
    m.nom = coupe(Lnom);
    m.prenom = coupe(Lprenom);
    m.mail = coupe(Lmail);
    m.profession = coupe(Lprofession);
    m.ville = coupe(Lville);
    m.pays = coupe(Lpays);
    bool entier = false;
    Licq->text().trimmed().toLongLong(&entier);
    if (!entier)
        Licq->clear();
    m.icq = coupe(Licq);
    m.licence = coupe(Llicence);
    m.site = coupe(Lsite);
    m.dep = nombre(Ldep);
    m.jour = std::uint8_t(nombre(Ljour));
    m.mois = std::uint8_t(nombre(Lmois));
    m.annee = std::uint8_t(nombre(Lannee));
    m.sexe = Lf->isChecked() ? 'F' : Lm->isChecked() ? 'M' : 'N';
    m.publier = !publication->isChecked();
    m.liste = liste->isChecked();
    // The cut to 255 comes before the line breaks are coded, so the stored text can be longer: 255
    // characters with ten breaks become 265.
    m.commentaire = commentaire->toPlainText().left(255).replace(QStringLiteral("\r\n"), QStringLiteral("/n"))
                        .replace(u'\n', QStringLiteral("/n"));
    // The box is the player's word on keeping the preferences on the server, saved with them.
    Upreferencessurweb::amignoraccheck = amignorac->isChecked();
    // Remembered for this request, because the box can still be changed before the reply that
    // needs the answer arrives.
    g_preferencesAEnvoyer = amignorac->isChecked();
    // The save comes before the request, so the information is kept even when the server refuses
    // it or cannot be reached.
    if (SauvePreferences)
        SauvePreferences();
    // Must follow the assignments above: the pseudo, password and information are read from the
    // stored values, not from the fields.
    const Uweb::Requete r = RequeteInscription(m.publier, m.liste);
    if (!g_client)
        g_client = std::make_unique<Uweb::Client>(QStringLiteral("SslHinscription"), Uweb::Reference);
    g_client->setReseau(Uinternet::ReseauLobby());
    // A request still under way is given up before the new one starts.
    g_client->abandonne();
    Uinterface::StartMess(1, QStringLiteral("Inscription en cours -- Veuillez patientez"));
    g_client->get(r.url(), [](const Uweb::Reponse &rep) {
        if (rep.ok) {
            Reponse(rep.corps);
            return;
        }
        // A transport failure is told and the form is usable again.
        Uinterface::StopMess(1);
        // The window may have been deleted while the request ran, so the pointer is tested here.
        if (g_fenetre)
            g_fenetre->Benregistre->setEnabled(true);
        Uboites::Message(QStringLiteral("Connexion impossible.\n\r") + rep.phrase(), QStringLiteral("Erreur !"));
    });
}

// Also works while a request runs: it gives the request up, ends the waiting message and frees the
// button. Values already stored by BenregistreClick stay stored.
void Tinscription::BannulClick()
{
    if (g_client)
        g_client->abandonne();
    Benregistre->setEnabled(true);
    Uinterface::StopMess(1);
    activeLogin();
    hide();
}

// Qt calls this for Escape and for the window's close box. Without it the window would hide with
// its request still running and the window behind it not enabled again.
void Tinscription::reject() { BannulClick(); }

QString modifBR(const QString &s)
{
    // "a/nb" and "a\nb" (backslash, n) both give "a", CR LF, "b". The work is done on a copy,
    // since the argument is constant.
    QString t = s;
    return t.replace(QStringLiteral("/n"), QStringLiteral("\r\n")).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

Uweb::Requete RequeteInscription(bool publier, bool listeDiffusion)
{
    const Tinfos &m = Uextensions::moi;
    Uweb::Requete r(Uweb::ScriptJeu("inscription"));
    // The two flags have opposite senses on the wire: "publi" is "0" when the information may be
    // published, whereas "liste" is "1" when the address joins the list.
    r.ajoute("pseudo", echappe(Uextensions::MonPseudo))
        .ajoute("hashpass", Uextensions::hashpass(Uoptions::password))
        .ajoute("email", echappe(m.mail))
        .ajoute("nom", echappe(m.nom))
        .ajoute("prenom", echappe(m.prenom))
        .ajoute("ver", echappe(Uextensions::ApplicationVersion()))
        .ajoute("publi", QByteArray(publier ? "0" : "1"))
        .ajoute("ch", Uconnexion::DigestProgramme());
    // Profession, town, country and icq are left out when empty; the department, site, licence and
    // comment are sent even when zero or empty.
    if (!m.profession.isEmpty())
        r.ajoute("profession", echappe(m.profession));
    if (!m.ville.isEmpty())
        r.ajoute("ville", echappe(m.ville));
    r.ajoute("dep", m.dep);
    if (!m.pays.isEmpty())
        r.ajoute("pays", echappe(m.pays));
    if (!m.icq.isEmpty())
        r.ajoute("icq", m.icq.toLatin1());
    r.ajoute("liste", QByteArray(listeDiffusion ? "1" : "0"))
        .ajoute("id", Ureseau::IdInstallation())
        .ajoute("url", echappe(m.site))
        .ajoute("sexe", QByteArray(m.sexe == 'F' ? "femme" : m.sexe == 'M' ? "homme" : ""));
    // The year is kept as two digits and "19" is put in front, so a year below 10 would give a
    // malformed date and the birthday is left out. Year 72, month 5, day 14 gives "1972-5-14",
    // without padding.
    if (m.annee > 9)
        r.ajoute("anniversaire", "19" + QByteArray::number(m.annee) + '-' + QByteArray::number(m.mois) + '-'
                                     + QByteArray::number(m.jour));
    r.ajoute("licence", echappe(m.licence)).ajoute("com", echappe(m.commentaire));
    return r;
}

// The button and the waiting message are dealt with before the reply is looked at, so that even an
// empty or unknown reply leaves the form usable. Inscription() makes a window if there is none.
void Reponse(const QByteArray &corps)
{
    Tinscription *f = Inscription();
    f->Benregistre->setEnabled(true);
    Uextensions::AddDebug(QStringLiteral("Inscription : ") + Uextensions::DeAnsi(corps.left(200)));
    Uinterface::StopMess(1);
    if (corps.isEmpty())
        return;
    switch (corps[0]) {
    // Accepted: a visible login window takes the new pseudo and password at once, so the player
    // need not type them again.
    case 'i': {
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        if (c->isVisible()) {
            c->pass->setText(Uoptions::password);
            c->pseudo->setText(Uextensions::MonPseudo);
            c->setEnabled(true);
        } else {
            Ureseau::Fenetres.ActiveMain(true);
        }
        Uboites::Message(QStringLiteral("Informations enregistrées !"), QStringLiteral("Inscription ok"),
                         Uboites::Genre::Information, f);
        f->hide();
        // The account now answers to the pseudo and password just sent: the preferences go with
        // them, once this reply is done with.
        if (g_preferencesAEnvoyer) {
            // Cleared before the sending is scheduled, so one accepted request sends the
            // preferences once. After a refusal the next submission sets the flag afresh.
            g_preferencesAEnvoyer = false;
            QTimer::singleShot(0, [] { Upreferencessurweb::TarotIniSave(Upreferencessurweb::Envoi::Inscription); });
        }
        break;
    }
    // The refusals leave the window open with its contents, so the player can correct the form and
    // send it again.
    case 'd':
        Uboites::Message(QStringLiteral("Ce pseudo est utilisé par quelqu'un d'autre ou votre mot de passe ne correspond "
                                        "pas."),
                         QStringLiteral("Inscription impossible"), Uboites::Genre::Erreur, f);
        break;
    case '+':
        Uboites::Message(QStringLiteral("Vous avez atteint le nombre maximum de pseudos inscrits."),
                         QStringLiteral("Inscription refusée"), Uboites::Genre::Erreur, f);
        break;
    case 'p':
        Uboites::Message(QStringLiteral("Désolé, les inscriptions ne sont pour le moment pas acceptées."),
                         QStringLiteral("Inscription impossible"), Uboites::Genre::Erreur, f);
        break;
    // What follows the first byte is the server's own text, shown as it comes after decoding.
    case 'm':
        Uboites::Message(Uextensions::DeAnsi(corps.mid(1)), QStringLiteral("Inscription information"),
                         Uboites::Genre::Information, f);
        break;
    default:
        break;
    }
}

// The window has no parent, so no other widget deletes it; reset() does.
Tinscription *Inscription()
{
    if (!g_fenetre)
        g_fenetre = new Tinscription;
    return g_fenetre;
}

// show() does nothing to a window already on screen, so raise() is needed to bring it in front of
// the others.
void Montre()
{
    Inscription()->show();
    Inscription()->raise();
}

void reset()
{
    // The client goes before the window its reply handler works on. Deleting a null pointer is
    // harmless, so this also runs when the window was never opened.
    g_client.reset();
    delete g_fenetre.data();
    g_fenetre = nullptr;
    g_preferencesAEnvoyer = false;
    SauvePreferences = nullptr;
}

} // namespace Uinscription
