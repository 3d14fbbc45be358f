// The deal editor: the person places every card in a hand by clicks (the dog is what no hand
// holds), completes hands at random, then saves the deal as a deal file, loads one into the grid
// or plays it at once. Each opening starts from an empty deal.
#pragma once

#include "game/Types.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Uediteur {

// The edited deal; the dog is derived from the hands (blanc).
extern Tdonne ladonne;

// Per entry of the player-count choice: the player count and its hand size.
struct TnombreCartes {
    int nombre;
    int cartes;
};
inline constexpr TnombreCartes i2c[3] = {{3, 24}, {4, 18}, {5, 15}};

// The look of a card's label in one hand.
enum class Etat { Libre, Choisie, Ailleurs };

class Tediteur : public QDialog {
    Q_OBJECT
public:
    explicit Tediteur(QWidget *parent = nullptr);
    ~Tediteur() override;

    // Per hand: entries 1..78 the card labels, 79 the count label, 80..82 the outline
    // rectangles, 83 "Compléter", 84 "Vider", 85 the header picture.
    Arr<Arr<QWidget *, 1, 85>, 1, 5> hands{};
    Arr<QLabel *, 1, 6> doggy{};
    QGroupBox *Rnbj = nullptr, *Rdonneur = nullptr, *GroupBox1 = nullptr;
    QButtonGroup *choixNombre = nullptr, *choixDonneur = nullptr;
    QPushButton *Bsauver = nullptr, *Bcharger = nullptr, *Bjouer = nullptr, *Bquitter = nullptr;

    QLabel *carte(int hand, int c) const;
    QLabel *compte(int hand) const;
    QPushButton *completer(int hand) const;
    Etat etat(int hand, int c) const;
    // The chosen player count (3..5) and dealer (1..5).
    int nombreChoisi() const;
    int donneurChoisi() const;
    void choisitNombre(int nombre);
    void choisitDonneur(int donneur);

    // Toggles the label's card in its hand.
    void bleu(QLabel *label);
    // Recomputes and shows the dog: the lowest cards no hand holds, at most six.
    void blanc();
    bool isgooddonne() const;
    // Shows the hand columns of the chosen player count, and empties the others.
    void montreMains();
    // Reads a deal file into ladonne; false (with the message) when it cannot be read.
    bool chargepartieed(const QString &nom);

    // Without a display nobody could close it: shown without a modal loop.
    int exec() override;

public slots:
    void AClick(QLabel *label);
    void bcompleter(int hand);
    void bvider(int hand);
    void RnbjClick();
    void RdonneurClick();
    void BsauverClick();
    void BchargerClick();
    void BjouerClick();
    void BquitterClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void cree_tout();
    void peint(int hand, int c, Etat e);
    void majCompte(int hand);
    bool refuseSiIncorrecte();
};

// The window while it is open.
extern QPointer<Tediteur> editeur;

// Makes the window known to the on-demand windows.
void Installe();

} // namespace Uediteur
