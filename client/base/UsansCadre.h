#pragma once
// Windows without border icons: openbox gives every title bar its minimise, maximise and close
// buttons whatever the window asks, so such a window has no title bar. Its caption is a strip at
// its top, by which the person moves it as by a title bar; a raised panel is its single border.

#include <QFrame>

class QVBoxLayout;

namespace UsansCadre {

// Gives the window that shape; its title, changed later, changes the strip. Its content goes into
// the widget returned, under the strip, and the window takes that widget's size with the strip
// and the border around it (at once after ActiveTaille). To be called before it is first shown.
QWidget *Habille(QWidget *w);
// The window's size follows its content's new fixed size now, not at the next event.
void ActiveTaille(QWidget *w);

// A window that asks the person something the table waits for, in that shape. It stays above the
// windows that come to the screen after it. The window manager's close (Alt+F4, a pager's or a
// taskbar's close) never closes it by itself: the window answers it in FermeeParLeBureau, by
// default by staying up.
class TSansCadre : public QFrame {
public:
    explicit TSansCadre(const QString &titre);

protected:
    // The window's controls go under the caption strip.
    QVBoxLayout *Corps = nullptr;

    // The window manager asked the window to close; it stays up unless the window answers.
    virtual void FermeeParLeBureau() {}

    void closeEvent(QCloseEvent *e) override;
};

} // namespace UsansCadre
