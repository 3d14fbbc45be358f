/*
 * Packs a finished deal into an upload query and reads reported deals back into the live game
 * state. envoie notes in receivemode which reply is expected before the shared client sends the
 * request; recu uses that value to choose between the upload message, LitListe and LitPartie.
 * LitPartie writes over the globals that hold the finished deal, so sauveCopie must have run
 * before Recharge can bring that deal back. RejoueCarte shortens the recorded tricks while it
 * questions the engine, then restores them. The form has two boxes laid over each other, and it
 * reaches the end-of-deal window through std::function hooks that are tested before each call.
 */
#include "players/Udebug.h"

#include "base/Uboites.h"
#include "base/Utitre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "base/UwebClient.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Udebug {

bool Developpeur = false;
bool modeSilencieux = false;
Tsvgparty svgparty;
int receivemode = 0;
QList<tbug> bugs;
QStringList mybug;
QPointer<TiaDebug> iaDebug;
std::function<void()> ApresSoumission;
std::function<void()> RafraichitRevue;
std::function<int()> PliRevue;
std::function<void()> LieImages;

namespace {

constexpr char Livre = char(0xA3);   // "£" in the 8-bit text the server speaks

void debug(const QString &texte) { Uextensions::AddDebug(texte); }

// Built on first use and shared by every request of the form, which is why a single abandonne() in
// reset() is enough.
Uweb::Client &client()
{
    static Uweb::Client c(QStringLiteral("SslHCli"));
    return c;
}

// The order matters: the text becomes 8-bit first, because chgS replaces single bytes. LitPartie
// turns four of those bytes back when it reads a comment.
QByteArray ansi(const QString &texte) { return Uextensions::chgS(Uextensions::EnAnsi(texte)); }

// Cards 1 to 78 become the bytes 49 to 126, so they stay below both the 0xFE trick separator and
// the "£" byte. LitPartie subtracts the same 48.
char carte(Tcarte c) { return char(48 + c); }

// The reply as the form reads it: bytes 0, 10 and 13 left out.
QByteArray nettoie(const QByteArray &corps)
{
    QByteArray r;
    r.reserve(corps.size());
    for (char c : corps)
        if (c != 0 && c != 10 && c != 13)
            r += c;
    return r;
}

void recu(const Uweb::Reponse &r);

// Sends one request. recu has nothing but receivemode to tell it what the reply is, so the mode
// must be set before get() is called.
void envoie(const QByteArray &url, int mode)
{
    if (iaDebug)
        iaDebug->Edit1->setText(QString::fromLatin1(url));
    receivemode = mode;
    client().get(url, recu);
}

// Handles the reply to the latest request. A failed request gives an empty body, so in mode 1 it
// cannot start with "OK" and falls into the error branch.
void recu(const Uweb::Reponse &r)
{
    const QByteArray corps = r.ok ? nettoie(r.corps) : QByteArray();
    switch (receivemode) {
    case 1:
        // A silent upload stops here: no message, no ApresSoumission call, and the form stays as
        // it is.
        if (modeSilencieux)
            break;
        if (corps.startsWith("OK")) {
            Uboites::Message(QStringLiteral("Votre partie a été soumise"), QStringLiteral("Bug enregistré"),
                             Uboites::Genre::Information, iaDebug);
            if (ApresSoumission)
                ApresSoumission();
            if (iaDebug)
                iaDebug->close();
        } else {
            // Only a transport failure has an error text worth logging; a reply that arrived
            // without "OK" shows the message alone.
            if (!r.ok)
                debug(QStringLiteral("Rapport IA : ") + r.erreur);
            Uboites::Message(QStringLiteral("Une erreur inconnue a empêché la soumission de la partie"),
                             QStringLiteral("Erreur..."), Uboites::Genre::Erreur, iaDebug);
        }
        break;
    case 2:
        // A reply that does not arrive leaves the list as it was.
        if (!r.ok)
            break;
        bugs = LitListe(corps);
        // Rows are added in the order of bugs, so a row number of the list is also an index into
        // bugs. ListebugsClick and marquepartie rely on this.
        if (iaDebug) {
            iaDebug->Listebugs->clear();
            for (const tbug &b : bugs)
                iaDebug->Listebugs->addItem(b.date + QStringLiteral(" (") + b.auteur + QLatin1Char(')'));
        }
        break;
    case 3:
        if (!r.ok)
            break;
        if (iaDebug)
            iaDebug->explication->clear();
        LitPartie(corps);
        if (iaDebug)
            for (const QString &l : mybug)
                iaDebug->explication->appendPlainText(l);
        break;
    default:
        break;
    }
}

// Every card of a trick in play order, then the separator.
void ajoutePli(QByteArray &q, const Arr<Tcarte, 1, 5> &cartes)
{
    for (int k = 1; k <= Uia::nombre; ++k)
        q += carte(cartes[k]);
    // 0xFE lies above every card byte, so it cannot be mistaken for a card.
    q += char(0xFE);
}

} // namespace

// Builds the query from the live game state, so it must run while the last trick is still in
// Uextensions::pli. The text goes through ansi(), the tricks and the dog through carte().
Uweb::Requete RequeteRapport(const QString &nom, const QString &commentaire, bool prof)
{
    using namespace Uextensions;
    const int H = NbCartJeu();
    QByteArray plis, entames, chien;
    // Tricks 1 to H - 1 come from LesPlis; the last one is taken from pli and its leader from
    // Uia::entame. With 18 tricks, that is 17 from the record and one from the table.
    for (int t = 1; t < H; ++t) {
        ajoutePli(plis, Uia::LesPlis[t].cartes);
        // Each leader is a one-digit seat number, so the string holds exactly one character per
        // trick.
        entames += QByteArray::number(Uia::LesPlis[t].entame);
    }
    ajoutePli(plis, pli);
    entames += QByteArray::number(Uia::entame);
    Uia::chiendeb.pourChaque([&](Tcarte c) { chien += carte(c); });
    Uweb::Requete r = Uweb::RapportIA(prof);
    r.ajoute("pseudo", ansi(nom))
        .ajoute("iaver", 32)
        .ajoute("combien", Uia::nombre)
        .ajoute("pli", plis)
        .ajoute("entames", entames)
        .ajoute("contrat", Cmax)
        .ajoute("preneur", Cmeneur)
        .ajoute("chien", chien)
        .ajoute("cmt", ansi(commentaire));
    return r;
}

void envoyerBug(const QString &nom, const QString &commentaire, bool silencieux)
{
    modeSilencieux = silencieux;
    envoie(RequeteRapport(nom, commentaire, false).url(), 1);
}

// Differs from envoyerBug in two ways: the query is built for the teacher mode, and its trace goes
// to the debug log before it is sent.
void envoyerProf(const QString &nom, const QString &commentaire, bool silencieux)
{
    const Uweb::Requete r = RequeteRapport(nom, commentaire, true);
    debug(r.trace());
    modeSilencieux = silencieux;
    envoie(r.url(), 1);
}

// Every field copied here has its counterpart in Recharge. A field added to Tsvgparty must be
// added to both, or the reload leaves a mix of two deals.
void sauveCopie()
{
    svgparty.LesPlis = Uia::LesPlis;
    svgparty.Cmax = Uextensions::Cmax;
    svgparty.Cmeneur = Uextensions::Cmeneur;
    svgparty.ChienDeb = Uia::chiendeb;
    svgparty.chien = Uia::chien;
    svgparty.donneencours = Uextensions::DonneEnCours;
    svgparty.jou = Uia::jou;
}

// Leaves svgparty untouched, so the finished deal can be reloaded any number of times, after each
// reported deal that was looked at.
void Recharge()
{
    Uia::LesPlis = svgparty.LesPlis;
    Uextensions::Cmax = svgparty.Cmax;
    Uextensions::Cmeneur = svgparty.Cmeneur;
    Uia::chiendeb = svgparty.ChienDeb;
    Uia::chien = svgparty.chien;
    Uextensions::DonneEnCours = svgparty.donneencours;
    Uia::jou = svgparty.jou;
}

// Reads records of three fields: number, date, author. "7*lundi*abc£" gives id 7, date "lundi" and
// author "abc". A number that does not parse gives id 0.
QList<tbug> LitListe(const QByteArray &reponse)
{
    QList<tbug> liste;
    qsizetype i = 0;
    // Reads up to the next "*" or "£".
    auto champ = [&]() {
        // Both separators end a field in the same way, and so does the end of the reply. In that
        // last case i goes past the size, later fields read as empty and the loop below stops.
        qsizetype j = i;
        while (j < reponse.size() && reponse[j] != '*' && reponse[j] != Livre)
            ++j;
        const QByteArray c = reponse.mid(i, j - i);
        i = j + 1;
        return c;
    };
    // A remainder shorter than 12 bytes is not taken as a record, which drops stray trailing
    // bytes. MaxBugs bounds the list whatever the length of the reply.
    while (reponse.size() - i >= 12 && liste.size() < MaxBugs) {
        tbug b;
        b.id = champ().trimmed().toInt();
        b.date = Uextensions::DeAnsi(champ()).left(20);
        b.auteur = Uextensions::DeAnsi(champ()).left(40);
        liste.append(b);
    }
    return liste;
}

// Fixed layout for four players: 18 tricks of five bytes (1-90), leaders (92-109), dog (111-116),
// taker (118), contract (122), comment from 124, with "*" between the parts. Returns false before
// any global is written if a check fails.
bool LitPartie(const QByteArray &r)
{
    // Positions from 1 in the layout; at(p - 1) here.
    auto a = [&](int p) { return r.at(p - 1); };
    // This length makes every fixed position below valid, since at() must not be given an index
    // past the end.
    if (r.size() < 124)
        return false;
    for (int p : {91, 110, 117, 119, 121, 123})
        if (a(p) != '*')
            return false;
    auto chiffre = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
    // Everything is checked before the game state changes: a deal that is not whole loads nothing.
    Arr<Tpli, 1, 24> plis{};
    Arr<TEnsCartes, 1, 5> mains;
    TEnsCartes vus;
    for (int t = 1; t <= 18; ++t) {
        // The leaders start at position 92, so trick 1 reads 92 and trick 18 reads 109.
        const int leader = chiffre(a(91 + t));
        if (leader < 1 || leader > 4)
            return false;
        plis[t].entame = std::uint8_t(leader);
        for (int p = 1; p <= 4; ++p) {
            // Trick t starts at (t - 1) * 5 + 1: trick 2 holds its cards at 6 to 9. The fifth byte
            // is the separator and is not looked at.
            const int c = static_cast<unsigned char>(a((t - 1) * 5 + p)) - 48;
            // Refusing a card seen before guarantees 72 different cards in the tricks, on which
            // the rebuilt discard depends.
            if (!EstCarte(c) || vus.has(c))
                return false;
            vus.add(c);
            plis[t].cartes[p] = Tcarte(c);
            // Turns a place in the trick into a seat. With leader 3, place 1 is seat 3 and place 3
            // is (3 + 3 - 2) % 4 + 1 = seat 1.
            mains[(leader + p - 2) % 4 + 1].add(c);
        }
    }
    TEnsCartes chien;
    for (int p = 111; p <= 116; ++p) {
        const int c = static_cast<unsigned char>(a(p)) - 48;
        // Dog cards are not compared with vus, because the taker may have picked them up and
        // played them. A duplicate within the dog shows up in the count of six below.
        if (!EstCarte(c))
            return false;
        chien.add(c);
    }
    const int preneur = chiffre(a(118));
    const int contrat = chiffre(a(122));
    if (chien.count() != 6 || preneur < 1 || preneur > 4 || contrat < Petite || contrat > GardeContre)
        return false;

    // Everything has been checked; from here on the globals are written and no path returns false.
    Uia::nombre = 4;
    Uia::LesPlis = plis;
    Uextensions::Cmax = std::uint8_t(contrat);
    Uextensions::Cmeneur = std::uint8_t(preneur);
    Uia::chiendeb = chien;
    // The discard: the first six cards, in card order, that no trick holds.
    Uia::chien.clear();
    // 72 of the 78 cards are in the tricks, so the six left over are the discard.
    for (int c = 1; c <= 78 && Uia::chien.count() < 6; ++c)
        if (!vus.has(c))
            Uia::chien.add(c);
    Tdonne &d = Uextensions::DonneEnCours;
    d.nombre = 4;
    d.chien = chien;
    for (int s = 1; s <= 5; ++s) {
        // Seat 5 gets an empty hand, so that nothing of an earlier deal stays there.
        d.jeux[s] = s <= 4 ? mains[s] : TEnsCartes{};
        Tjou &j = Uia::jou[s];
        j.jeu = d.jeux[s];
        j.poignee.clear();
        j.genrePoignee = TGenrePoignee::Aucune;
    }
    // Works back to the taker's hand as dealt: the cards played plus the discard, minus the dog.
    // If the dog was never picked up, it equals the discard and the hand stays as played.
    // jou[preneur].jeu was filled in the loop above and keeps the hand after the discard.
    d.jeux[preneur] = (mains[preneur] | Uia::chien) - chien;

    // The comment, one line at each "£", the bytes chgS replaced turned back.
    mybug.clear();
    const qsizetype fin = r.indexOf('*', 123);
    QByteArray ligne;
    // The comment runs to the next "*", or to the end if there is none. Only a "£" completes a
    // line, so bytes after the last one are dropped; Button2Click therefore ends each line with
    // it.
    for (char c : r.mid(123, fin < 0 ? -1 : fin - 123)) {
        if (c == Livre) {
            if (mybug.size() < MaxCommentaires)
                mybug << Uextensions::DeAnsi(ligne);
            ligne.clear();
            continue;
        }
        switch (static_cast<unsigned char>(c)) {
        case 0xB6: c = ' '; break;
        case 0xB8: c = '"'; break;
        case 0xB9: c = '#'; break;
        case 0xBD: c = '\''; break;
        default: break;
        }
        ligne += c;
    }
    // Called last, so that the window draws from a deal that is completely loaded.
    if (RafraichitRevue)
        RafraichitRevue();
    return true;
}

Tcarte RejoueCarte(int s, int k)
{
    if (s < 1 || s > 4 || k < 0 || k > 17)
        return PasDeCarte;
    const Arr<Tpli, 1, 24> copie = Uia::LesPlis;
    Uextensions::pli = {};
    for (int t = k + 2; t <= 18; ++t)
        Uia::LesPlis[t].cartes = {};
    Tpli &p = Uia::LesPlis[k + 1];
    // Clears the seat's own card and those after it. For seat 1 with leader 3, the place is (1 - 3
    // + 4) % 4 + 1 = 3, so places 3 and 4 are emptied and the two earlier cards stay.
    for (int q = (s - p.entame + 4) % 4 + 1; q <= 4; ++q)
        p.cartes[q] = 0;
    // The engine's own answer, as it would give it there: the review's hands are long gone,
    // so the binding's checks against the hand held would refuse any card.
    int c = PasDeCarte;
    if (UIADLL::chargerDLL(true))
        c = UIADLL::AppelCarteDLL(std::uint8_t(s), 0, UIADLL::AucuneCarte);
    // Restored whether or not the engine could be loaded, since the review still shows these
    // tricks.
    Uia::LesPlis = copie;
    return EstCarte(c) ? Tcarte(c) : PasDeCarte;
}

// ---- The form -------------------------------------------------------------------------------------

TiaDebug::TiaDebug(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("iaDebug"));
    setWindowTitle(QStringLiteral("Assistant de débuggage de jouerie"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(324, 278);
    // As wide as the caption needs; the boxes and their contents follow.
    Utitre::TitreEntier(this);
    // Must be read after TitreEntier, which may have widened the form; the widths of the boxes'
    // contents derive from it.
    const int interieur = width() - 32;

    BoxEnvoi = new QGroupBox(QStringLiteral("Soumettre un bug"), this);
    BoxEnvoi->setGeometry(8, 8, width() - 16, 230);
    bugcomment = new QPlainTextEdit(QStringLiteral("(votre commentaire)"), BoxEnvoi);
    bugcomment->setObjectName(QStringLiteral("bugcomment"));
    bugcomment->setGeometry(8, 20, interieur, 160);
    Button2 = new QPushButton(QStringLiteral("Envoyer mon bug"), BoxEnvoi);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(8, 190, 140, 28);
    annuler = new QPushButton(QStringLiteral("Abandonner mon envoi"), BoxEnvoi);
    annuler->setObjectName(QStringLiteral("annuler"));
    annuler->setGeometry(156, 190, interieur - 148, 28);

    // Same rectangle as BoxEnvoi: MontreEnvoi and MontreRevue keep just one of the two visible.
    BoxAffiche = new QGroupBox(QStringLiteral("Consulter un bug"), this);
    BoxAffiche->setGeometry(8, 8, width() - 16, 230);
    Listebugs = new QListWidget(BoxAffiche);
    Listebugs->setObjectName(QStringLiteral("Listebugs"));
    Listebugs->setGeometry(8, 20, interieur, 80);
    // While this placeholder row stands, bugs may be empty; the range checks in ListebugsClick and
    // marquepartie then ignore it.
    Listebugs->addItem(QStringLiteral("(chargement en cours...)"));
    // Without this policy Qt does not emit customContextMenuRequested, and the marking menu would
    // not open.
    Listebugs->setContextMenuPolicy(Qt::CustomContextMenu);
    explication = new QPlainTextEdit(QStringLiteral("explication"), BoxAffiche);
    explication->setGeometry(8, 104, interieur, 70);
    reponse = new QLabel(QStringLiteral("L'IA propose :"), BoxAffiche);
    reponse->setObjectName(QStringLiteral("reponse"));
    reponse->setGeometry(8, 178, interieur, 18);
    ReloadPartie = new QPushButton(QStringLiteral("Recharger la partie initale"), BoxAffiche);
    ReloadPartie->setGeometry(8, 198, interieur, 26);

    getbugs = new QPushButton(QStringLiteral("getbugs"), this);
    getbugs->setObjectName(QStringLiteral("getbugs"));
    getbugs->setGeometry(8, 244, 100, 26);
    Envoibug = new QPushButton(QStringLiteral("Envoyer le bug"), this);
    Envoibug->setGeometry(116, 244, 120, 26);
    // Below the visible area.
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setGeometry(8, 290, 200, 22);
    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setGeometry(8, 316, 80, 24);
    Button3 = new QPushButton(QStringLiteral("Button3"), this);
    Button3->setGeometry(96, 316, 80, 24);
    replaycard = new QPushButton(QStringLiteral("replaycard"), this);
    replaycard->setGeometry(184, 316, 80, 24);

    connect(Button2, &QPushButton::clicked, this, &TiaDebug::Button2Click);
    connect(annuler, &QPushButton::clicked, this, &QDialog::close);
    connect(getbugs, &QPushButton::clicked, this, &TiaDebug::getbugsClick);
    connect(Listebugs, &QListWidget::itemClicked, this, &TiaDebug::ListebugsClick);
    connect(ReloadPartie, &QPushButton::clicked, this, &TiaDebug::ReloadPartieClick);
    connect(Button1, &QPushButton::clicked, this, &TiaDebug::Button1Click);
    connect(Listebugs, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The row is fixed when the menu opens. It is -1 when no row is current, which
        // marquepartie refuses.
        const int i = Listebugs->currentRow();
        QMenu menu(this);
        menu.addAction(QStringLiteral("Corrigé"), this, [this, i] { marquepartie(i, QStringLiteral("done")); });
        menu.addAction(QStringLiteral("N'est pas un bug"), this, [this, i] { marquepartie(i, QStringLiteral("rejet")); });
        menu.addAction(QStringLiteral("Incomplet"), this, [this, i] { marquepartie(i, QStringLiteral("incomplet")); });
        menu.exec(Listebugs->mapToGlobal(p));
    });
    MontreEnvoi();
}

void TiaDebug::MontreEnvoi()
{
    BoxAffiche->hide();
    BoxEnvoi->show();
    // The bottom row lists the site's reported deals: a developer's tool only.
    getbugs->setVisible(Developpeur);
    Envoibug->setVisible(Developpeur);
}

void TiaDebug::MontreRevue()
{
    BoxEnvoi->hide();
    BoxAffiche->show();
    getbugs->show();
    Envoibug->show();
    // Runs each time this layout is shown, so the hook has to tolerate repeated calls.
    if (LieImages)
        LieImages();
}

void TiaDebug::Button2Click()
{
    // Ends each line with the mark that LitPartie splits on: "ab", newline, "cd" is sent as
    // "ab£cd£".
    QString texte;
    for (const QString &l : bugcomment->toPlainText().split(QLatin1Char('\n')))
        texte += l + QStringLiteral("£");
    envoyerBug(Uextensions::MonPseudo, texte, false);
}

void TiaDebug::getbugsClick()
{
    if (!BoxAffiche->isVisible())
        MontreRevue();
    envoie(Uweb::ListeParties(), 2);
}

// Sent in mode 2, so the reply to the marking is read as a fresh list and replaces bugs and the
// rows on show.
void TiaDebug::marquepartie(int index, const QString &etat)
{
    if (index < 0 || index >= bugs.size())
        return;
    envoie(Uweb::Requete(Uweb::MarquePartie(), Uweb::Jonction::Et)
               .ajoute("etat", etat.toLatin1())
               .ajoute("id", bugs[index].id)
               .url(),
           2);
}

void TiaDebug::ListebugsClick()
{
    const int i = Listebugs->currentRow();
    if (i < 0 || i >= bugs.size())
        return;
    envoie(Uweb::Requete(Uweb::ListeParties(), Uweb::Jonction::Et).ajoute("id", bugs[i].id).url(), 3);
}

void TiaDebug::ReloadPartieClick()
{
    Recharge();
    if (RafraichitRevue)
        RafraichitRevue();
}

void TiaDebug::Button1Click()
{
    // The report that carries the engine's log instead of the deal: written, never sent.
    Edit1->setText(QString::fromLatin1(Uweb::RapportIA(false).ajoute("pseudo", ansi(Uextensions::MonPseudo)).url())
                   + QLatin1Char('&') + UIADLL::debugia());
}

void TiaDebug::replaycardClick(int seat)
{
    // Without the PliRevue hook the first trick is used. A refused seat or an engine that gives no
    // card leaves the caption with no card after it.
    const Tcarte c = RejoueCarte(seat, PliRevue ? PliRevue() : 0);
    reponse->setText(QStringLiteral("L'IA propose : ") + (c ? Ufftia::saikelkarte(c) : QString()));
}

// The form has no parent, so no widget deletes it; reset() does. A second call keeps the existing
// form.
void CreeFenetre()
{
    if (!iaDebug)
        iaDebug = new TiaDebug;
}

void reset()
{
    // The pending request is given up before the form and the lists go. Developpeur and the
    // window's hooks keep their values.
    client().abandonne();
    delete iaDebug.data();
    iaDebug = nullptr;
    modeSilencieux = false;
    svgparty = Tsvgparty{};
    receivemode = 0;
    bugs.clear();
    mybug.clear();
}

} // namespace Udebug
