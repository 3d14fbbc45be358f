/*
 * Asks which seat the person takes and answers with a number counted from 1. The setters come
 * first, then FormShow trims the five seats to the player count and checks a default one, and
 * finally BokClick or the display-less end of exec turns the checked entry into the answer. That
 * answer is the entry's rank among those left, not its button id, so removing a seat renumbers the
 * ones after it.
 */
#include "app/UchoisiPosition.h"

#include "app/Uressources.h"
#include "base/UsansCadre.h"
#include "game/Uextensions.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace UchoisiPosition {

std::function<void(TChoisiPosition &)> AvantReponse;

namespace {

const char *const Entrees[5] = {"Donneur", "Entameur", "Face, côté donneur", "Face, côté dernier", "Avant donneur"};

bool sansEcran()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

} // namespace

TChoisiPosition::TChoisiPosition(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ChoisiPosition"));
    setWindowTitle(QStringLiteral("Position"));
    // No system buttons: the question is answered by its OK.
    QWidget *corps = UsansCadre::Habille(this);
    auto *texte = new QLabel(QStringLiteral("Choisissez la postion que vous (Sud) allez jouer :"), corps);
    texte->setWordWrap(true);
    positions = new QGroupBox(corps);
    positions->setObjectName(QStringLiteral("positions"));
    new QVBoxLayout(positions);
    choix = new QButtonGroup(this);
    Bok = new QPushButton(QStringLiteral("OK"), corps);
    Bok->setDefault(true);
    connect(Bok, &QPushButton::clicked, this, &TChoisiPosition::BokClick);
    for (int k = 0; k < 5; ++k) {
        auto *r = new QRadioButton(QString::fromUtf8(Entrees[k]), positions);
        positions->layout()->addWidget(r);
        choix->addButton(r, k);
    }
    // As designed (169 x 238), wider and taller where the desktop's font needs it for the
    // longest seat ("Face, côté donneur") and the question.
    const int large = std::max(153, positions->sizeHint().width());
    const int question = std::max(34, texte->heightForWidth(large));
    const int boite = std::max(150, positions->sizeHint().height());
    texte->setGeometry(8, 6, large, question);
    positions->setGeometry(8, 8 + question, large, boite);
    // At the designed width large is 153: the button starts at 8 + (153 - 77) / 2 = 46, centred
    // under the box, and the body is 153 + 16 = 169 wide.
    Bok->setGeometry(8 + (large - 77) / 2, positions->geometry().bottom() + 11, 77, 27);
    corps->setFixedSize(large + 16, Bok->geometry().bottom() + 10);
}

// Must run before FormShow, which reads the count only once. A count outside 3 to 5 becomes 4.
void TChoisiPosition::SetNombre(int nombre) { m_nombre = nombre >= 3 && nombre <= 5 ? nombre : 4; }
void TChoisiPosition::SetEncourp(int encourp) { m_encourp = encourp; }

QStringList TChoisiPosition::entrees() const
{
    QStringList l;
    for (QAbstractButton *b : choix->buttons())
        l << b->text();
    return l;
}

// An index into the buttons still in the group, in the order they were added. With three players
// the ids left are 0, 1 and 4, so the last entry has index 2.
int TChoisiPosition::selection() const
{
    const QList<QAbstractButton *> b = choix->buttons();
    for (int i = 0; i < b.size(); ++i)
        if (b[i]->isChecked())
            return i;
    return -1;
}

void TChoisiPosition::selectionne(int index)
{
    const QList<QAbstractButton *> b = choix->buttons();
    if (index >= 0 && index < b.size())
        b[index]->setChecked(true);
}

void TChoisiPosition::FormShow()
{
    // Both exec and showEvent come here; a second pass would put the default seat back over a
    // choice already made.
    if (m_prepare)
        return;
    m_prepare = true;
    // The entries go first, so that the selection falls on an entry still offered.
    auto retire = [this](int id) {
        if (QAbstractButton *b = choix->button(id)) {
            choix->removeButton(b);
            delete b;
        }
    };
    if (m_nombre == 3) {
        retire(2);
        retire(3);
    } else if (m_nombre == 4) {
        retire(2);
        choix->button(3)->setText(QStringLiteral("En face"));
    }
    // The default is a position counted from 1, while entries count from 0. An index out of range
    // checks nothing, and the answer is then 1.
    selectionne(Uextensions::PositionParDefaut(m_nombre, m_encourp, Uextensions::TChargementDonne::Seul) - 1);
}

void TChoisiPosition::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TChoisiPosition::BokClick() { done(std::max(0, selection()) + 1); }

// Escape gives a seat too, so the caller does not get the 0 that QDialog::reject would return.
void TChoisiPosition::reject() { BokClick(); }

int TChoisiPosition::exec()
{
    FormShow();
    if (!sansEcran())
        return QDialog::exec();
    if (AvantReponse)
        AvantReponse(*this);
    return std::max(0, selection()) + 1;
}

void Installe()
{
    Uressources::ChoisiPosition.cree = [](QWidget *owner) -> QWidget * { return new TChoisiPosition(owner); };
    Uextensions::ChoisiPosition = [](int nombre, int encourp) {
        return Uressources::ChoisiPositionShowModal(nombre, encourp);
    };
}

} // namespace UchoisiPosition
