#include "app/Ulegende.h"

#include "app/Umain.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace Ulegende {

std::function<QPixmap(int)> IconeListe;
QPointer<Tlegende> legende;

namespace {

struct TLigne {
    int icone;
    const char *texte;
};
const TLigne Lignes[8] = {
    {9, "Le nom d'un joueur assis est écrit dans la couleur de sa place"},
    {12, "Table pleine : la partie est en cours"},
    {13, "Table incomplète : la partie est en cours"},
    {14, "Table en attente de joueurs (X : spectateurs refusés)"},
    {15, "Table jouée avec la signalisation"},
    {16, "Table hors classement"},
    {18, "Entrée filtrée : l'hôte choisit qui s'assoit"},
    {19, "Table protégée par un mot de passe"},
};

// A plain 16 x 16 stand-in for an icon of the table list.
QPixmap icone(int index)
{
    if (IconeListe) {
        const QPixmap p = IconeListe(index);
        if (!p.isNull())
            return p;
    }
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    switch (index) {
    case 9:
        g.setBrush(QColor(0, 120, 215));
        g.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        break;
    case 12:
    case 13:
    case 14: {
        const QColor c = index == 12 ? QColor(220, 30, 30) : index == 13 ? QColor(245, 150, 20) : QColor(40, 180, 60);
        g.setBrush(c);
        g.drawRect(QRectF(2.5, 2.5, 11, 11));
        g.setBrush(c.lighter(140));
        g.drawRect(QRectF(2.5, 2.5, 11, 3));
        break;
    }
    case 15:
        g.setBrush(QColor(250, 220, 60));
        g.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
        break;
    case 16:
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        g.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    case 18:
        g.setBrush(QColor(120, 120, 120));
        g.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14.5),
                                 QPointF(6.5, 14.5), QPointF(6.5, 8.5)}));
        break;
    case 19:
        g.setBrush(QColor(230, 190, 40));
        g.drawRect(QRectF(3.5, 7.5, 9, 7));
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(5, 2.5, 6, 9), 0, 180 * 16);
        break;
    default:
        break;
    }
    return p;
}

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
    for (const TLigne &l : Lignes)
        large = std::max(large, fontMetrics().horizontalAdvance(QString::fromUtf8(l.texte)) + 4);
    setFixedSize(32 + large + 8, 8 * 28 + 70);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    for (int i = 0; i < 8; ++i) {
        auto *l = new QLabel(QString::fromUtf8(Lignes[i].texte), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setGeometry(32, 12 + 28 * i, large, 18);
        lignes[i] = l;
        if (i == 0 || i == 3 || i == 7) {
            auto *b = new QFrame(this);
            b->setFrameShape(QFrame::HLine);
            b->setFrameShadow(QFrame::Sunken);
            b->setGeometry(8, 12 + 28 * i + 22, width() - 16, 4);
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
    for (int i = 0; i < 8; ++i)
        g.drawPixmap(7, lignes[i]->y() + 1, icone(Lignes[i].icone));
    // The "X" over the green cube's line.
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(12);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRect(15 - 8, lignes[3]->y() + 1, 16, 16), Qt::AlignCenter, QStringLiteral("X"));
}

void Tlegende::Button1Click() { hide(); }

void Installe()
{
    for (Umain::EtapeCreation &e : Umain::CreationsGardees)
        if (qstrcmp(e.nom, "Tlegende") == 0)
            e.cree = [] {
                if (!legende)
                    legende = new Tlegende(Umain::main);
            };
}

} // namespace Ulegende
