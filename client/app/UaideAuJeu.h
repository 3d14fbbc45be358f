// The play help: which cards were played and which lay in the dog, how many trumps and oudlers
// are gone, the card points of each side so far and each player's side.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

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

public slots:
    void FormShow();
    void MiseAJour();
    void FormClose();

protected:
    void Joueurs();
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};

extern QPointer<TAideAuJeu> AideAuJeu;

// The menu entry "&Aide au jeu": closes the window when the entry is ticked, else shows it,
// except to a player (not a spectator) of a network game.
void MaideAuJeuClick();

void Installe();

} // namespace UaideAuJeu
