// The legend of the lobby's table list: what each icon of a table's line means.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Ulegende {

class Tlegende : public QWidget {
    Q_OBJECT
public:
    explicit Tlegende(QWidget *parent = nullptr);

    // The explanation lines, top to bottom, one for each line of the list's legend
    // (Uinternet::Legende), its icon drawn beside it.
    QList<QLabel *> lignes;
    QPushButton *Button1 = nullptr;

public slots:
    void Button1Click();

protected:
    void paintEvent(QPaintEvent *e) override;
};

extern QPointer<Tlegende> legende;

void Installe();

} // namespace Ulegende
