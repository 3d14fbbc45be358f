// The match score of a team challenge played on a game server: the two teams, each deal's
// scores and match points, a chart of the match points and how match points are computed.
#pragma once

#include "game/Types.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QChartView;
class QLabel;
class QLineSeries;
class QTabWidget;
class QTableWidget;

namespace UmatchScore {

// Filled by the network side.
extern QString equipe1, equipe2;
extern int nbDonnes, nbDonnesMax;
extern int score1, score2;                  // current match points, in thousandths
extern Arr<int, 1, 64> scores1, scores2;    // each deal's score of team 1, team 2
extern Arr<int, 1, 64> pm1, pm2;            // cumulated match points after each deal, thousandths

// The square root of a score difference, in thousandths of a match point (halves to even).
int deltaToPM(int difference);
// Match points in thousandths as "1.414"; "0" when not above 0.
QString pmToString(int pm);
// A text longer than longueur becomes its first longueur - 3 characters and "...".
QString tronquer(const QString &texte, int longueur);
// The background of a row of the recap from its two score cells (a cell that is not a number
// counts as -1): light green when team 1 won the deal, light pink when team 2 did, else none
// (an invalid colour).
QColor couleurLigne(const QString &scoreEquipe1, const QString &scoreEquipe2);

class TmatchScore : public QWidget {
    Q_OBJECT
public:
    explicit TmatchScore(QWidget *parent = nullptr);

    QLabel *matchLabel = nullptr, *donnesLabel = nullptr, *scoreLabel = nullptr;
    QTabWidget *pages = nullptr;
    QTableWidget *h1 = nullptr, *h2 = nullptr, *grille = nullptr;
    QChartView *Chart1 = nullptr;
    QLineSeries *matchSeries[2] = {nullptr, nullptr};
    QLabel *explication = nullptr, *pm1Label = nullptr, *pm2Label = nullptr, *pm3Label = nullptr;

public slots:
    void clear();
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TmatchScore> matchScore;

// Redraws the window, when it exists, from the data above.
void rafraichir();

void Installe();
void reset();

} // namespace UmatchScore
