#include "app/UmainFichiers.h"

#include "app/Umain.h"
#include "game/Uextensions.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QTreeView>

namespace Umain {

std::function<QString(QWidget *)> DialogueSauvegarde;
std::function<QString(QWidget *)> DialogueOuverture;

namespace {

// The kinds of the file list in French: the deal files by name, not by a system's guess.
class TTypesFichiers : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Dossier");
        if (info.suffix().compare(QLatin1String("don"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Donne Velmorin");
        return QStringLiteral("Fichier");
    }
};

} // namespace

QString DemandeFichierDonne(QWidget *parent, bool sauvegarde)
{
    QFileDialog d(parent, sauvegarde ? QStringLiteral("Sauvegarder la donne") : QStringLiteral("Charger une donne"),
                  appdatapath.isEmpty() ? Uextensions::appdata() : appdatapath,
                  QStringLiteral("Donnes Velmorin (*.don)"));
    d.setObjectName(QStringLiteral("DialogueDonne"));
    // The program's own dialog, whatever the desktop: its list is the one set up here.
    d.setOption(QFileDialog::DontUseNativeDialog);
    TTypesFichiers types;
    d.setIconProvider(&types);
    d.setAcceptMode(sauvegarde ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(sauvegarde ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("don"));
    // The detailed list, each column as wide as what it shows (sizes, kinds, dates whole).
    d.setViewMode(QFileDialog::Detail);
    if (auto *liste = d.findChild<QTreeView *>(QStringLiteral("treeView")))
        for (int c = 1; c < liste->header()->count(); ++c)
            liste->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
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
