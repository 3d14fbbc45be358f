#include "app/UmainFichiers.h"

#include "app/Umain.h"
#include "game/Uextensions.h"

#include <QApplication>
#include <QFileDialog>

namespace Umain {

std::function<QString(QWidget *)> DialogueSauvegarde;
std::function<QString(QWidget *)> DialogueOuverture;

QString DemandeFichierDonne(QWidget *parent, bool sauvegarde)
{
    QFileDialog d(parent, sauvegarde ? QStringLiteral("Sauvegarder la donne") : QStringLiteral("Charger une donne"),
                  appdatapath.isEmpty() ? Uextensions::appdata() : appdatapath,
                  QStringLiteral("Donnes Velmorin (*.don)"));
    d.setAcceptMode(sauvegarde ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(sauvegarde ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("don"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

namespace {

// The dialog belongs to the window in front: the main window is disabled while the end-of-deal
// window is up, and a dialog owned by a disabled window could not be used.
QWidget *proprietaire()
{
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return main;
}

} // namespace

void Tmain::Sauvegarder1Click()
{
    QWidget *p = proprietaire();
    const QString nom = DialogueSauvegarde ? DialogueSauvegarde(p) : DemandeFichierDonne(p, true);
    if (nom.isEmpty())
        return;
    Uextensions::sauvepartie(nom);
}

void Tmain::Charger2Click()
{
    QWidget *p = proprietaire();
    const QString nom = DialogueOuverture ? DialogueOuverture(p) : DemandeFichierDonne(p, false);
    if (nom.isEmpty())
        return;
    // A file that cannot be read says so and leaves the game as it was.
    Uextensions::chargepartie(nom);
}

void resetFichiers()
{
    DialogueSauvegarde = nullptr;
    DialogueOuverture = nullptr;
}

} // namespace Umain
