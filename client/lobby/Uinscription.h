#pragma once
// The sign-up window ("Création ou modification de votre compte Internet"): creates an account
// on the game's web server or changes its information ("inscription."), and keeps the player's
// information in the preferences.

#include "base/Uweb.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace Uinscription {

class Tinscription : public QDialog {
    Q_OBJECT
public:
    explicit Tinscription(QWidget *parent = nullptr);

    QTabWidget *pages = nullptr;
    QLineEdit *Lpseudo = nullptr, *Lpass = nullptr, *Lpass2 = nullptr, *Lnom = nullptr, *Lprenom = nullptr,
              *Lmail = nullptr;
    QCheckBox *publication = nullptr, *amignorac = nullptr, *liste = nullptr;
    QLineEdit *Lprofession = nullptr, *Lville = nullptr, *Ldep = nullptr, *Lpays = nullptr, *Licq = nullptr,
              *Llicence = nullptr, *Ljour = nullptr, *Lmois = nullptr, *Lannee = nullptr, *Lsite = nullptr;
    QRadioButton *Lf = nullptr, *Lm = nullptr;
    QPlainTextEdit *commentaire = nullptr;
    QLabel *Label19 = nullptr;   // the link to the photo page
    QPushButton *Benregistre = nullptr, *Bannul = nullptr;

    void BenregistreClick();
    void BannulClick();
    // Ticking the box for keeping the preferences on the server asks the player's consent.
    void amignoracClick(bool coche);

public slots:
    void setPage(int page);

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

Tinscription *Inscription();
void Montre();
// Every "/n" and "\n" (backslash, n) becomes a line break.
QString modifBR(const QString &s);
// The "inscription." request from the stored pseudo, password and information.
Uweb::Requete RequeteInscription(bool publier, bool listeDiffusion);
// What a reply does.
void Reponse(const QByteArray &corps);

// Seams: the preferences are saved; the login window takes the new pseudo and password.
extern std::function<void()> SauvePreferences;

void reset();

} // namespace Uinscription
