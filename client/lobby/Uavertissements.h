#pragma once
// The notices of online play: the rules that the login asks the player to accept ("Jouer sur
// Internet"), and the warnings before joining a table that follows the federation's signalling
// ("Table FFT") or forbids instant messengers ("Messageries Interdites").

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace Uavertissements {

// Modal results: accepted 5, refused 1 (closing: 2).
class TAvertissement : public QDialog {
    Q_OBJECT
public:
    explicit TAvertissement(QWidget *parent = nullptr);
    QPushButton *Brefuse = nullptr, *Baccepte = nullptr;
};

// The help page of the federation's signalling, which the FFT notice's "Aide" opens.
constexpr int ContexteAideFFT = 1031;

// Yes 6 (the check box then stops the notice), No 7; closing the window is a No too.
class TavertissementTable : public QDialog {
    Q_OBJECT
public:
    // fft: the signalling notice, else the messenger one.
    TavertissementTable(bool fft, QWidget *parent = nullptr);
    QCheckBox *fini = nullptr;
    QPushButton *Boui = nullptr, *Bnon = nullptr;
    QPushButton *Baide = nullptr;   // the FFT notice only

protected:
    void reject() override;

private:
    bool m_fft;
};

} // namespace Uavertissements
