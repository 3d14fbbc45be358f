// The live-score window's unit: its options, the place it opens at, the reading of the live
// server's score records (message 0x7F), and the sheet itself ("Feuille de score").
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;

namespace UliveScore {

extern bool liveOptionStayOnTop;
extern bool liveOptionCacheJointQuitte;  // hide the joins and leaves
// Where the window opens when first created.
extern std::int32_t DefaultLeft;
extern std::int32_t DefaultTop;
extern std::int32_t DefaultWidth;
extern std::int32_t DefaultHeight;

// One record of a 0x7F message: its kind (1..10) and its sub-fields, as the sheet applies them.
//   1 deal counter: nombres = {deal, deals}
//   2 a row: champs = name, deal points, deal rank, tournament points, tournament rank, overall
//   3 remove a row: champs = {name}
//   4 empty the sheet
//   5 a player arrives: champs = name, overall
//   6 a player leaves: champs = {name}
//   7 champs = name, text
//   8 champs = {name}, nombres = {trick} when given
//   9 nombres = {minutes to the next tournament} when given
//  10 champs = name, overall
struct TEnregistrement {
    std::uint8_t genre = 0;
    QList<QByteArray> champs;
    QList<int> nombres;
    bool operator==(const TEnregistrement &) const = default;
};

// Reads the records of a message body (after the type byte). A record ends at 0xFD, 0xFE or
// 0xFF, a sub-field also at 0xFC; an empty record ends the message; unknown kinds and a deal
// counter shorter than two bytes are skipped.
QList<TEnregistrement> LitEnregistrements(const QByteArray &corps);

// The tint of a top-ten row: red = taux, green and blue full.
QColor getColorBests(std::uint8_t taux);

// Guards the sheet's rows.
extern QRecursiveMutex CSLive;

// The sheet. Every cell holds the text the server sent; one row per player name (compared
// without regard to letter case); the grid never has fewer than one row.
class TliveScore : public QWidget {
    Q_OBJECT
public:
    explicit TliveScore(QWidget *owner = nullptr);
    ~TliveScore() override;

    // Applies one 0x7F message (its body, after the type byte).
    void traite(const QByteArray &corps);
    // The countdown from t seconds.
    void startTimer(int t);
    Q_INVOKABLE void clear();
    // One tick of the countdown (every 5 s).
    void Timer1Timer();
    // Sorts by a column: the same column again flips the order.
    void orderBy(int colonne);
    // A click on the header grids at x (pixels in the header): h2 sorts by the column under the
    // pointer; h1 by the rank under "donne" or "tournoi", or by name beside its cells.
    void h2MouseUp(int x);
    void h1MouseUp(int x);
    // The row under y (pixels in the sheet) becomes the selected one.
    void UpdateSelection(int y);
    // The selected player's page on the web site.
    void Infos1Click();
    void optionStayOnTopClick();
    void optionCacheJointQuitteClick();
    void refreshStayOnTop();
    // Places the headers and the columns; the sort starts afresh.
    void FormShow();

    // What the sheet shows, for the tests and the screenshots.
    QString cellule(int ligne, int colonne) const;
    int lignes() const;
    QString donne() const;
    QString minuterie() const;
    bool minuterieActive() const;
    int timing = 0;
    int orderedColumn = -1;
    bool ascendingOrder = true;

    QLabel *Ldonne = nullptr;
    QLabel *Ltimer = nullptr;
    QTableWidget *h1 = nullptr;
    QTableWidget *h2 = nullptr;
    QTableWidget *grille = nullptr;
    QMenu *menu = nullptr;
    QAction *Infos1 = nullptr;
    QCheckBox *optionStayOnTop = nullptr;
    QCheckBox *optionCacheJointQuitte = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void updateNbDonne(int nb, int max);
    void addLigne(const QString &c1, const QString &c2, const QString &c3, const QString &c4, const QString &c5,
                  const QString &c6);
    void removeLigne(const QString &c1);
    void pseudoArrive(const QString &pseudo, const QString &cg);
    void pseudoPart(const QString &pseudo);
    void updateTimer(int t);
    void updateNextTournament(int min);
    bool compare(const QString &s1, const QString &s2) const;
    int cherche(const QString &nom) const;
    void ecrit(int ligne, int colonne, const QString &texte);
    void place();
    bool hasToRefresh = false;
};

// The one sheet, null until first shown.
extern QPointer<TliveScore> liveScore;
// The sheet, made at its saved place when missing.
TliveScore *cree();

void reset();

} // namespace UliveScore
