/*
 * Lets the person compose a deal by clicking cards in up to five hands, then save it, play it or
 * load another. The deal lives in the global ladonne, and the card labels mirror it through their
 * etat property. Clicks, completion, emptying and loading move cards through bleu, which keeps a
 * card in at most one hand, then refreshes the counts and the dog. The dog is not chosen: blanc
 * refills it from the cards no hand holds. The player count must be set before the dealer, whose
 * byte depends on it.
 */
#include "app/Uediteur.h"

#include "app/Umain.h"
#include "app/UmainFichiers.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace Uediteur {

Tdonne ladonne;
QPointer<Tediteur> editeur;

namespace {

constexpr int Largeur = 580, Hauteur = 462;
// Slots of hands[i] beyond the cards; 80 to 82 are the outline frames. Card numbers index the same
// array directly, so these slots must stay above NbCartes.
constexpr int Compte = 79, Completer = 83, Vider = 84, Entete = 85;

const char *const Rangs[15] = {nullptr, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "V", "C", "D", "R"};
const char *const Couleurs[4] = {"coeur", "pique", "carreau", "trèfle"};

// Hands and dog together use the whole pack: 3 x 24 + 6, 4 x 18 + 6 and 5 x 15 + 3 each make 78.
int tailleMain(int nombre) { return nombre == 3 ? 24 : nombre == 4 ? 18 : nombre == 5 ? 15 : 0; }
int tailleChien(int nombre) { return nombre == 5 ? 3 : 6; }

// How the dog box names a card.
QString nomCarte(int c)
{
    if (c == Excuse)
        return QStringLiteral("Excuse");
    if (EstAtout(c))
        return QString::number(c - 56) + QStringLiteral(" d'atout");
    return QLatin1String(Rangs[RangDe(c)]) + QStringLiteral(" de ") + QString::fromUtf8(Couleurs[SuiteDe(c)]);
}

// The caption of a card's label in the grid.
QString legende(int c)
{
    if (c == Excuse)
        return QStringLiteral("EXC");
    if (!EstCouleur(c))
        return QString::number(c - 56);
    return QLatin1String(Rangs[RangDe(c)]);
}

// The column header: the four suits over their columns, then the word Atouts over the trumps.
QPixmap imageEntete()
{
    QPixmap p(96, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QFont f = g.font();
    f.setPixelSize(13);
    g.setFont(f);
    const char16_t symboles[4] = {u'\u2665', u'\u2660', u'\u2666', u'\u2663'};
    for (int j = 0; j < 4; ++j) {
        g.setPen(j == 0 || j == 2 ? QColor(200, 0, 0) : QColor(Qt::black));
        // A symbol starts at 1 + 15 j in the picture, which cree_tout places at x0 + 20; this
        // matches the card columns at x0 + 21 + 15 j. A new column step has to be changed in both
        // places.
        g.drawText(QRect(1 + 15 * j, 0, 16, 16), Qt::AlignCenter, QString(QChar(symboles[j])));
    }
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRect(60, 0, 36, 16), Qt::AlignCenter, QStringLiteral("Atouts"));
    return p;
}

} // namespace

Tediteur::Tediteur(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("editeur"));
    setWindowTitle(QStringLiteral("Editeur de donnes"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(Largeur, Hauteur);
    setModal(true);

    // Below the grid: the player count, the dealer, the dog and the commands.
    Rnbj = new QGroupBox(QStringLiteral("Créér pour"), this);
    Rnbj->setObjectName(QStringLiteral("Rnbj"));
    Rnbj->setGeometry(8, 318, 112, 96);
    choixNombre = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        auto *r = new QRadioButton(QStringLiteral("%1 joueurs").arg(3 + k), Rnbj);
        r->setGeometry(10, 20 + 22 * k, 96, 20);
        choixNombre->addButton(r, k);
    }
    // Id 1 is four players, the same count that cree_tout puts in ladonne; the two have to agree
    // from the start.
    choixNombre->button(1)->setChecked(true);
    Rdonneur = new QGroupBox(QStringLiteral("Donneur"), this);
    Rdonneur->setObjectName(QStringLiteral("Rdonneur"));
    Rdonneur->setGeometry(128, 318, 236, 44);
    choixDonneur = new QButtonGroup(this);
    for (int d = 1; d <= 5; ++d) {
        auto *r = new QRadioButton(QString::number(d), Rdonneur);
        r->setGeometry(10 + 45 * (d - 1), 18, 42, 20);
        choixDonneur->addButton(r, d);
    }
    choixDonneur->button(1)->setChecked(true);
    GroupBox1 = new QGroupBox(QStringLiteral("Chien"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(128, 366, 236, 88);
    for (int i = 1; i <= 6; ++i) {
        auto *l = new QLabel(GroupBox1);
        l->setObjectName(QStringLiteral("Label%1").arg(i));
        l->setGeometry(10 + 114 * ((i - 1) / 3), 18 + 21 * ((i - 1) % 3), 110, 18);
        doggy[i] = l;
    }
    auto bouton = [this](const QString &texte, const char *nom, int y) {
        auto *b = new QPushButton(texte, this);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(384, y, 186, 27);
        b->setAutoDefault(false);
        return b;
    };
    Bsauver = bouton(QStringLiteral("Sauvegarder"), "Bsauver", 322);
    Bcharger = bouton(QStringLiteral("Charger"), "Bcharger", 354);
    Bjouer = bouton(QStringLiteral("Jouer la donne"), "Bjouer", 386);
    Bquitter = bouton(QStringLiteral("Quitter l'éditeur"), "Bquitter", 426);
    connect(choixNombre, &QButtonGroup::idClicked, this, [this] { RnbjClick(); });
    connect(choixDonneur, &QButtonGroup::idClicked, this, [this] { RdonneurClick(); });
    connect(Bsauver, &QPushButton::clicked, this, &Tediteur::BsauverClick);
    connect(Bcharger, &QPushButton::clicked, this, &Tediteur::BchargerClick);
    connect(Bjouer, &QPushButton::clicked, this, &Tediteur::BjouerClick);
    connect(Bquitter, &QPushButton::clicked, this, &Tediteur::BquitterClick);

    // FormCreate.
    cree_tout();
    montreMains();
    blanc();
    editeur = this;
}

Tediteur::~Tediteur()
{
    if (editeur == this)
        editeur = nullptr;
}

void Tediteur::cree_tout()
{
    const QPixmap entete = imageEntete();
    for (int i = 1; i <= 5; ++i) {
        const int x0 = (i - 1) * 112;
        // The outline rectangles stand behind the labels: made first.
        const int gauches[3] = {x0 + 20, x0 + 35, x0 + 50};
        // Nested boxes whose vertical edges draw the lines between columns: the inner one frames
        // the third suit, the middle one the second to fourth, the outer one the whole hand.
        const int largeurs[3] = {96, 48, 16};
        for (int k = 0; k < 3; ++k) {
            auto *r = new QFrame(this);
            r->setFrameShape(QFrame::Box);
            r->setGeometry(gauches[k], 25, largeurs[k], 210);
            r->setStyleSheet(QStringLiteral("QFrame { border: 1px solid palette(mid); background: transparent; }"));
            hands[i][80 + k] = r;
        }
        for (int j = 0; j <= 5; ++j)
            for (int r = 1; r <= 14; ++r) {
                // Columns 0 to 3 hold a suit each, columns 4 and 5 the rest, filled downwards: j =
                // 4, r = 3 is card 59, trump 3. The last column stops at NbCartes.
                const int c = j * 14 + r;
                if (c > NbCartes)
                    break;
                auto *l = new QLabel(legende(c), this);
                l->setGeometry(x0 + 21 + 15 * j, 11 + 15 * r, 16, 16);
                l->setAlignment(Qt::AlignCenter);
                // Hand and card in one number, split again by bleu: 305 is card 5 of hand 3. This
                // holds while card numbers stay under 100.
                l->setProperty("Tag", i * 100 + c);
                l->installEventFilter(this);
                hands[i][c] = l;
                peint(i, c, Etat::Libre);
            }
        QWidget *dernier = hands[i][14];
        auto *n = new QLabel(this);
        n->setGeometry(x0 + 21, dernier->y() + 20, 80, 16);
        hands[i][Compte] = n;
        auto *comp = new QPushButton(QStringLiteral("Compléter"), this);
        comp->setGeometry(x0 + 21, n->y() + 16 + 5, 80, 24);
        comp->setProperty("Tag", i);
        comp->setAutoDefault(false);
        connect(comp, &QPushButton::clicked, this, [this, i] { bcompleter(i); });
        hands[i][Completer] = comp;
        auto *vid = new QPushButton(QStringLiteral("Vider"), this);
        vid->setGeometry(x0 + 21, comp->y() + 24 - 1, 80, 24);
        vid->setProperty("Tag", i);
        vid->setAutoDefault(false);
        connect(vid, &QPushButton::clicked, this, [this, i] { bvider(i); });
        hands[i][Vider] = vid;
        auto *img = new QLabel(this);
        img->setGeometry(x0 + 20, 10, 96, 16);
        img->setPixmap(entete);
        hands[i][Entete] = img;
    }
    ladonne = {};
    // The count goes in before RdonneurClick, which encodes the dealer with it. Each new editor
    // thus starts from an empty deal for four.
    ladonne.nombre = 4;
    RdonneurClick();
}

QLabel *Tediteur::carte(int hand, int c) const
{
    return hand >= 1 && hand <= 5 && EstCarte(c) ? static_cast<QLabel *>(hands[hand][c]) : nullptr;
}
QLabel *Tediteur::compte(int hand) const { return static_cast<QLabel *>(hands[hand][Compte]); }
QPushButton *Tediteur::completer(int hand) const { return static_cast<QPushButton *>(hands[hand][Completer]); }

Etat Tediteur::etat(int hand, int c) const
{
    const QLabel *l = carte(hand, c);
    return l ? Etat(l->property("etat").toInt()) : Etat::Libre;
}

int Tediteur::nombreChoisi() const { return 3 + std::max(0, choixNombre->checkedId()); }
int Tediteur::donneurChoisi() const { return std::max(1, choixDonneur->checkedId()); }

void Tediteur::choisitNombre(int nombre)
{
    // setChecked does not emit idClicked, so the click handler is called by hand. A count without
    // a button is ignored.
    if (QAbstractButton *b = choixNombre->button(nombre - 3)) {
        b->setChecked(true);
        RnbjClick();
    }
}

void Tediteur::choisitDonneur(int donneur)
{
    if (QAbstractButton *b = choixDonneur->button(donneur)) {
        b->setChecked(true);
        RdonneurClick();
    }
}

// The state is stored on the label and etat reads it back. A hand changed without a matching peint
// would make the next bleu toggle the wrong way.
void Tediteur::peint(int hand, int c, Etat e)
{
    QLabel *l = carte(hand, c);
    if (!l)
        return;
    l->setProperty("etat", int(e));
    QFont f = font();
    f.setPixelSize(c == Excuse ? 7 : 10);
    f.setBold(e != Etat::Ailleurs);
    f.setItalic(e == Etat::Ailleurs);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, e == Etat::Choisie ? QColor(Qt::white) : palette().color(QPalette::Dark));
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    l->setPalette(p);
    l->setAutoFillBackground(e == Etat::Choisie);
}

void Tediteur::majCompte(int hand)
{
    compte(hand)->setText(QString::number(ladonne.jeux[hand].count()) + QStringLiteral(" cartes"));
}

void Tediteur::bleu(QLabel *label)
{
    if (!label)
        return;
    const int tag = label->property("Tag").toInt();
    const int h = tag / 100, c = tag % 100;
    if (h < 1 || h > 5 || !EstCarte(c))
        return;
    // A click is a toggle. On a card this hand holds, it frees the card in all five hands;
    // otherwise the card leaves the other hands and joins this one. If card 5 is in hand 1 and is
    // clicked in hand 3, hand 1 loses it and shows Ailleurs, and hand 3 shows Choisie.
    const bool retire = etat(h, c) == Etat::Choisie;
    for (int i = 1; i <= 5; ++i) {
        if (i == h && !retire)
            continue;
        ladonne.jeux[i].remove(c);
        peint(i, c, retire ? Etat::Libre : Etat::Ailleurs);
    }
    if (!retire) {
        ladonne.jeux[h].add(c);
        peint(h, c, Etat::Choisie);
    }
    for (int i = 1; i <= 5; ++i)
        majCompte(i);
    blanc();
}

void Tediteur::AClick(QLabel *label) { bleu(label); }

// The dog takes the lowest cards no hand holds, at most six even when more are free. With empty
// hands these are cards 1 to 6; with five full hands 78 - 75 = 3 cards remain, and the last three
// labels are hidden.
void Tediteur::blanc()
{
    ladonne.chien.clear();
    int k = 0;
    for (int c = 1; c <= NbCartes && k < 6; ++c) {
        bool tenue = false;
        for (int i = 1; i <= 5; ++i)
            tenue = tenue || ladonne.jeux[i].has(c);
        if (tenue)
            continue;
        ladonne.chien.add(c);
        doggy[++k]->setText(nomCarte(c));
    }
    for (int i = 1; i <= 6; ++i)
        doggy[i]->setVisible(i <= k);
}

// Brings hand h to its exact size in either direction. With four players a hand of 20 loses two
// random cards, a hand of 15 gains three, and a hand of 18 stays as it is. A hand beyond the
// player count has a target of 0.
void Tediteur::bcompleter(int h)
{
    if (h < 1 || h > 5)
        return;
    const int n = nombreChoisi();
    const int m = h > n ? 0 : tailleMain(n);
    int k = ladonne.jeux[h].count();
    // Must not get an empty set, since it indexes the list it builds; the callers below check the
    // count first.
    auto auHasard = [](const TEnsCartes &s) {
        std::vector<int> cartes;
        s.pourChaque([&](Tcarte c) { cartes.push_back(c); });
        return cartes[std::size_t(Uextensions::Random(int(cartes.size())))];
    };
    if (k > m) {
        for (; k > m; --k)
            bleu(carte(h, auHasard(ladonne.jeux[h])));
        return;
    }
    const int besoin = m - k;
    TEnsCartes libres;
    for (int c = 1; c <= NbCartes; ++c)
        libres.add(c);
    for (int i = 1; i <= 5; ++i)
        libres -= ladonne.jeux[i];
    // When too few cards are free, the missing ones come from hands above their own size. Hand h
    // gives none, being at or below its target here. bleu takes the card out of hand j, but libres
    // is a separate set and has to be told.
    for (int j = 1; j <= 5 && libres.count() < besoin; ++j) {
        const int garde = j > n ? 0 : tailleMain(n);
        while (ladonne.jeux[j].count() > garde && libres.count() < besoin) {
            const int c = auHasard(ladonne.jeux[j]);
            bleu(carte(j, c));
            libres.add(c);
        }
    }
    Uextensions::Randomize();
    for (int manque = besoin; manque > 0 && !libres.empty(); --manque) {
        // The drawn card must leave libres: drawn a second time, bleu would take it out of the
        // hand again.
        const int c = auHasard(libres);
        bleu(carte(h, c));
        libres.remove(c);
    }
}

void Tediteur::bvider(int h)
{
    if (h < 1 || h > 5)
        return;
    ladonne.jeux[h].pourChaque([this, h](Tcarte c) { bleu(carte(h, c)); });
}

void Tediteur::montreMains()
{
    const int n = nombreChoisi();
    for (int i = 1; i <= 5; ++i) {
        // A hand the deal does not have shows nothing and holds nothing: its cards would be
        // missing from the dog without any sign of where they went.
        if (i > n)
            bvider(i);
        for (int k = 1; k <= 85; ++k)
            if (QWidget *w = hands[i][k])
                w->setVisible(i <= n);
    }
}

void Tediteur::RnbjClick()
{
    ladonne.nombre = std::uint8_t(nombreChoisi());
    montreMains();
    // The dealer byte depends on the player count: a byte left from another count could name a
    // seat the deal does not have, and the saved file would not load.
    RdonneurClick();
}

void Tediteur::RdonneurClick()
{
    // The player count is always chosen first (RnbjClick, the load, the window's start).
    ladonne.setDonneurSansZero(donneurChoisi());
}

// Hands of the right size are not enough: the dog must have its exact number too, and the dealer
// must be one of the n seats. Dealer 5 with four players is refused.
bool Tediteur::isgooddonne() const
{
    const int n = nombreChoisi();
    for (int i = 1; i <= n; ++i)
        if (ladonne.jeux[i].count() != tailleMain(n))
            return false;
    return ladonne.chien.count() == tailleChien(n) && donneurChoisi() <= n;
}

bool Tediteur::refuseSiIncorrecte()
{
    if (isgooddonne())
        return false;
    Uboites::Message(QStringLiteral("La donne n'est pas correcte !"), QStringLiteral("Ah non, cela n'est pas possible !"),
                     Uboites::Genre::Erreur, this);
    return true;
}

void Tediteur::BsauverClick()
{
    if (refuseSiIncorrecte())
        return;
    const QString nom = Umain::DialogueSauvegarde ? Umain::DialogueSauvegarde(this)
                                                  : Umain::DemandeFichierDonne(this, true);
    if (nom.isEmpty())
        return;
    // Written as it is: the deal in progress, if any, keeps its own record and dog.
    Uextensions::sauvedonne(nom, ladonne);
}

// Replaces ladonne only once 194 bytes have been read; a failure leaves it untouched, as the
// message says. Bytes beyond 194 are ignored. The labels still show the former deal on return, and
// BchargerClick brings them into line.
bool Tediteur::chargepartieed(const QString &nom)
{
    QFile f(nom);
    QByteArray octets;
    int code = 0;
    QString raison;
    if (!f.open(QIODevice::ReadOnly)) {
        code = int(f.error());
    } else {
        octets = f.read(194);
        if (f.error() != QFileDevice::NoError) {
            code = int(f.error());
        } else if (octets.size() < 194) {
            code = 100; // read past the end of the file
            raison = QStringLiteral("il ne fait que %1 octets, une donne en fait 194").arg(octets.size());
        }
    }
    if (code != 0) {
        Uboites::Message(Uextensions::MessageDonneIllisible(
                             nom, raison, QStringLiteral("La donne de l'éditeur reste telle qu'elle était.")),
                         QStringLiteral("Erreur fichier"), Uboites::Genre::Erreur, this);
        Uextensions::AddDebug(QStringLiteral("Charge partie editeur : Pb IO=") + QString::number(code));
        return false;
    }
    ladonne = Uextensions::DonneDepuisOctets(octets);
    return true;
}

void Tediteur::BchargerClick()
{
    const QString nom = Umain::DialogueOuverture ? Umain::DialogueOuverture(this)
                                                 : Umain::DemandeFichierDonne(this, false);
    if (nom.isEmpty())
        return;
    chargepartieed(nom);
    // A copy, because choosing the count and the dealer below changes ladonne while the labels
    // still show the former deal.
    const Tdonne lue = ladonne;
    const int n = lue.nombre;
    if (n >= 3 && n <= 5)
        choisitNombre(n);
    else
        ladonne.nombre = std::uint8_t(nombreChoisi());
    // A byte beyond the player count names no seat of this deal: seat 1 deals.
    Tdonne comptee = lue;
    // The dealer byte is judged by the count really in use, which is the one on screen when the
    // file's lies outside 3 to 5.
    comptee.nombre = ladonne.nombre;
    choisitDonneur(comptee.donneurValide() ? comptee.donneur() : 1);
    for (int i = 1; i <= 5; ++i) {
        ladonne.jeux[i].clear();
        for (int c = 1; c <= NbCartes; ++c)
            peint(i, c, Etat::Libre);
    }
    // If two hands of the file name the same card, bleu moves it and the later hand keeps it.
    for (int i = 1; i <= 5; ++i)
        lue.jeux[i].pourChaque([this, i](Tcarte c) {
            if (etat(i, c) != Etat::Choisie)
                bleu(carte(i, c));
        });
    // With empty hands in the file the loop above never calls bleu, so the counts and the dog are
    // refreshed here as well.
    for (int i = 1; i <= 5; ++i)
        majCompte(i);
    blanc();
}

void Tediteur::BjouerClick()
{
    if (refuseSiIncorrecte())
        return;
    // A copy, since building another editor resets the global ladonne. The window is hidden and
    // ended before the deal is handed over.
    const Tdonne d = ladonne;
    hide();
    done(QDialog::Accepted);
    Uextensions::lancePartie(d);
}

void Tediteur::BquitterClick()
{
    hide();
    done(QDialog::Rejected);
}

int Tediteur::exec()
{
    // Without a display a modal loop would wait for a click that cannot come, so the window is
    // shown and the call returns at once with the current result.
    const QString p = QGuiApplication::platformName();
    if (p == QLatin1String("offscreen") || p == QLatin1String("minimal")) {
        show();
        return result();
    }
    return QDialog::exec();
}

bool Tediteur::eventFilter(QObject *o, QEvent *e)
{
    // The event type is tested before the cast, which is valid only for mouse events. A handled
    // click is consumed and goes no further.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
        if (auto *l = qobject_cast<QLabel *>(o); l && l->property("Tag").isValid()) {
            AClick(l);
            return true;
        }
    return QDialog::eventFilter(o, e);
}

void Tediteur::closeEvent(QCloseEvent *e)
{
    // FormClose.
    hide();
    QDialog::closeEvent(e);
}

void Installe()
{
    // The application owns the editor, not the main window.
    Uressources::Editeur.cree = [](QWidget *) -> QWidget * { return new Tediteur(nullptr); };
}

} // namespace Uediteur
