#pragma once
// The tournament description window ("Description du tournoi"): what a tournament server
// describes of its next tournament, and the registration request.

#include "net/UreseauProtocole.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QPushButton;

namespace UdescTournoi {

class TdescTournoi : public QDialog {
    Q_OBJECT
public:
    explicit TdescTournoi(QWidget *owner = nullptr);
    // The nine value labels, in the order of the description message.
    std::array<QLabel *, 9> valeurs{};
    QLabel *annoncesFFT = nullptr;
    QPushButton *Bok = nullptr;
    QPushButton *Bannul = nullptr;
    void BokClick();
    void BannulClick();
protected:
    void reject() override;
};

extern QPointer<TdescTournoi> descTournoi;
TdescTournoi *cree(QWidget *owner = nullptr);

// Puts the nine texts into the window and shows it.
void Montre(const Ureseau::TDescTournoi &d);
bool Visible();

void reset();

} // namespace UdescTournoi
