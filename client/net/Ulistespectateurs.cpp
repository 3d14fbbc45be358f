// The spectator list window.

#include "net/Ulistespectateurs.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "base/UinternetAmis.h"
#include "base/Uplacement.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace Ulistespectateurs {

namespace {

// Declared early because the menu actions inside the class use them, while their bodies come after
// it.
int placeDeRangee(int rangee);
QString nomDeRangee(int rangee);

// The window and its row menu. On the host, row 0 holds the count, row 1 is blank and the
// spectators start at row 2; the row tests here and in placeDeRangee depend on that layout. rangee
// keeps the row of the last right click for the menu actions.
class TListeSpectateurs : public QWidget {
public:
    TListeSpectateurs() : QWidget(nullptr, Qt::Window)
    {
        setWindowTitle(QStringLiteral("Liste des spectateurs"));
        auto *v = new QVBoxLayout(this);
        grille = new QListWidget;
        grille->setContextMenuPolicy(Qt::CustomContextMenu);
        v->addWidget(grille);
        auto *r = new QPushButton(QStringLiteral("&Rafraichir"));
        r->setDefault(true);
        v->addWidget(r);
        // The button does the same as the menu action: the host rebuilds the list, a guest sends a
        // new request.
        QObject::connect(r, &QPushButton::clicked, this, [] { Listedesspectateurs1Click(); });

        PopupMenu1 = new QMenu(this);
        Infos1 = PopupMenu1->addAction(QStringLiteral("Infos"));
        PopupMenu1->addSeparator();
        Kicker1 = PopupMenu1->addAction(QStringLiteral("Kick"));
        PopupMenu1->addSeparator();
        Ajoutermesamis1 = PopupMenu1->addAction(QStringLiteral("Ajouter à \"mes amis\""));
        Ajoutermesignore1 = PopupMenu1->addAction(QStringLiteral("Ajouter à \"mes ignore\""));
        PopupMenu1->addSeparator();
        Invitercommejoueur1 = PopupMenu1->addAction(QStringLiteral("Inviter comme joueur"));
        QObject::connect(Infos1, &QAction::triggered, this, [this] { Ureseau::DonneInformations(nomDeRangee(rangee)); });
        QObject::connect(Kicker1, &QAction::triggered, this, [this] {
            if (Uextensions::ConfirmeKick())
                Kicker(rangee);
        });
        QObject::connect(Ajoutermesamis1, &QAction::triggered, this, [this] { Uinternet::AjouterAmi(nomDeRangee(rangee)); });
        QObject::connect(Ajoutermesignore1, &QAction::triggered, this,
                         [this] { Uinternet::AjouterIgnore(nomDeRangee(rangee)); });
        QObject::connect(Invitercommejoueur1, &QAction::triggered, this, [this] { Inviter(rangee); });
        // The right button selects the row under it, then opens the menu.
        QObject::connect(grille, &QListWidget::customContextMenuRequested, this, [this](const QPoint &p) {
            // A click below the last row finds no item and gives -1, which PopupMenu1Popup turns
            // into disabled entries.
            rangee = grille->row(grille->itemAt(p));
            grille->setCurrentRow(rangee);
            PopupMenu1Popup();
            PopupMenu1->popup(grille->viewport()->mapToGlobal(p));
        });
    }

    void PopupMenu1Popup()
    {
        // Rows 0 and 1 are never a spectator, and the row must also still lead to a connected
        // place. Kicking and inviting further need this program to be the host.
        const bool nom = rangee > 1 && !nomDeRangee(rangee).isEmpty();
        Infos1->setEnabled(nom);
        Ajoutermesamis1->setEnabled(nom);
        Ajoutermesignore1->setEnabled(nom);
        Kicker1->setEnabled(nom && Ureseau::IsServ);
        const Ureseau::table &t = Ureseau::MaTable;
        bool libre = false;
        // Looks for a free seat among 1 to nombre - 1, never past 4: a table of 4 tests seats 1 to
        // 3, a table of 5 tests 1 to 4.
        for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
            libre = libre || !t.connected[k];
        Invitercommejoueur1->setEnabled(nom && Ureseau::IsServ && libre);
    }

    QListWidget *grille = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Infos1 = nullptr, *Kicker1 = nullptr, *Ajoutermesamis1 = nullptr, *Ajoutermesignore1 = nullptr,
            *Invitercommejoueur1 = nullptr;
    int rangee = -1;
};

QPointer<TListeSpectateurs> fenetre;

TListeSpectateurs &cree()
{
    if (!fenetre)
        fenetre = new TListeSpectateurs;
    return *fenetre;
}

// The place (1..10) of the spectator shown in a row, in place order skipping free places.
int placeDeRangee(int rangee)
{
    // Counts connected places until the one for this row. With places 2 and 5 connected, row 2
    // gives 2, row 3 gives 5 and row 4 gives 0. Rows 0 and 1 also give 0, because the count starts
    // at 1 when it is compared.
    int n = 0;
    for (int j = 1; j <= 10; ++j)
        if (Ureseau::spectateurs[j].connected && ++n == rangee - 1)
            return j;
    return 0;
}

QString nomDeRangee(int rangee)
{
    const int j = placeDeRangee(rangee);
    // Place 0 means no spectator in that row and gives an empty name, which callers test.
    return j ? Ureseau::spectateurs[j].pseudo : QString();
}

} // namespace

void Listedesspectateurs1Click()
{
    // Asked for by the player: in front, even if it was already open under another window.
    if (Ureseau::IsServ) {
        // Must come before the next line, because it creates the window if there is none and so
        // gives fenetre its value.
        MajListeSpectateurs();
        Uplacement::MontreDevant(fenetre);
        return;
    }
    TListeSpectateurs &f = cree();
    f.grille->clear();
    static const QStringList anciennes{QStringLiteral("1.03"), QStringLiteral("1.02"), QStringLiteral("1.01"),
                                       QStringLiteral("1.00")};
    // For these server versions no request is sent; the list shows two lines of explanation
    // instead.
    if (anciennes.contains(Ureseau::MaTable.VerServ)) {
        f.grille->addItems({QStringLiteral("La version du serveur"), QStringLiteral("ne permet pas cette option")});
    } else {
        // A placeholder that stands until the list is filled again.
        f.grille->addItems({QStringLiteral("chargement de la liste..."), QString()});
        // One byte carries both who asks and from where: a spectator at place 3 sends 35, a player
        // at seat 3 sends 3.
        Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock,
                              Ureseau::LigneDemandeSpectateurs(std::uint8_t(32 * Ureseau::IsSpectateur + Uia::mapos)));
    }
    Uplacement::MontreDevant(&f);
}

// Writes the rows in ascending place order after the count and a blank row. placeDeRangee walks
// the places in the same order to find its way back from a row, so the two must change together.
void MajListeSpectateurs()
{
    TListeSpectateurs &f = cree();
    f.grille->clear();
    QStringList noms;
    for (int j = 1; j <= 10; ++j)
        if (Ureseau::spectateurs[j].connected)
            noms << Ureseau::spectateurs[j].pseudo;
    const int n = int(noms.size());
    // Zero and one both take the singular.
    f.grille->addItem(QString::number(n)
                      + (n > 1 ? QStringLiteral(" spectateurs connectés") : QStringLiteral(" spectateur connecté")));
    f.grille->addItem(QString());
    f.grille->addItems(noms);
    f.show();
}

void Rafraichit()
{
    // MajListeSpectateurs always shows the window, so without the visibility test each arrival or
    // departure would open a list the player had closed.
    if (fenetre && fenetre->isVisible() && Ureseau::IsServ)
        MajListeSpectateurs();
}

QStringList Lignes()
{
    QStringList l;
    if (fenetre)
        for (int i = 0; i < fenetre->grille->count(); ++i)
            l << fenetre->grille->item(i)->text();
    return l;
}

void Kicker(int rangee)
{
    // The row is turned into a place at the time of the call, so it is read against the spectators
    // connected now, not those present when the list was drawn.
    const int j = placeDeRangee(rangee);
    if (!Ureseau::IsServ || !j)
        return;
    Ureseau::KickerLeSpectateur(std::uint8_t(j));
    // Brings the window in line with the places after the kick, since the rows below may now stand
    // for other spectators.
    Rafraichit();
}

void Inviter(int rangee)
{
    const int j = placeDeRangee(rangee);
    if (!Ureseau::IsServ || !j)
        return;
    const Ureseau::table &t = Ureseau::MaTable;
    // The seats are tested again here: one that was free when the menu opened may have been taken
    // since, and a caller may come without the menu.
    bool libre = false;
    for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
        libre = libre || !t.connected[k];
    if (!libre)
        return;
    const QString nom = Ureseau::spectateurs[j].pseudo;
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + nom + QStringLiteral(" est invité à la table")
                                      + QStringLiteral(" *** "));
    // The spectator gets the table's name, address and port on their own connection. No seat is
    // reserved and their place in the list is left as it is.
    Ureseau::EcritSurSlot(Ureseau::spectateurs[j].NumSock, Ureseau::LigneInvitation({t.NomServ, t.ip, t.port}));
}

void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Ulistespectateurs
