/*
 * Builds a small fixed-size window that explains the icons of the table list, one text line per
 * entry of Uinternet::Legende. The constructor lays out labels, rules and button; paintEvent then
 * draws each icon at the height of the label with the same index. Installe creates nothing itself:
 * it fills the start-up step named "Tlegende", and the window is built when that step runs.
 */
#include "app/Ulegende.h"

#include "app/Umain.h"
#include "lobby/UinternetIcones.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace Ulegende {

QPointer<Tlegende> legende;

namespace {

constexpr int NombreLignes = int(std::size(Uinternet::Legende));
constexpr int Interligne = 28;

} // namespace

Tlegende::Tlegende(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("legende"));
    setWindowTitle(QStringLiteral("Légende de la liste des tables"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Each line in full, whatever the font.
    int large = 340;
    for (const Uinternet::TLigneLegende &l : Uinternet::Legende)
        large = std::max(large, fontMetrics().horizontalAdvance(QString::fromUtf8(l.texte)) + 4);
    // The left 32 pixels are the icon column. With 10 lines the height is 350: the last label
    // starts at 264, its rule at 286, and the button at 310, clear of both.
    setFixedSize(32 + large + 8, NombreLignes * Interligne + 70);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    for (int i = 0; i < NombreLignes; ++i) {
        auto *l = new QLabel(QString::fromUtf8(Uinternet::Legende[i].texte), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setGeometry(32, 12 + Interligne * i, large, 18);
        // Kept in array order, because paintEvent looks up the label of entry i as lignes[i].
        lignes.append(l);
        // A rule between the seats, the table's state and the table's kind, and under the last.
        if (i + 1 == NombreLignes || Uinternet::Legende[i + 1].genre != Uinternet::Legende[i].genre) {
            auto *b = new QFrame(this);
            b->setFrameShape(QFrame::HLine);
            b->setFrameShadow(QFrame::Sunken);
            b->setGeometry(8, 12 + Interligne * i + 22, width() - 16, 4);
        }
    }
    Button1 = new QPushButton(QStringLiteral("&Fermer"), this);
    Button1->setGeometry((width() - 90) / 2, height() - 40, 90, 28);
    connect(Button1, &QPushButton::clicked, this, &Tlegende::Button1Click);
}

void Tlegende::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter g(this);
    // Each icon as the list draws it: a state's icon by the state it stands for, its trick's
    // number over it.
    for (int i = 0; i < NombreLignes; ++i) {
        const Uinternet::TLigneLegende &l = Uinternet::Legende[i];
        const QRect zone(7, lignes[i]->y(), 16, lignes[i]->height());
        if (l.genre == Uinternet::GenreLegende::Etat)
            Uinternet::DessineEtat(g, zone, l.exemple);
        else
            g.drawPixmap(zone.left(), zone.top() + (zone.height() - Uinternet::HauteurIcone) / 2,
                         Uinternet::IconeTable(l.icone));
    }
}

void Tlegende::Button1Click() { hide(); }

void Installe()
{
    for (Umain::EtapeCreation &e : Umain::CreationsGardees)
        if (qstrcmp(e.nom, "Tlegende") == 0)
            e.cree = [] {
                // Umain::main is read when the step runs, not when Installe does. The QPointer
                // goes back to null if the window is deleted with its parent, so a later run
                // builds a new one.
                if (!legende)
                    legende = new Tlegende(Umain::main);
            };
}

} // namespace Ulegende
