// The seating of a team match on a game server: at each quarter the captain of the attacking
// side picks which of his players attacks and which defenders sit West, North and East; the
// choice goes to the server.
#pragma once

#include "game/Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace UplacementJoueurs {

// Filled by the network side before the window shows.
extern std::uint8_t rotation;               // the quarter, 1..4
extern QString score;                       // the current score, as text
extern Arr<QString, 1, 4> attaquants;       // the names offered for the attacker
extern Arr<QString, 1, 4> defenseurs;       // the names offered for the defenders
// The names chosen.
extern QString attaquant, ouest, nord, est;

class TplacementJoueurs : public QWidget {
    Q_OBJECT
public:
    explicit TplacementJoueurs(QWidget *parent = nullptr);

    QLabel *LabelRotation = nullptr, *LabelScore = nullptr;
    QComboBox *ComboAttaquant = nullptr, *ComboOuest = nullptr, *ComboNord = nullptr, *ComboEst = nullptr;
    QPushButton *Bvalider = nullptr;

    void FormShow();
    void ComboSelect(QComboBox *liste);
    void BvaliderClick();

protected:
    void showEvent(QShowEvent *e) override;
};

// Fills a list: an empty item first, then each name that is not empty, sorted; nothing selected.
void ajouterJoueurs(QComboBox *liste, const Arr<QString, 1, 4> &noms);
// The other list loses its selection when it holds the name just chosen.
void enleverPossibilite(const QString &nom, QComboBox *changee, QComboBox *autre);

extern QPointer<TplacementJoueurs> placementJoueurs;

void Installe();
void reset();

} // namespace UplacementJoueurs
