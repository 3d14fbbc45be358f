// The splash window: the first window of the program, shown while the others are made. It
// holds start-up for two seconds when it becomes active.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace Usplash {

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget *parent = nullptr);
    void FormShow();
    void FormActivate();
    void attente();
    QLabel *Image1;
    QTimer *Timer1;
public slots:
    void Timer1Timer();
protected:
    void showEvent(QShowEvent *e) override;
};

extern TSplash *Splash;
extern bool actif;           // the timer has fired
extern int DureeAttente;     // ms the splash holds start-up (2000; tests shorten it)
// The picture the splash shows: the theme's when textures are on and it names one, else the
// shared data folder's splash.bmp.
QString ImageSplash();

} // namespace Usplash
