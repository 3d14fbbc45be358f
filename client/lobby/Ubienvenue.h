#pragma once
// The welcome windows that the lobby shows on its first opening (the ordinary space and the
// competition space), and the notice to a player who has just joined a table where a deal is
// under way ("Partie en cours").

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace Ubienvenue {

// competition: the competition space's window ("Bienvenue sur l'Espace Compétition ...").
// Ok! and closing give 1; only Ok! writes "Ne plus afficher ce message".
class TMessageBienvenue : public QDialog {
    Q_OBJECT
public:
    explicit TMessageBienvenue(bool competition, QWidget *parent = nullptr);

    const bool EC;
    QTextBrowser *Texte = nullptr;
    QLabel *autres = nullptr;
    QLabel *LhomePage = nullptr, *Lfaq = nullptr, *Lnetiquette = nullptr;   // Lfaq, Lnetiquette: ordinary space
    QCheckBox *Cpropose = nullptr;
    QPushButton *Bok = nullptr;

    void BokClick();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

public:
    void reject() override;

private:
    void place();
};

// Kept between showings; OK hides it and writes "Ne plus afficher ce message".
class TpartieEnCoursPatienter : public QDialog {
    Q_OBJECT
public:
    explicit TpartieEnCoursPatienter(QWidget *parent = nullptr);
    QCheckBox *Cpropose = nullptr;
    QPushButton *Button1 = nullptr;
    void Button1Click();
};

// The addresses the links open (under the web site's base).
QString AdresseLien(const QString &lien);

} // namespace Ubienvenue
