#pragma once
// A window that asks the person something the table waits for, without a title bar: openbox gives
// every title bar its minimise, maximise and close buttons whatever the window asks, and a request
// minimised out of sight or closed unanswered would stop the table. Its caption is a strip at its
// top, by which the person moves it as by a title bar; a raised panel is its border. It stays above
// the windows that come to the screen after it. The window manager's close (Alt+F4, a pager's or a
// taskbar's close) never closes it by itself: the window answers it in FermeeParLeBureau, by
// default by staying up.

#include <QFrame>
#include <QPoint>

class QVBoxLayout;

namespace UsansCadre {

class TSansCadre : public QFrame {
public:
    explicit TSansCadre(const QString &titre);

protected:
    // The window's controls go under the caption strip.
    QVBoxLayout *Corps = nullptr;

    // The window manager asked the window to close; it stays up unless the window answers.
    virtual void FermeeParLeBureau() {}

    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QPoint place;         // where it was put as it was shown
    bool recale = false;  // that place is to be said again once on the screen
};

} // namespace UsansCadre
