// The play help: which cards were played and which lay in the dog, how many trumps and oudlers
// are gone, the card points of each side so far and each player's side.
#pragma once

#include <QPointer>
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

    // Where it hides the least of the deal: beside the table, or off the trick, the hand, the
    // dog or handful shown and the boxes to answer. Where the window as designed cannot be
    // put clear of them, it takes its narrow layout, a column that fits beside the trick.
    void Place();

public slots:
    void FormShow();
    void MiseAJour();
    void FormClose();

protected:
    void Joueurs();
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // The table's boxes, cards and names and the main window, watched: what comes under the
    // window moves it.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void dispose(bool etroite);
    void placeCamps();
    void verifiePlace();

    QGroupBox *m_indications = nullptr, *m_vues = nullptr, *m_camps = nullptr;
    QLabel *m_textes[4] = {}, *m_atout = nullptr, *m_legendes[2] = {};
    QTableView *m_bandes[2] = {};
    QTimer *m_verification = nullptr;
    QSize m_tailleEtroite;
    bool m_etroite = false;
    bool m_placee = false;
};

extern QPointer<TAideAuJeu> AideAuJeu;

// The menu entry "&Aide au jeu": closes the window when the entry is ticked, else shows it,
// except to a player (not a spectator) of a network game.
void MaideAuJeuClick();

void Installe();

} // namespace UaideAuJeu
