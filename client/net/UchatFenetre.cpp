// The table chat window.

#include "net/Uchat.h"

#include "game/Uextensions.h"
#include "game/UextensionsMode.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace Uchat {

namespace {

const QStringList bienvenue{QStringLiteral("Bienvenue sur le chat de Velmorin !"), QString(),
                            QStringLiteral("Tapez votre texte dans la partie ci-dessous et "),
                            QStringLiteral("celui-ci sera communiqué aux autres joueurs "),
                            QStringLiteral("avec votre pseudo."), QString(), QString()};

class TChat : public QWidget {
public:
    TChat() : QWidget(nullptr, Qt::Window)
    {
        setWindowTitle(QStringLiteral("Chat"));
        setMinimumSize(280, 200);
        auto *v = new QVBoxLayout(this);
        texte = new QTextEdit;
        texte->setReadOnly(true);
        texte->setPlainText(bienvenue.join(QLatin1Char('\n')));
        v->addWidget(texte);
        v->addWidget(new QLabel(QStringLiteral("Votre texte :")));
        MonTexte = new QLineEdit;
        MonTexte->setMaxLength(128);
        v->addWidget(MonTexte);
        auto *envoyer = new QPushButton(QStringLiteral("Envoyer"));
        envoyer->setDefault(true);
        v->addWidget(envoyer);
        auto envoie = [this] {
            Envoie(MonTexte->text());
            MonTexte->clear();
        };
        QObject::connect(envoyer, &QPushButton::clicked, this, envoie);
        QObject::connect(MonTexte, &QLineEdit::returnPressed, this, envoie);
    }
    QTextEdit *texte = nullptr;
    QLineEdit *MonTexte = nullptr;
};

QPointer<TChat> fenetre;

TChat &cree()
{
    if (!fenetre) {
        fenetre = new TChat;
        for (const TLigne &l : Historique)
            fenetre->texte->append(l.texte.toHtmlEscaped());
        Affiche = [](const TLigne &l) {
            if (fenetre)
                fenetre->texte->append(l.texte.toHtmlEscaped());
        };
        Efface = [] {
            if (fenetre)
                fenetre->texte->setPlainText(bienvenue.join(QLatin1Char('\n')));
        };
    }
    return *fenetre;
}

} // namespace

void Montre()
{
    cree().show();
}

void Cache()
{
    if (fenetre)
        fenetre->hide();
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

bool Actif()
{
    return fenetre && QApplication::activeWindow() == fenetre;
}

void Envoie(const QString &texte)
{
    QString t = texte;
    Uextensions::ChercheRemplacement(t);
    Uextensions::EnvoieChat(false, t);
}

void resetFenetre()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Uchat
