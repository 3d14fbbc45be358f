#pragma once
// The about box: the logo, the version line, and a small window that scrolls the licence text
// or the credits. Its context menu holds a hidden game.

#include <QDialog>
#include <QPointer>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QTimer;

namespace Uapropos {

// The scrolling is under way and must stop (OK, closing).
extern bool stop;

class Tapropos : public QDialog {
    Q_OBJECT
public:
    explicit Tapropos(QWidget *parent = nullptr);

    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QTextEdit *licence = nullptr;
    QLabel *version = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *OKButton = nullptr;
    QTimer *Timer1 = nullptr;       // one step of the scrolling every 50 ms
    QMenu *MenuSysteme = nullptr;   // the context menu with the hidden game

    // A scrolling is under way.
    bool Defile() const;

public slots:
    void BitBtn1Click();
    void Image1Click();
    void OKButtonClick();
    void Timer1Timer();
    void niouininon();

protected:
    void showEvent(QShowEvent *e) override;
    // Escape and closing by the frame end the box like OK.
    void reject() override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void FormShow();
    void FormActivate();
    // Fills the memo and starts scrolling it from the top.
    void defile(const QString &texte, int hauteur, Qt::Alignment alignement);
    void finDefilement();
};

// The box now shown; null when none.
extern QPointer<Tapropos> apropos;

// Makes Uressources::AproposShowModal show this box.
void Installe();

} // namespace Uapropos
