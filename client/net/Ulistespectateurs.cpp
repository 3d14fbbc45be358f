// The spectator list window.

#include "net/Ulistespectateurs.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace Ulistespectateurs {

namespace {

class TListeSpectateurs : public QWidget {
public:
    TListeSpectateurs() : QWidget(nullptr, Qt::Window)
    {
        setWindowTitle(QStringLiteral("Liste des spectateurs"));
        auto *v = new QVBoxLayout(this);
        grille = new QListWidget;
        v->addWidget(grille);
        auto *r = new QPushButton(QStringLiteral("&Rafraichir"));
        r->setDefault(true);
        v->addWidget(r);
        QObject::connect(r, &QPushButton::clicked, this, [] { Listedesspectateurs1Click(); });
    }
    QListWidget *grille = nullptr;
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
    int n = 0;
    for (int j = 1; j <= 10; ++j)
        if (Ureseau::spectateurs[j].connected && ++n == rangee - 1)
            return j;
    return 0;
}

} // namespace

void Listedesspectateurs1Click()
{
    if (Ureseau::IsServ) {
        MajListeSpectateurs();
        return;
    }
    TListeSpectateurs &f = cree();
    f.grille->clear();
    static const QStringList anciennes{QStringLiteral("1.03"), QStringLiteral("1.02"), QStringLiteral("1.01"),
                                       QStringLiteral("1.00")};
    if (anciennes.contains(Ureseau::MaTable.VerServ)) {
        f.grille->addItems({QStringLiteral("La version du serveur"), QStringLiteral("ne permet pas cette option")});
    } else {
        f.grille->addItems({QStringLiteral("chargement de la liste..."), QString()});
        Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock,
                              Ureseau::LigneDemandeSpectateurs(std::uint8_t(32 * Ureseau::IsSpectateur + Uia::mapos)));
    }
    f.show();
}

void MajListeSpectateurs()
{
    TListeSpectateurs &f = cree();
    f.grille->clear();
    QStringList noms;
    for (int j = 1; j <= 10; ++j)
        if (Ureseau::spectateurs[j].connected)
            noms << Ureseau::spectateurs[j].pseudo;
    const int n = int(noms.size());
    f.grille->addItem(QString::number(n)
                      + (n > 1 ? QStringLiteral(" spectateurs connectés") : QStringLiteral(" spectateur connecté")));
    f.grille->addItem(QString());
    f.grille->addItems(noms);
    f.show();
}

void Rafraichit()
{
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
    const int j = placeDeRangee(rangee);
    if (!Ureseau::IsServ || !j)
        return;
    Ureseau::KickerLeSpectateur(std::uint8_t(j));
    Rafraichit();
}

void Inviter(int rangee)
{
    const int j = placeDeRangee(rangee);
    if (!Ureseau::IsServ || !j)
        return;
    const Ureseau::table &t = Ureseau::MaTable;
    bool libre = false;
    for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
        libre = libre || !t.connected[k];
    if (!libre)
        return;
    const QString nom = Ureseau::spectateurs[j].pseudo;
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + nom + QStringLiteral(" est invité à la table")
                                      + QStringLiteral(" *** "));
    Ureseau::EcritSurSlot(Ureseau::spectateurs[j].NumSock, Ureseau::LigneInvitation({t.NomServ, t.ip, t.port}));
}

void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Ulistespectateurs
