#include "app/UplacementJoueurs.h"

#include "app/Umain.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "base/UsansCadre.h"
#include "game/Uextensions.h"
#include "net/Ureseau.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace UplacementJoueurs {

std::uint8_t rotation = 1;
QString score;
Arr<QString, 1, 4> attaquants;
Arr<QString, 1, 4> defenseurs;
QString attaquant, ouest, nord, est;
QPointer<TplacementJoueurs> placementJoueurs;

namespace {

QString choisi(const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); }

} // namespace

TplacementJoueurs::TplacementJoueurs(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("placementJoueurs"));
    setWindowTitle(QStringLiteral("Placement des Joueurs"));
    // No system buttons: the server waits for the choice, made by "Valider".
    QWidget *corps = UsansCadre::Habille(this);
    corps->setFixedSize(503, 328);
    LabelRotation = new QLabel(corps);
    LabelRotation->setGeometry(24, 16, 455, 20);
    LabelScore = new QLabel(corps);
    LabelScore->setGeometry(24, 40, 455, 20);
    const char *titres[4] = {"Attaquant :", "Ouest (devant) :", "Nord (milieu) :", "Est (fond) :"};
    QComboBox **listes[4] = {&ComboAttaquant, &ComboOuest, &ComboNord, &ComboEst};
    for (int k = 0; k < 4; ++k) {
        auto *l = new QLabel(QString::fromUtf8(titres[k]), corps);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(24, 84 + 44 * k + (k > 0 ? 16 : 0), 160, 22);
        auto *c = new QComboBox(corps);
        c->setGeometry(190, 84 + 44 * k + (k > 0 ? 16 : 0), 280, 24);
        connect(c, &QComboBox::activated, this, [this, c] { ComboSelect(c); });
        *listes[k] = c;
    }
    Bvalider = new QPushButton(QStringLiteral("Valider"), corps);
    Bvalider->setGeometry(206, 286, 90, 28);
    connect(Bvalider, &QPushButton::clicked, this, &TplacementJoueurs::BvaliderClick);
}

void ajouterJoueurs(QComboBox *liste, const Arr<QString, 1, 4> &noms)
{
    liste->clear();
    liste->setCurrentIndex(-1);
    QStringList l;
    for (int i = 1; i <= 4; ++i)
        if (!noms[i].isEmpty())
            l << noms[i];
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    liste->addItem(QString());
    liste->addItems(l);
    liste->setCurrentIndex(-1);
}

void enleverPossibilite(const QString &nom, QComboBox *changee, QComboBox *autre)
{
    if (autre != changee && autre->currentIndex() >= 0 && autre->currentText() == nom)
        autre->setCurrentIndex(-1);
}

void TplacementJoueurs::FormShow()
{
    LabelRotation->setText(QStringLiteral("Quart-temps ") + QString::number(rotation) + QStringLiteral(" / 4"));
    LabelScore->setText(QStringLiteral("Score actuel : ") + score);
    ajouterJoueurs(ComboAttaquant, attaquants);
    for (QComboBox *c : {ComboOuest, ComboNord, ComboEst})
        ajouterJoueurs(c, defenseurs);
    ComboAttaquant->setFocus();
}

void TplacementJoueurs::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TplacementJoueurs::ComboSelect(QComboBox *liste)
{
    const QString nom = choisi(liste);
    if (nom.isEmpty())
        return;
    for (QComboBox *c : {ComboAttaquant, ComboOuest, ComboNord, ComboEst})
        enleverPossibilite(nom, liste, c);
}

void TplacementJoueurs::BvaliderClick()
{
    const struct {
        QComboBox *liste;
        const char *message;
    } controles[4] = {{ComboAttaquant, "Veuillez sélectionner votre attaquant."},
                      {ComboOuest, "Veuillez sélectionner votre défenseur Ouest."},
                      {ComboNord, "Veuillez sélectionner votre défenseur Nord."},
                      {ComboEst, "Veuillez sélectionner votre défenseur Est."}};
    for (const auto &c : controles)
        if (choisi(c.liste).isEmpty()) {
            Uboites::Message(QString::fromUtf8(c.message), QStringLiteral("Placement non effectué"),
                             Uboites::Genre::Avertissement, this);
            return;
        }
    attaquant = choisi(ComboAttaquant);
    ouest = choisi(ComboOuest);
    nord = choisi(ComboNord);
    est = choisi(ComboEst);
    QByteArray ligne("E");
    for (const QString *nom : {&attaquant, &ouest, &nord, &est})
        ligne += Uextensions::EnAnsi(*nom) + char(0xFD);
    ligne += char(0xFE);
    Ureseau::Envoie(255, ligne);
    close();
}

void Installe()
{
    Uressources::PlacementJoueurs.cree = [](QWidget *owner) -> QWidget * {
        placementJoueurs = new TplacementJoueurs(owner);
        return placementJoueurs;
    };
}

void reset()
{
    rotation = 1;
    score.clear();
    attaquants = {};
    defenseurs = {};
    attaquant.clear();
    ouest.clear();
    nord.clear();
    est.clear();
}

} // namespace UplacementJoueurs
