// The legend of the lobby's table list: what each icon of a table's line means.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Ulegende {

class Tlegende : public QWidget {
    Q_OBJECT
public:
    explicit Tlegende(QWidget *parent = nullptr);

    // The explanation lines, top to bottom: seat colours, red, orange and green cubes,
    // signalling, outside the ranking, filtered entry, password.
    QLabel *lignes[8] = {};
    QPushButton *Button1 = nullptr;

public slots:
    void Button1Click();

protected:
    void paintEvent(QPaintEvent *e) override;
};

// The icons of the table list by index; the lobby sets its own image list here. Until then the
// legend draws plain stand-ins.
extern std::function<QPixmap(int index)> IconeListe;

extern QPointer<Tlegende> legende;

void Installe();

} // namespace Ulegende
