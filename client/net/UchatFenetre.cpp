// The table chat window.

#include "net/Uchat.h"

#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "base/UinternetCensure.h"
#include "base/Uplacement.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace Uchat {

// Called by closeEvent when the player closes the window; empty means nobody listens. Cache and
// resetFenetre send no close event, so neither of them runs it.
std::function<void()> Fermee;

QColor LesCouleurs(int couleur)
{
    // Notices in maroon; each seat its own colour, readable on white.
    static const QColor c[6] = {QColor(128, 0, 0), QColor(0, 0, 0), QColor(0, 0, 192),
                                QColor(0, 128, 0), QColor(128, 0, 128), QColor(0, 128, 128)};
    // Out-of-range colours are clamped, not refused: -1 gives entry 0, the maroon of the notices,
    // and 9 gives entry 5.
    return c[std::clamp(couleur, 0, 5)];
}

namespace {

// Seven entries, so seven text blocks once joined. retire adds this size to its limit, so a change
// in the number of entries is followed there by itself.
const QStringList bienvenue{QStringLiteral("Bienvenue sur le chat de Velmorin !"), QString(),
                            QStringLiteral("Tapez votre texte dans la partie ci-dessous et "),
                            QStringLiteral("celui-ci sera communiqué aux autres joueurs "),
                            QStringLiteral("avec votre pseudo."), QString(), QString()};

// The window itself. Its text is filled only through ajoute and remplace, and the input line goes
// out through Envoie; the sent line is not written into the text here.
class TChat : public QWidget {
public:
    TChat() : QWidget(nullptr, Qt::Window)
    {
        // Opens where the player left it (or on the table), kept inside the screen.
        Uplacement::FixeRegle(this, Uplacement::Regle::Libre);
        setObjectName(QStringLiteral("Chat"));
        setWindowTitle(QStringLiteral("Chat"));
        // Narrow enough to fit beside the hand on a small screen's table.
        setMinimumSize(200, 200);
        resize(280, 430);
        auto *v = new QVBoxLayout(this);
        texte = new QTextEdit;
        texte->setObjectName(QStringLiteral("texte"));
        texte->setReadOnly(true);
        texte->setUndoRedoEnabled(false);
        texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont f = texte->font();
        f.setPixelSize(15);
        texte->setFont(f);
        texte->setPlainText(bienvenue.join(QLatin1Char('\n')));
        // A scroll area receives wheel events on its viewport, so the filter must sit there and
        // not on the text widget.
        texte->viewport()->installEventFilter(this);
        v->addWidget(texte);
        v->addWidget(new QLabel(QStringLiteral("Votre texte :")));
        MonTexte = new QLineEdit;
        MonTexte->setObjectName(QStringLiteral("MonTexte"));
        MonTexte->setMaxLength(128);
        v->addWidget(MonTexte);
        SendButton = new QPushButton(QStringLiteral("Envoyer"));
        SendButton->setObjectName(QStringLiteral("SendButton"));
        SendButton->setDefault(true);
        v->addWidget(SendButton);
        QObject::connect(SendButton, &QPushButton::clicked, this, [this] { SendButtonClick(); });
        // Enter must be connected by hand: a default button answers Enter from another field only
        // inside a QDialog, and this window is a plain QWidget.
        QObject::connect(MonTexte, &QLineEdit::returnPressed, this, [this] { SendButtonClick(); });
    }

    void SendButtonClick()
    {
        Envoie(MonTexte->text());
        MonTexte->clear();
    }

    // A line added at the end, in its colour, without touching the reader's selection; then the
    // last line comes into view.
    void ajoute(const TLigne &l)
    {
        QTextCursor c(texte->document());
        c.movePosition(QTextCursor::End);
        QTextCharFormat format;
        format.setForeground(LesCouleurs(l.couleur));
        // Each line starts its own block, since retire and Lignes count and read by blocks.
        c.insertBlock();
        c.insertText(l.texte, format);
        // Trimming comes before the scroll: RetireLignesEnTrop puts the bar back where the reader
        // was, and texteChange must have the last word to show the new line.
        retire();
        texteChange();
    }

    // The last line said again, in its colour.
    void remplace(const TLigne &l)
    {
        QTextCursor c(texte->document());
        c.movePosition(QTextCursor::End);
        // Selects the whole content of the last block, so insertText replaces it. The number of
        // blocks does not grow, hence no trimming afterwards.
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(LesCouleurs(l.couleur));
        c.insertText(l.texte, format);
        texteChange();
    }

    // The welcome text is counted on top of LignesGardees, but it is not protected: blocks leave
    // from the top, so it goes first.
    void retire() { RetireLignesEnTrop(texte, LignesGardees + int(bienvenue.size())); }

    void texteChange()
    {
        QScrollBar *b = texte->verticalScrollBar();
        b->setValue(b->maximum());
    }

    QTextEdit *texte = nullptr;
    QLineEdit *MonTexte = nullptr;
    QPushButton *SendButton = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        e->accept();
        if (Fermee)
            Fermee();
    }

    // The wheel moves the text one line at a time.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A wheel event moves one step whatever its strength: a delta of 15 and one of 120 both
        // move the font height plus 3 pixels. A purely horizontal delta moves nothing. Returning
        // true keeps QTextEdit from scrolling a second time.
        if (o == texte->viewport() && e->type() == QEvent::Wheel) {
            const int pas = QFontMetrics(texte->font()).height() + 3;
            const int sens = static_cast<QWheelEvent *>(e)->angleDelta().y();
            QScrollBar *b = texte->verticalScrollBar();
            if (sens > 0)
                b->setValue(b->value() - pas);
            else if (sens < 0)
                b->setValue(b->value() + pas);
            return true;
        }
        return QWidget::eventFilter(o, e);
    }
};

// A QPointer turns null when the window is destroyed, which the functions below rely on when they
// test it.
QPointer<TChat> fenetre;

// Builds the window on first use, hidden, and returns the same one afterwards. The history is
// replayed before the hooks are installed, through ajoute, so it gets the same colours and the
// same trimming as live lines.
TChat &cree()
{
    if (!fenetre) {
        fenetre = new TChat;
        for (const TLigne &l : Historique)
            fenetre->ajoute(l);
        // The hooks capture nothing and look up fenetre at each call, so they may outlive the
        // window: after resetFenetre they do nothing until cree builds another.
        Affiche = [](const TLigne &l) {
            if (fenetre)
                fenetre->ajoute(l);
        };
        RemplaceDerniere = [](const TLigne &l) {
            if (fenetre)
                fenetre->remplace(l);
        };
        Efface = [] {
            if (fenetre)
                fenetre->texte->setPlainText(bienvenue.join(QLatin1Char('\n')));
        };
    }
    return *fenetre;
}

} // namespace

QWidget *Chat()
{
    return &cree();
}

void Montre()
{
    TChat &c = cree();
    c.show();
    c.raise();
}

void MontreEnRetrait()
{
    TChat &c = cree();
    // A window already open is left exactly as it is, neither raised nor activated.
    if (c.isVisible())
        return;
    // The attribute is set only around this show; left on, a later Montre would open the window
    // without giving it the focus.
    c.setAttribute(Qt::WA_ShowWithoutActivating);
    c.show();
    c.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Cache()
{
    if (fenetre)
        fenetre->hide();
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

bool Actif()
{
    return fenetre && QApplication::activeWindow() == fenetre;
}

// Brings the chat back in front after a one-shot request, and keeps doing so for a short while in
// case something else takes the focus. With retour true at time 1000, that call clears it and
// stores 1000 in depuis; calls up to 1199 bring the window forward again, and one at 1200 does
// nothing.
void RendLeFocus(bool &retour, std::int64_t &depuis)
{
    const std::int64_t maintenant = Uextensions::Maintenant();
    if (retour) {
        retour = false;
        depuis = maintenant;
    } else if (maintenant - depuis >= 200) {
        return;
    }
    TChat &c = cree();
    c.show();
    c.raise();
    c.activateWindow();
}

void SurLeDessus(bool dessus)
{
    TChat &c = cree();
    if (c.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == dessus)
        return;
    // Changing a window flag hides the widget in Qt, so visibility is read first and restored
    // after. The early return above spares an unchanged window that hide and show.
    const bool visible = c.isVisible();
    c.setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    if (visible)
        c.show();
}

void Envoie(const QString &texte)
{
    QString t = texte;
    // Replacement runs before the censorship, so that text it puts in is censored as well.
    Uextensions::ChercheRemplacement(t);
    if (Uextensions::CensureTable)
        t = Uinternet::censure(t);
    Uextensions::EnvoieChat(false, t);
}

// Removes the oldest blocks in batches. Nothing happens until the surplus reaches ParPaquet, then
// the whole surplus goes: with gardees 100 and a batch of 20, 119 blocks stay untouched and 120
// are cut to 100.
void RetireLignesEnTrop(QTextEdit *texte, int gardees)
{
    QTextDocument *d = texte->document();
    const int enTrop = d->blockCount() - gardees;
    if (enTrop < ParPaquet)
        return;
    QScrollBar *b = texte->verticalScrollBar();
    const int avant = b->value();
    const QAbstractTextDocumentLayout *l = d->documentLayout();
    // Height of the blocks about to go, from the top of the first to the top of the first one
    // kept. It must be measured before the removal, while both still exist.
    const int hauteur =
        int(l->blockBoundingRect(d->findBlockByNumber(enTrop)).top() - l->blockBoundingRect(d->begin()).top());
    QTextCursor c(d);
    c.movePosition(QTextCursor::Start);
    // The selection ends at the start of block enTrop, so the separators go with the text and no
    // empty block is left at the top.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, enTrop);
    c.removeSelectedText();
    // Moves the bar up by the removed height, so the same text stays in view: at 500 with 300
    // pixels removed, it goes to 200. It stops at 0 when the text in view was itself removed.
    b->setValue(std::max(0, avant - hauteur));
}

// One entry per block, the welcome text included while it is still there. Without a window the
// list is empty, and none is created.
QStringList Lignes()
{
    QStringList l;
    if (!fenetre)
        return l;
    for (QTextBlock b = fenetre->texte->document()->begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

void resetFenetre()
{
    delete fenetre.data();
    fenetre = nullptr;
    Fermee = nullptr;
}

} // namespace Uchat
