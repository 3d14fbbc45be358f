// The end-of-deal window: the result and its explanation, the score grid and chart, the review
// of the tricks, and the way on (next deal, stop, replay, save the deal). Shown without being
// modal after every deal while the main window is disabled.
#pragma once

#include "game/Types.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QChart;
class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace Umain {
class TImage;
}

namespace Ufinpartie {

class Tfinpartie : public QWidget {
    Q_OBJECT
public:
    explicit Tfinpartie(QWidget *parent = nullptr);
    ~Tfinpartie() override;

    // Shows the window for the deal just finished: FormShow, then the first activation.
    void Montre();

    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    QTabWidget *pages = nullptr;         // "Détails", "Explication", "Evolution des scores"
    QLabel *Lpreneur = nullptr, *Lappele = nullptr, *LappeleTitre = nullptr, *Lcontrat = nullptr,
           *LcontratTitre = nullptr, *LprimesTitre = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr, *Label10Titre = nullptr, *Label11 = nullptr, *Label11Titre = nullptr,
           *Label14 = nullptr, *Label17 = nullptr, *Label20 = nullptr, *Label22 = nullptr, *Label25 = nullptr,
           *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr, *Label34 = nullptr,
           *Label36 = nullptr, *Label39 = nullptr, *Label40 = nullptr, *Label42 = nullptr, *Label50 = nullptr,
           *Label51 = nullptr, *Label55 = nullptr;
    QLabel *LdefenseTotal = nullptr;    // the total for one defender
    QListWidget *ListBox1 = nullptr;     // the bonus texts
    QTableWidget *details = nullptr;     // the score grid: names on top, row numbers on the left
    QLabel *LfeuilleIncomplete = nullptr; // under the grid when the sheet misses deals of the table
    QChartView *Chart1 = nullptr;        // "Scores"
    QPushButton *Bcontinue = nullptr, *BRmains = nullptr, *BRplis = nullptr, *Brejoue = nullptr,
                *Bsauver = nullptr, *Barrete = nullptr;
    // The trick review.
    QGroupBox *Grevue = nullptr;
    QLabel *LvoirMain = nullptr;         // "Voir la main de"
    QComboBox *Rqui = nullptr, *RNumPli = nullptr;
    QPushButton *Rprec = nullptr, *Rsuiv = nullptr, *Rmains = nullptr, *Rfin = nullptr, *bugjouerie = nullptr;

public slots:
    void BcontinueClick();
    void BarreteClick();
    void BrejoueClick();
    void BsauverClick();
    void BRmainsClick();
    void BRplisClick();
    void RVoirClick();
    void Reply4Click();
    void RprecClick();
    void RfinClick();
    void bugjouerieClick();
    void Label55Click();
    // The match points of the computer replay on Label55 (green, or maroon when negative).
    void MontrePM(bool positif, const QString &texte, const QString &bulle);

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void creeComposants();
    void rempliPages();
    void prepareGrille();
    void rempliGrille();
    void placeNomsRevue();
    // The window's size with its frame.
    QSize cadre() const;
    // A place for the review box beside the main window, inside the screen, when there is one.
    std::optional<QPoint> placeACote() const;
    // Without room beside the main window: the table's corner for the review box that hides the
    // least of the trick and the names (table coordinates); the hands leave it free.
    QRect coinRevue() const;
    void dessineMainsRevue();
    // The size of the window's content, under its caption strip: the window follows at once.
    void fixeTaille(QSize s);
    // The Explication page's words after its figures, in agreement with them.
    QLabel *m_motBouts = nullptr, *m_motPointsFaut = nullptr, *m_motPointsContrat = nullptr,
           *m_motPointsTotal = nullptr;
    bool m_fermeture = false;
    bool m_activee = false;
    // The window's size outside the trick review: wider than designed when the font asks for
    // it, so that the bonus list holds its longest line.
    QSize m_taille;
    // What the window shows under its caption strip.
    QWidget *m_corps = nullptr;
};

// The window; null until created at start-up.
extern QPointer<Tfinpartie> finpartie;

// Module state of the window's unit.
extern bool statusson;                  // the sound switch while the window is up
extern int oldx1, oldy1;                // the window's place before the review
extern std::int64_t first;              // when the focus last went back to the table chat
extern int slide_down;                  // half a card's height during the review (50 before)
// Four players: how far the review moved each seat's played card down (up when negative).
extern Arr<int, 1, 5> DecalagesRevue;

// The main window's review image (four players); made on first use over the table.
extern QPointer<Umain::TImage> revue;
// The hands drawn by the last showing of a trick in the review, by seat (for the display's checks).
extern Arr<TEnsCartes, 1, 5> MainsRevue;
// Four players: where each of those hands lies on the table. And the table's corner the hands
// leave to the review box when it has no room beside the main window (empty otherwise).
extern Arr<QRect, 1, 5> MainsZones;
// Four players: each card of those hands where it was drawn, in drawing order (a later one lies
// over an earlier one).
struct TCarteRevue {
    std::uint8_t seat = 0;
    Tcarte carte = 0;
    QRect place;
};
extern QList<TCarteRevue> CartesRevue;
// Three and five players: where the reviewed hand lies on the hand picture.
extern QRect MainRevue;
extern QRect ReserveRevue;

// Services of other windows, each set by the unit that provides it; nothing until then.
extern std::function<void()> MontreVoirLesJeux;        // the hands viewer
extern std::function<void()> OuvreRapportIA;           // the AI fault-report form, report layout
extern std::function<void()> MessageSuivantTable;      // dispatches the next queued table message
extern std::function<bool()> EnvoieProf;               // teacher mode: sends the deal; true when sent

// Creates the window (the start-up step) and binds it to the deal flow.
void CreeFenetre();
// Deletes the window and puts the unit's state back (tests).
void resetFenetre();

} // namespace Ufinpartie
