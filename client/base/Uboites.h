#pragma once
// Every message box and question of the program goes through here, so that tests can answer
// and record them instead of waiting on a modal loop.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace Uboites {

enum class Bouton { Ok, Oui, Non, Annuler };
enum class Genre { Information, Erreur, Avertissement, Question };

struct Boite {
    Genre genre;
    QString texte;
    QString titre;
    std::vector<Bouton> boutons;
    Bouton parDefaut;
    // The window the box opens above: the one given, or for none (or the main window) the
    // window in front of the program, so that it never opens under a window that stays on top.
    QPointer<QWidget> parent = nullptr;
};

// Information or error with a single OK button.
void Message(const QString &texte, const QString &titre, Genre genre = Genre::Erreur,
             QWidget *parent = nullptr);
// Yes/No question; true for Yes.
bool OuiNon(const QString &texte, const QString &titre, QWidget *parent = nullptr,
            Bouton parDefaut = Bouton::Oui);

// Test seam: when set, every box is handed to it and its answer is used; nothing is shown.
// Without one, on a display-less platform (offscreen, minimal) boxes are recorded and answered
// with their default button rather than shown.
using Repondeur = std::function<Bouton(const Boite &)>;
void setRepondeur(Repondeur r);
// The boxes met since the last reset, in order.
const std::vector<Boite> &historique();
void reset();

} // namespace Uboites
