#pragma once
// The table-creation window ("Création de la Table"): player count, comment, entry mode and
// password of an Internet table. OK listens on the table port, checks once per run that the
// table can be reached from the Internet, then opens the table and registers it.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ucreertable {

class TCreerTable : public QDialog {
    Q_OBJECT
public:
    explicit TCreerTable(QWidget *parent = nullptr);

    QRadioButton *Gnombre[3] = {};
    QLineEdit *commentaire = nullptr;
    QRadioButton *ME1 = nullptr, *ME2 = nullptr, *ME3 = nullptr;
    QLineEdit *mdp = nullptr;
    QPushButton *Bok = nullptr;
    QPushButton *Bannul = nullptr;

    void BokClick();
    void BannulClick();
    // The chosen player count.
    int nombre() const;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;
};

TCreerTable *CreerTable();
void Montre();
// A reachability test succeeded in this run.
extern bool tableAccessible;
// Opens the hosted table and sends its registration.
void tableAccesOK();
// The support address shown when the test cannot run.
extern const QString AdresseAssistance;

void reset();

} // namespace Ucreertable
