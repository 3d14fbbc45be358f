// The main menu's deal files: "Sauvegarder" writes the current deal, "Charger" reads one and
// starts it. The file dialogs go through two replaceable functions so that tests name the files.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace Umain {

// The file the save dialog of deal files gives; empty when cancelled.
extern std::function<QString(QWidget *parent)> DialogueSauvegarde;
// The file the open dialog of deal files gives; empty when cancelled.
extern std::function<QString(QWidget *parent)> DialogueOuverture;

// The dialogs as the program shows them: filter "Donnes Velmorin", starting in the per-user
// folder, ".don" added to a saved name without a suffix.
QString DemandeFichierDonne(QWidget *parent, bool sauvegarde);

void resetFichiers();

} // namespace Umain
