// The score sheet: the recorded totals of the offline games for three, four or five players, as
// a table of names and totals and a chart of the running totals.
#pragma once

#include <QDialog>
#include <QPointer>

class QChartView;
class QPainter;
class QStyleOptionViewItem;
class QLabel;
class QPushButton;
class QTableWidget;

namespace Uscores {

class Tscores : public QDialog {
    Q_OBJECT
public:
    explicit Tscores(QWidget *parent = nullptr);

    QTableWidget *details = nullptr;
    QChartView *Chart1 = nullptr;
    // Under the totals when the game's sheet misses deals of the table.
    QLabel *LfeuilleIncomplete = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Bok = nullptr;
    // The player count shown.
    int affiche_ = 0;

public slots:
    void FormShow();
    void Button1Click(int nombre);
    void BokClick();

protected:
    void showEvent(QShowEvent *e) override;
};

// Shows the totals of the player count on the window, from the game's tables.
void affiche(int nombre);

// A score grid's cell text in black, centred on one line; a text wider than the cell (a long
// name) keeps its beginning and ends with "…", where centred it would lose both ends. The score
// grids of this window and of the end-of-deal window write their cells so.
void EcritCentre(QPainter *p, const QStyleOptionViewItem &option, const QString &texte);

extern QPointer<Tscores> scores;

void Installe();

} // namespace Uscores
