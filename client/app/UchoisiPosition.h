// The seat choice: when a saved deal is loaded, the person says which position around the table
// he takes (1 the dealer, 2 the first to play, and so on).
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace UchoisiPosition {

class TChoisiPosition : public QDialog {
    Q_OBJECT
public:
    explicit TChoisiPosition(QWidget *parent = nullptr);

    QGroupBox *positions = nullptr;
    QButtonGroup *choix = nullptr;
    QPushButton *Bok = nullptr;

    // The entries offered, in order, and the one selected (0 first, -1 none).
    QStringList entrees() const;
    int selection() const;
    void selectionne(int index);

    // Without a display nobody could answer: the dialog answers its selection at once (after
    // the test seam below has had its say).
    int exec() override;

public slots:
    void SetNombre(int nombre);
    void SetEncourp(int encourp);
    void FormShow();
    void BokClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    int m_nombre = 4;
    int m_encourp = 0;
    bool m_prepare = false;
};

// Test seam: called with the prepared dialog before it answers on a display-less platform.
extern std::function<void(TChoisiPosition &)> AvantReponse;

// Makes the window known to the on-demand windows and to the deal loader.
void Installe();

} // namespace UchoisiPosition
