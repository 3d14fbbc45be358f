/*
 * Shows the program's message boxes and returns the button chosen. Message and OuiNon describe a
 * box as a Boite and hand it to montre, which records it, then takes the answer from the installed
 * g_repondeur, from the box's default button when there is no screen, or from a real QMessageBox.
 * The responder and the history are shared by the whole program until reset() clears them.
 */
#include "base/Uboites.h"

#include "base/Uplacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace Uboites {
namespace {

Repondeur g_repondeur;
std::vector<Boite> g_historique;

// The headless tools and benchmarks run the deal flow with a QCoreApplication only: no window to
// go above, no box to show.
bool avecFenetres()
{
    // The cast gives null for a plain QCoreApplication, and also when no application object exists
    // yet.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

bool sansEcran()
{
    if (!avecFenetres())
        return true;
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal") || p.isEmpty();
}

Bouton montre(Boite b, QWidget *parent)
{
    // A box without a parent, or whose parent is in the main window, goes over the window that
    // Devant() names.
    if (avecFenetres() && (!parent || parent->window() == Uplacement::Principale()))
        parent = Uplacement::Devant();
    b.parent = parent;
    // Recorded before any answer, so the history also holds the boxes that were never displayed.
    g_historique.push_back(b);
    if (g_repondeur)
        return g_repondeur(b);
    if (sansEcran())
        return b.parDefaut;

    QMessageBox box(parent);
    // A box without this flag could open hidden behind a parent that stays on top.
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (b.genre) {
    case Genre::Information: box.setIcon(QMessageBox::Information); break;
    case Genre::Erreur: box.setIcon(QMessageBox::Critical); break;
    case Genre::Avertissement: box.setIcon(QMessageBox::Warning); break;
    case Genre::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(b.titre);
    box.setText(b.texte);
    std::vector<std::pair<QAbstractButton *, Bouton>> boutons;
    for (Bouton x : b.boutons) {
        QPushButton *pb = nullptr;
        switch (x) {
        case Bouton::Ok: pb = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
        case Bouton::Oui: pb = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole); break;
        case Bouton::Non: pb = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole); break;
        case Bouton::Annuler: pb = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole); break;
        }
        if (x == b.parDefaut)
            box.setDefaultButton(pb);
        // Escape means Annuler, or Non in a box of two buttons, so dismissing a question never
        // counts as Oui.
        if (x == Bouton::Annuler || (x == Bouton::Non && b.boutons.size() == 2))
            box.setEscapeButton(pb);
        boutons.emplace_back(pb, x);
    }
    // The window manager cuts a caption wider than the box's title bar ("Conn… ible" over a short
    // text): the box is made wide enough for its caption in a bold title font, beside the title
    // bar's icon and buttons.
    if (auto *grille = qobject_cast<QGridLayout *>(box.layout())) {
        QFont titre = box.font();
        titre.setBold(true);
        // A caption 200 pixels wide in a font 16 high asks for 200 + 64 + 80 = 344 pixels.
        const int largeur = QFontMetrics(titre).horizontalAdvance(b.titre) + 4 * QFontMetrics(titre).height() + 80;
        // The spacer has no height and spans all the columns of a new last row, so it widens the
        // box without moving its contents.
        grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grille->rowCount(), 0, 1,
                        grille->columnCount());
    }
    box.exec();
    for (auto &[pb, x] : boutons)
        if (box.clickedButton() == pb)
            return x;
    // If no button of the list was clicked, the last one is the answer: Non for OuiNon.
    return b.boutons.back();
}

} // namespace

void Message(const QString &texte, const QString &titre, Genre genre, QWidget *parent)
{
    montre(Boite{genre, texte, titre, {Bouton::Ok}, Bouton::Ok}, parent);
}

bool OuiNon(const QString &texte, const QString &titre, QWidget *parent, Bouton parDefaut)
{
    return montre(Boite{Genre::Question, texte, titre, {Bouton::Oui, Bouton::Non}, parDefaut}, parent)
           == Bouton::Oui;
}

void setRepondeur(Repondeur r) { g_repondeur = std::move(r); }

const std::vector<Boite> &historique() { return g_historique; }

void reset()
{
    g_repondeur = nullptr;
    g_historique.clear();
}

} // namespace Uboites
