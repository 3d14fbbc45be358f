/*
 * Keeps the live score sheet. traite has LitEnregistrements cut a message body into records, then
 * lets each record change the rows, the deal counter, the countdown or the chat. The cells of
 * grille are the only store of the scores: rows are found by the name in column 0, sorting swaps
 * cell texts, and the painter derives its colours from the same cells. Row changes, sorting and
 * painting hold CSLive. The options and the default geometry are globals, so they outlive the
 * window and are applied when it is built or shown.
 */
#include "net/UliveScore.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "base/UinternetAmis.h"
#include "base/Uplacement.h"
#include "base/Uweb.h"
#include "net/UreseauChat.h"
#include "net/UreseauSession.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace UliveScore {

// The check boxes only mirror these two: a click writes them, and FormShow copies them back into
// the boxes.
bool liveOptionStayOnTop, liveOptionCacheJointQuitte;
std::int32_t DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight;

// Recursive, so a thread that already holds it can take it again when one call leads into another.
QRecursiveMutex CSLive;
QPointer<TliveScore> liveScore;

void reset()
{
    // The window goes first, then the globals return to their start values, so the next cree uses
    // those.
    delete liveScore.data();
    liveScore = nullptr;
    liveOptionStayOnTop = false;
    liveOptionCacheJointQuitte = false;
    DefaultLeft = 0;
    DefaultTop = 430;
    DefaultWidth = 397;
    DefaultHeight = 292;
}

namespace {

// The start values, without touching a window (none can exist before the program starts).
const bool initialise = [] {
    // DefaultLeft is not set because a global starts at zero. The other values must match those in
    // reset.
    DefaultTop = 430;
    DefaultWidth = 397;
    DefaultHeight = 292;
    return true;
}();

// Three byte values end a record, and LitEnregistrements treats them alike.
bool finEnregistrement(char c)
{
    return c == char(0xFD) || c == char(0xFE) || c == char(0xFF);
}

// The sub-fields of a payload.
QList<QByteArray> sousChamps(const QByteArray &charge)
{
    // Splits at each 0xFC byte and keeps empty fields, so positions hold: A, 0xFC, 0xFC, B gives
    // "A", "" and "B". An empty payload gives one empty field.
    QList<QByteArray> l;
    QByteArray c;
    for (char b : charge) {
        if (b == char(0xFC)) {
            l << c;
            c.clear();
        } else {
            c += b;
        }
    }
    l << c;
    return l;
}

QByteArray champ(const QList<QByteArray> &l, int i)
{
    // A missing field reads as empty, so short records need no special case.
    return i < l.size() ? l[i] : QByteArray();
}

} // namespace

// Turns a message body into records of a kind, text fields and numbers. The first byte of a record
// is its kind and the rest its payload. Fields stay as raw bytes here; traite converts them.
QList<TEnregistrement> LitEnregistrements(const QByteArray &corps)
{
    QList<TEnregistrement> r;
    qsizetype ou = 0;
    while (ou < corps.size()) {
        QByteArray rec;
        while (ou < corps.size() && !finEnregistrement(corps[ou]))
            rec += corps[ou++];
        // Steps over the end byte. The last record may lack one, in which case the body simply
        // ends.
        if (ou < corps.size())
            ++ou;
        // An empty record ends the whole reading, so whatever follows two end bytes in a row is
        // ignored.
        if (rec.isEmpty())
            break;
        TEnregistrement e;
        e.genre = std::uint8_t(rec[0]);
        const QByteArray charge = rec.mid(1);
        const QList<QByteArray> s = sousChamps(charge);
        switch (e.genre) {
        case 1:
            // A record too short for its two numbers is dropped; continue goes to the next record
            // of the outer loop.
            if (charge.size() < 2)
                continue;
            // Numbers travel as one byte holding the value plus one: byte 5 means 4.
            e.nombres = {std::uint8_t(charge[0]) - 1, std::uint8_t(charge[1]) - 1};
            break;
        case 2:
            // Six fields come out whatever was received. The missing ones are empty, which
            // addLigne takes as "leave that cell alone".
            for (int i = 0; i < 6; ++i)
                e.champs << champ(s, i);
            break;
        case 3:
            // The payload is taken whole, without splitting it into fields.
            e.champs << charge;
            break;
        case 4:
            break;
        case 5:
        case 7:
        case 10:
            e.champs << champ(s, 0) << champ(s, 1);
            break;
        case 6:
            e.champs << champ(s, 0);
            break;
        case 8: {
            e.champs << champ(s, 0);
            const QByteArray n = champ(s, 1);
            // Without its byte the record is kept but has no number; traite tests for that before
            // using it.
            if (!n.isEmpty())
                e.nombres << std::uint8_t(n[0]) - 1;
            break;
        }
        case 9: {
            const QByteArray n = champ(s, 0);
            if (!n.isEmpty())
                e.nombres << std::uint8_t(n[0]) - 1;
            break;
        }
        // An unknown kind is skipped and reading goes on after its end byte.
        default:
            continue;
        }
        r << e;
    }
    return r;
}

QColor getColorBests(std::uint8_t taux)
{
    // Only red varies: the lower it is, the stronger the cyan, and 255 would be white.
    return QColor(taux, 255, 255);
}

namespace {

// Name, points and rank of the deal, points and rank of the tournament, general. The column
// numbers used in addLigne, the painter and the header clicks rely on this order.
constexpr int Colonnes = 6;
// Only the first rows take part in a sort.
constexpr int LignesTriees = 501;

QString texte(const QByteArray &champ)
{
    return Uextensions::DeAnsi(champ);
}

// A whole integer as the sheet reads one; nullopt otherwise ("-", an empty cell, a name).
std::optional<int> entier(const QString &t)
{
    // The smallest int serves as the "not a number" answer, so it could not itself be read as a
    // value.
    static const int absent = std::numeric_limits<int>::min();
    const int v = Uextensions::valeur(t, absent);
    return v == absent ? std::nullopt : std::optional<int>(v);
}

// Paints the sheet's cells: the top ten tinted by their tournament rank, this program's own
// name in bold, friends in bold green.
class Peintre : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Painting reads other cells of the row, so it holds the same lock as the functions that
        // change them.
        QMutexLocker verrou(&CSLive);
        const QAbstractItemModel *m = index.model();
        const int r = index.row();
        // The rank comes from column 4 whichever cell is painted, so the whole row gets one tint.
        const QString rang = m->index(r, 4).data().toString();
        const QString nom = m->index(r, 0).data().toString();
        const int classement = Uextensions::valeur(rang, -1);
        QColor fond = option.palette.base().color();
        // Rank 1 gives a red of 105 and rank 10 gives 240, so the tint fades down the top ten, and
        // the result fits in a byte. Other ranks, or none, keep the plain background.
        if (classement >= 1 && classement <= 10)
            fond = getColorBests(std::uint8_t(classement * 15 + 90));
        p->fillRect(option.rect, fond);
        if (option.state & QStyle::State_Selected) {
            QColor s = option.palette.highlight().color();
            // Half transparent, so the tint of a top ten row still shows when it is selected.
            s.setAlpha(90);
            p->fillRect(option.rect, s);
        }
        QFont f = option.font;
        f.setBold(nom == Uextensions::MonPseudo);
        QColor couleur = Qt::black;
        // Tested after the player's own name, so a friend's green and bold win over the earlier
        // choice. Empty rows are not looked up.
        if (!nom.isEmpty() && Uinternet::InMesAmis(nom)) {
            couleur = QColor(0, 128, 0);
            f.setBold(true);
        }
        p->save();
        p->setFont(f);
        p->setPen(couleur);
        const QString t = index.data().toString();
        if (index.column() == 0)
            p->drawText(option.rect.adjusted(2, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), t);
        else
            p->drawText(option.rect, int(Qt::AlignCenter), t);
        p->restore();
    }
};

// The header grids: plain black text centred both ways.
class PeintreEntete : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->fillRect(option.rect, option.palette.button().color());
        p->save();
        p->setPen(option.palette.mid().color());
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        p->setPen(Qt::black);
        p->setFont(option.font);
        p->drawText(option.rect, int(Qt::AlignCenter), index.data().toString());
        p->restore();
    }
};

QTableWidget *grilleSimple(QWidget *parent, int colonnes, int lignes)
{
    // Columns come first in this function's parameters but rows come first in QTableWidget's.
    auto *g = new QTableWidget(lignes, colonnes, parent);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setShowGrid(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(17);
    g->verticalHeader()->setMinimumSectionSize(10);
    g->setFrameShape(QFrame::NoFrame);
    return g;
}

} // namespace

TliveScore::TliveScore(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("liveScore"));
    setWindowTitle(QStringLiteral("Feuille de score"));
    resize(427, 343);
    QFont gras = font();
    gras.setBold(true);
    // The children have no layout: place sets their geometry and FormShow the column widths.
    Ldonne = new QLabel(this);
    Ldonne->setFont(gras);
    Ltimer = new QLabel(this);
    Ltimer->setFont(gras);
    Ltimer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // h1 holds the two group titles and h2 the six column titles. They are separate tables above
    // grille, so they stay put when it scrolls.
    h1 = grilleSimple(this, 2, 1);
    h2 = grilleSimple(this, Colonnes, 1);
    for (QTableWidget *h : {h1, h2}) {
        h->setItemDelegate(new PeintreEntete(h));
        h->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        h->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        h->setSelectionMode(QAbstractItemView::NoSelection);
        h->setFocusPolicy(Qt::NoFocus);
        // Mouse events of a table arrive on its viewport, so that is where the filter must listen
        // to catch header clicks.
        h->viewport()->installEventFilter(this);
    }
    grille = grilleSimple(this, Colonnes, 1);
    grille->setObjectName(QStringLiteral("grille"));
    grille->setItemDelegate(new Peintre(grille));
    grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->setFrameShape(QFrame::StyledPanel);
    grille->viewport()->installEventFilter(this);
    grille->setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(this);
    Infos1 = menu->addAction(QStringLiteral("&Infos"));
    connect(Infos1, &QAction::triggered, this, [this] { Infos1Click(); });
    connect(grille, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menu->popup(grille->viewport()->mapToGlobal(p)); });

    optionStayOnTop = new QCheckBox(QStringLiteral("Garder cette feuille de score au-dessus du tapis"), this);
    optionCacheJointQuitte = new QCheckBox(QStringLiteral("Ne pas afficher les messages joint/quitte du Chat"), this);
    // The clicked signal comes only from the user, so the setChecked calls in FormShow do not run
    // these handlers.
    connect(optionStayOnTop, &QCheckBox::clicked, this, [this] { optionStayOnTopClick(); });
    connect(optionCacheJointQuitte, &QCheckBox::clicked, this, [this] { optionCacheJointQuitteClick(); });

    // Narrower, its options would be cut: the table may shrink it that far to find it room.
    setMinimumSize(std::max(optionStayOnTop->sizeHint().width(), optionCacheJointQuitte->sizeHint().width()) + 16,
                   200);
    Timer1 = new QTimer(this);
    // Timer1Timer takes its step from this interval, so changing it keeps the countdown right as
    // long as it is a whole number of seconds.
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    place();
}

TliveScore::~TliveScore() = default;

// Returns the single sheet, built on first use and left hidden. Its defaults are read only then;
// later changes to them do not move an existing sheet.
TliveScore *cree()
{
    if (!liveScore) {
        liveScore = new TliveScore;
        // The saved place, kept on the screen.
        QRect r(DefaultLeft, DefaultTop, std::max<int>(DefaultWidth, 200), std::max<int>(DefaultHeight, 150));
        if (const QScreen *e = QGuiApplication::primaryScreen()) {
            const QRect ecran = e->availableGeometry();
            // The size is cut to the screen before the position is clamped; a sheet wider than the
            // screen would otherwise put the upper limit below the lower one.
            r.setSize(r.size().boundedTo(ecran.size()));
            // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919,
            // a sheet 400 wide may start at 1520 at most.
            r.moveLeft(std::clamp(r.left(), ecran.left(), ecran.right() - r.width() + 1));
            r.moveTop(std::clamp(r.top(), ecran.top(), ecran.bottom() - r.height() + 1));
        }
        liveScore->setGeometry(r);
        Uplacement::FixeRegle(liveScore, Uplacement::Regle::Libre);
        // A window of the table's, as its chat: the window manager keeps it above the table,
        // which every card clicked would otherwise raise over it.
        Uplacement::FixeProprietaire(liveScore, Uplacement::Principale());
        liveScore->refreshStayOnTop();
    }
    return liveScore;
}

// ---- Rows ---------------------------------------------------------------------------------------

QString TliveScore::cellule(int ligne, int colonne) const
{
    // A cell never written has no item and reads as empty, like one holding an empty text.
    const QTableWidgetItem *i = grille->item(ligne, colonne);
    return i ? i->text() : QString();
}

int TliveScore::lignes() const
{
    return grille->rowCount();
}

QString TliveScore::donne() const
{
    return Ldonne->text();
}

QString TliveScore::minuterie() const
{
    return Ltimer->text();
}

bool TliveScore::minuterieActive() const
{
    return Timer1->isActive();
}

void TliveScore::ecrit(int ligne, int colonne, const QString &t)
{
    QTableWidgetItem *i = grille->item(ligne, colonne);
    // Items are made when first written, and the table then owns them. The row must already exist.
    if (!i) {
        i = new QTableWidgetItem;
        grille->setItem(ligne, colonne, i);
    }
    i->setText(t);
}

int TliveScore::cherche(const QString &nom) const
{
    // Names are compared without regard to case, and the first match counts.
    for (int r = 0; r < grille->rowCount(); ++r)
        if (cellule(r, 0).compare(nom, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

// Updates the row of a name, or adds one if the name is new. Empty arguments leave their cells as
// they are, so a message may change a single column.
void TliveScore::addLigne(const QString &c1, const QString &c2, const QString &c3, const QString &c4,
                          const QString &c5, const QString &c6)
{
    QMutexLocker verrou(&CSLive);
    int r = cherche(c1);
    if (r < 0) {
        // An empty first row is reused.
        if (!cellule(0, 0).isEmpty())
            grille->setRowCount(grille->rowCount() + 1);
        // After the step above the last row is the new one; when the first row was empty, the
        // sheet had only that row.
        r = grille->rowCount() - 1;
        ecrit(r, 0, c1);
    }
    const QString *c[5] = {&c2, &c3, &c4, &c5, &c6};
    for (int k = 0; k < 5; ++k) {
        if (c[k]->isEmpty())
            continue;
        // c[0] is the second argument and goes to column 1, hence k + 1. Writing column 3 asks for
        // the repaint that traite does once at its end.
        ecrit(r, k + 1, *c[k]);
        if (k + 1 == 3)
            hasToRefresh = true;
    }
}

void TliveScore::removeLigne(const QString &c1)
{
    QMutexLocker verrou(&CSLive);
    const int r = cherche(c1);
    if (r < 0)
        return;
    // The last remaining row is emptied, not removed, so the sheet keeps a row 0 that addLigne can
    // fill.
    if (grille->rowCount() <= 1) {
        for (int k = 0; k < Colonnes; ++k)
            ecrit(0, k, QString());
        return;
    }
    grille->removeRow(r);
}

void TliveScore::clear()
{
    QMutexLocker verrou(&CSLive);
    // One row stays, with an empty name, for addLigne to reuse.
    grille->setRowCount(1);
    ecrit(0, 0, QString());
    Ltimer->clear();
}

void TliveScore::updateNbDonne(int nb, int max)
{
    Ldonne->setText(QStringLiteral("Donne ") + QString::number(nb) + QLatin1Char('/') + QString::number(max));
}

void TliveScore::pseudoArrive(const QString &pseudo, const QString &cg)
{
    if (!liveOptionCacheJointQuitte)
        Uextensions::addChat(true, QStringLiteral(" *** ") + pseudo + QStringLiteral(" se connecte")
                                       + QStringLiteral(" *** "));
    const QString t = QStringLiteral("-");
    // The dashes matter for a name already in the sheet: empty texts would leave its earlier
    // scores in place. The option above silences only the chat notice, not the row.
    addLigne(pseudo, t, t, t, t, cg);
}

void TliveScore::pseudoPart(const QString &pseudo)
{
    if (!liveOptionCacheJointQuitte)
        Uextensions::addChat(true, QStringLiteral(" *** ") + pseudo + QStringLiteral(" se déconnecte")
                                       + QStringLiteral(" *** "));
    removeLigne(pseudo);
}

// ---- Applying a message -------------------------------------------------------------------------

void TliveScore::traite(const QByteArray &corps)
{
    for (const TEnregistrement &e : LitEnregistrements(corps)) {
        // Converts a field for display, and gives an empty text when the record holds fewer
        // fields.
        auto champ = [&e](int i) { return i < e.champs.size() ? texte(e.champs[i]) : QString(); };
        switch (e.genre) {
        case 1:
            updateNbDonne(e.nombres.value(0), e.nombres.value(1));
            break;
        case 2:
            addLigne(champ(0), champ(1), champ(2), champ(3), champ(4), champ(5));
            break;
        case 3:
            removeLigne(champ(0));
            break;
        case 4:
            clear();
            break;
        case 5:
            pseudoArrive(champ(0), champ(1));
            break;
        case 6:
            pseudoPart(champ(0));
            break;
        case 7:
            // Only the deal's columns change: its points, and a dash for its rank. The tournament
            // columns receive empty texts and stay.
            addLigne(champ(0), champ(1), QStringLiteral("-"), QString(), QString(), QString());
            break;
        case 8:
            // While the deal is played, its points column shows the trick number instead. A record
            // without its number is ignored.
            if (!e.nombres.isEmpty())
                addLigne(champ(0), QStringLiteral("Pli n°") + QString::number(e.nombres[0]), QStringLiteral("-"),
                         QString(), QString(), QString());
            break;
        case 9:
            if (!e.nombres.isEmpty())
                updateNextTournament(e.nombres[0]);
            break;
        case 10:
            // Changes only the last column, since the others are passed empty.
            addLigne(champ(0), QString(), QString(), QString(), QString(), champ(1));
            break;
        default:
            break;
        }
    }
    // One immediate repaint for the whole message, however many rows it changed, instead of one
    // per row.
    if (hasToRefresh) {
        grille->viewport()->repaint();
        hasToRefresh = false;
    }
}

// ---- Countdown ----------------------------------------------------------------------------------

void TliveScore::startTimer(int t)
{
    timing = t;
    // Restarts the interval if the timer was already running, so the first step comes a full 5
    // seconds after this call.
    Timer1->start();
    updateTimer(t);
}

void TliveScore::Timer1Timer()
{
    // From 12 the label shows 7, 2, then 0. From 10 it shows 5 and 0, and the timer stops one tick
    // later, when the count would fall below zero.
    timing -= Timer1->interval() / 1000;
    if (timing < 0) {
        timing = 0;
        Timer1->stop();
    }
    updateTimer(timing);
}

void TliveScore::updateTimer(int t)
{
    // The value -1 clears the label. Timer1Timer never passes it, as it stops at 0.
    if (t == -1)
        Ltimer->clear();
    else
        Ltimer->setText(QStringLiteral("Temps restant : ") + QString::number(t) + QLatin1Char('s'));
    // The text's width has changed, and place shares the top line between the two labels by that
    // width.
    place();
}

void TliveScore::updateNextTournament(int min)
{
    // Without this the next tick of the countdown would write over the announcement.
    Timer1->stop();
    Ltimer->setText(QStringLiteral("Prochain tournoi dans : ") + QString::number(min) + QStringLiteral(" min"));
    place();
}

// ---- Sorting ------------------------------------------------------------------------------------

bool TliveScore::compare(const QString &s1, const QString &s2) const
{
    // Answers whether s1 belongs after s2 in the current direction. Two whole numbers compare as
    // numbers, so 9 comes before 10 when ascending; otherwise both compare as upper-case text,
    // which puts "-" before the digits. Equal values answer false.
    const auto a = entier(s1), b = entier(s2);
    if (a && b)
        return ascendingOrder ? *a > *b : *a < *b;
    const QByteArray u1 = Uextensions::UpString(Uextensions::EnAnsi(s1));
    const QByteArray u2 = Uextensions::UpString(Uextensions::EnAnsi(s2));
    return ascendingOrder ? u1 > u2 : u1 < u2;
}

void TliveScore::orderBy(int colonne)
{
    QMutexLocker verrou(&CSLive);
    const int n = grille->rowCount();
    if (n < 2 || colonne < 0 || colonne >= Colonnes)
        return;
    // A second click on the same column reverses the order; another column starts ascending.
    if (colonne == orderedColumn) {
        ascendingOrder = !ascendingOrder;
    } else {
        orderedColumn = colonne;
        ascendingOrder = true;
    }
    // Rows past this bound keep their place below the sorted ones.
    const int fin = std::min(n, LignesTriees);
    // A selection sort: it finds the row that belongs at i and swaps once, so each position costs
    // at most one exchange of cells. Rows with equal values may change their relative order.
    for (int i = 0; i <= fin - 2; ++i) {
        int m = i;
        for (int j = i + 1; j < fin; ++j)
            if (compare(cellule(m, colonne), cellule(j, colonne)))
                m = j;
        if (m == i)
            continue;
        // Texts are swapped and the items stay, so a selected row remains selected by position,
        // whichever player lands in it.
        for (int k = 0; k < Colonnes; ++k) {
            const QString t = cellule(i, k);
            ecrit(i, k, cellule(m, k));
            ecrit(m, k, t);
        }
    }
}

void TliveScore::h2MouseUp(int x)
{
    const int c = h2->columnAt(x);
    // A click beyond the last column gives -1 and sorts nothing.
    if (c >= 0)
        orderBy(c);
}

void TliveScore::h1MouseUp(int x)
{
    // A group title sorts by the rank column of its group: title 0 gives column 2 and title 1
    // gives column 4.
    orderBy(2 * h1->columnAt(x) + 2);
}

// ---- Selection, options -------------------------------------------------------------------------

void TliveScore::UpdateSelection(int y)
{
    const int r = grille->rowAt(y);
    // Below the last row rowAt gives -1 and the selection stays.
    if (r >= 0)
        grille->selectRow(r);
}

void TliveScore::Infos1Click()
{
    const int r = grille->currentRow();
    if (r < 0)
        return;
    const QString nom = cellule(r, 0);
    // The single empty row of a cleared sheet can be selected but has no player to look up.
    if (nom.isEmpty())
        return;
    Ureseau::OuvreBrowser(Uextensions::DeAnsi(Uweb::InfosJoueur(Uextensions::EnAnsi(nom))));
}

void TliveScore::optionStayOnTopClick()
{
    liveOptionStayOnTop = optionStayOnTop->isChecked();
    refreshStayOnTop();
}

void TliveScore::optionCacheJointQuitteClick()
{
    liveOptionCacheJointQuitte = optionCacheJointQuitte->isChecked();
}

void TliveScore::refreshStayOnTop()
{
    const bool dessus = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (dessus == liveOptionStayOnTop)
        return;
    // Changing the flag hides the window in Qt, so it is shown again if it was visible. That show
    // passes through showEvent and FormShow, which forgets the sorted column.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, liveOptionStayOnTop);
    if (visible)
        show();
}

// ---- Layout -------------------------------------------------------------------------------------

void TliveScore::place()
{
    const int w = width(), h = height();
    // The countdown takes the room its text needs (the longer of the two labels' texts), the deal
    // counter the rest; the labels are as tall as their bold font.
    const int haut = std::max({18, Ldonne->sizeHint().height(), Ltimer->sizeHint().height()});
    // At a width of 400 the countdown gets at least 192 pixels; if its text needs 230 it takes
    // 230, and the deal counter is left with 154.
    const int minuterie = std::max(w / 2 - 8, Ltimer->sizeHint().width());
    Ltimer->setGeometry(w - 8 - minuterie, 6, minuterie, haut);
    Ldonne->setGeometry(8, 6, std::max(0, w - 16 - minuterie), haut);
    optionCacheJointQuitte->setGeometry(8, h - 24, w - 16, 20);
    optionStayOnTop->setGeometry(8, h - 46, w - 16, 20);
    const int entetes = 6 + haut + 6;
    // Only the height changes here: the size and left edge of h1 depend on the column widths,
    // which FormShow sets.
    h1->move(h1->x(), entetes);
    h2->setGeometry(4, entetes + 18, w - 8, 18);
    // Leaves 36 pixels for the two header rows above and 50 for the options below. With a height
    // of 343 and labels of 18, the grid starts at 66 and is 227 tall; it never gets less than 40.
    grille->setGeometry(4, entetes + 36, w - 8, std::max(40, h - entetes - 36 - 50));
}

void TliveScore::FormShow()
{
    // Forgets the sorted column, so the next header click starts ascending. The rows themselves
    // are not moved.
    orderedColumn = -1;
    ascendingOrder = true;
    // Must come first, because the widths below are computed from the width it gives h2.
    place();
    // Shares the width in half columns: five columns of two halves and a name column of three make
    // 13, that is 2 * 6 + 1. With h2 at 405 wide, 390 / 13 * 2 gives 60 per column and 90 for the
    // name.
    const int l = ((h2->width() - 15) / (2 * Colonnes + 1)) * 2;
    for (int k = 0; k < Colonnes; ++k)
        h2->setColumnWidth(k, l);
    h2->setColumnWidth(0, l * 3 / 2);
    const int c1 = h2->columnWidth(1);
    // h1 starts after the name column and spans columns 1 to 4; each of its two sections covers
    // one pair of points and rank.
    h1->setGeometry(h2->x() + h2->columnWidth(0), h2->y() - 18, 4 * c1, 18);
    h1->setColumnWidth(0, 2 * c1);
    h1->setColumnWidth(1, 4 * c1 - 2 * c1);
    for (int k = 0; k < Colonnes; ++k)
        grille->setColumnWidth(k, h2->columnWidth(k));
    static const char *const titres2[Colonnes] = {"pseudo", "points", "class.", "points", "class.", "général"};
    // FormShow runs again at each resize; setItem deletes the item it replaces, so the titles do
    // not pile up.
    for (int k = 0; k < Colonnes; ++k)
        h2->setItem(0, k, new QTableWidgetItem(QString::fromUtf8(titres2[k])));
    h1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("donne")));
    h1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("tournoi")));
    optionStayOnTop->setChecked(liveOptionStayOnTop);
    optionCacheJointQuitte->setChecked(liveOptionCacheJointQuitte);
}

void TliveScore::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A restore from the taskbar keeps the sheet's order and place.
    if (!e->spontaneous())
        FormShow();
}

void TliveScore::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The columns depend on the width, so they are all computed again. This also resets the sort
    // memory.
    FormShow();
}

bool TliveScore::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == h1->viewport() || o == h2->viewport())) {
        const int x = int(static_cast<QMouseEvent *>(e)->position().x());
        if (o == h2->viewport())
            h2MouseUp(x);
        else
            h1MouseUp(x);
        // A click on a header ends here and does not reach the table.
        return true;
    }
    if (o == grille->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
        const auto *m = static_cast<QMouseEvent *>(e);
        // Selects the row while the right button is held, so it is already current when the menu's
        // Infos reads it. The event still goes on to the table.
        if (m->buttons() & Qt::RightButton)
            UpdateSelection(int(m->position().y()));
    }
    return QWidget::eventFilter(o, e);
}

} // namespace UliveScore
