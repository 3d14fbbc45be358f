// The play help: which cards were played and which lay in the dog, how many trumps and oudlers
// are gone, the card points of each side so far and each player's side.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QTableView;
class QTableWidget;
class QTimer;

namespace UaideAuJeu {

// "Attaque" for side 1, "Défense" for side 2, empty otherwise.
QString camp(int side);

class TAideAuJeu : public QWidget {
    Q_OBJECT
public:
    explicit TAideAuJeu(QWidget *parent = nullptr);

    QLabel *atouts = nullptr, *bouts = nullptr, *attaque = nullptr, *defense = nullptr;
    // Plain suits; trumps 1..11; trumps 12..21 and the Excuse; the players' sides.
    QTableWidget *StringGrid1 = nullptr, *StringGrid2 = nullptr, *StringGrid3 = nullptr, *StringGrid4 = nullptr;

    // The text of a card's cell.
    QString cellule(int carte) const;

    // Where it hides the least: clear of the hands the trick review shows; then out from under
    // the end-of-deal window (its scores or the review's box); then clear of the trick, the hand
    // and every label, button and box the table shows, the menus and the title bar; then of what
    // comes during the deal; beside the table rather than on it. Where a column layout hides less
    // than the window as designed, it takes that layout, which fits beside the trick. The seats'
    // names give way to it where it must stand on their row.
    void Place();

public slots:
    void FormShow();
    void MiseAJour();
    void FormClose();

protected:
    void Joueurs();
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // The table's controls, labels and pictures and the main window, watched: what comes under
    // the window moves it.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Disposition { Large, Colonne, Serree };
    void dispose(Disposition d);
    void placeCamps();
    void verifiePlace();
    // The seats' names laid out again around where the window now stands, or without it.
    void laisseLesNoms();

    QGroupBox *m_indications = nullptr, *m_vues = nullptr, *m_camps = nullptr;
    QLabel *m_textes[4] = {}, *m_atout = nullptr, *m_legendes[2] = {};
    QTableView *m_bandes[2] = {};
    QTimer *m_verification = nullptr, *m_noms = nullptr;
    QSize m_tailles[3];
    Disposition m_disposition = Disposition::Large;
    bool m_placee = false;
};

extern QPointer<TAideAuJeu> AideAuJeu;

// Another window's place on the table by the same rule: for a frame of that size, the corner that
// hides least of the `fenetres` (frames of other windows), then of what the player reads or
// clicks now (`cache`, in pixels, both together), then of what comes in the course of the deal;
// the nearest to `pres` among equals. The main window must be shown.
struct TPlaceSurLaTable {
    QPoint coin;
    qint64 cache = 0;
};
TPlaceSurLaTable PlaceSurLaTable(QSize cadre, const QRect &zone, QPoint pres, const QList<QRect> &fenetres = {});
// What a frame at that place hides of the `fenetres` and of what the player reads or clicks now.
qint64 CacheSurLaTable(const QRect &cadre, const QList<QRect> &fenetres = {});

// The window's frame on the screen while it is shown over the table, else empty: the seats'
// names stop short of it.
QRect CadreSurLaTable();

// The person's hand on the screen, its lowered cards and the room of the raised ones; empty
// while the table shows no hand.
QRect MainSurLaTable();

// The menu entry "&Aide au jeu": closes the window when the entry is ticked, else shows it,
// except to a player (not a spectator) of a network game.
void MaideAuJeuClick();

void Installe();

} // namespace UaideAuJeu
