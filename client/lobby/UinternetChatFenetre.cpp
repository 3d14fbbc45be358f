/*
 * Builds the widgets of the lobby's global chat: the panel with its text and players, the options
 * page, the invitation windows and two small input dialogs. InstalleChat fills the ChatFenetre
 * callbacks, through which incoming lines, player lists and invitations reach these widgets; what
 * the player does goes out through calls such as EnvoieMessage, Beeper or EnvoieReponseInvitation.
 * The friends, ignore and shortcut lists live in Uextensions as arrays counted from 1, and the
 * lists on screen are redrawn from them after a change. The name dialog hands its result back
 * through AjouterPseudo. resetChatFenetre must run before a new lobby is installed if that lobby
 * is to get its own input dialogs.
 */
#include "lobby/UinternetChatFenetre.h"

#include "base/Uplacement.h"
#include "base/Uboites.h"
#include "base/UsansCadre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "base/Uweb.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Uinternet {

// Result of the name dialog: the caller empties it, runs the dialog, then reads it. Empty means
// that no name was given.
QString AjouterPseudo;
// Runs the name dialog until it closes; true asks for the ignore list's wording, false for the
// friends'.
std::function<void(bool)> AjouterQqnShowModal;
// Optional hook, run when an invitation to a table is accepted; it may stay empty.
std::function<void()> FermeFenetresDuJeu;
// Runs the shortcut dialog: 0 adds a new shortcut, 1 to 127 edits that entry of Sremplace.
std::function<void(int)> AjouterRaccourciShowModal;

namespace {

// Indexed by the window's own number, from 1; slot 0 stays unused. A slot turns null by itself
// when its window is destroyed, for instance along with its parent.
QPointer<TInvitation> g_invitations[MaxInvitations + 1];

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// Names in the player table are held as ANSI bytes, so a name from a widget is converted before it
// is compared with them.
QByteArray A(const QString &s) { return Uextensions::EnAnsi(s); }

// Item data holding the player's kind: RemplitJoueurs writes it and the delegate below reads it.
constexpr int RoleGenre = Qt::UserRole + 1;

// The players list: each row in the colour and weight of its kind.
class TDessinJoueurs : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Replaces the standard drawing altogether, so an icon or a focus frame set on an item would
    // not appear. A kind that the switch does not know gives plain black text.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses the same painter for the other rows, so the font and pen set here must not
        // leak out.
        p->save();
        const bool choisi = option.state & QStyle::State_Selected;
        // The selection only changes the background; the text keeps the colour of its kind.
        p->fillRect(option.rect, choisi ? QColor(170, 221, 221) : option.palette.base().color());
        QFont f = option.font;
        QColor c = Qt::black;
        bool gras = true;
        switch (index.data(RoleGenre).toInt()) {
        case RangOp: c = QColor(0, 0, 255); break;
        case RangVoice: c = QColor(0, 0, 128); break;
        case RangIgnore: c = QColor(128, 0, 0); gras = false; break;
        // The player's own row keeps the defaults set above: black and bold.
        case RangMoi: break;
        case RangAmi: c = QColor(0, 128, 0); break;
        case RangHelper: c = QColor(128, 0, 128); break;
        case RangProf: c = QColor(255, 0, 255); break;
        default: gras = false; break;
        }
        f.setBold(gras);
        p->setFont(f);
        p->setPen(c);
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        p->restore();
    }
};

// Removes every entry equal to the name (ASCII case ignored); true when one was.
bool enleveNom(Arr<Tnom, 1, 255> &liste, const QString &nom)
{
    bool fait = false;
    const QByteArray h = Uextensions::UpString(A(nom));
    // The index stays put after a removal, so the entry that now sits in slot i is tested too and
    // two equal names in a row both go. Empty slots are skipped, so an empty name matches nothing.
    for (int i = 1; i <= 255;)
        if (!liste[i].isEmpty() && Uextensions::UpString(A(liste[i])) == h) {
            EnleveDeListe(liste, i);
            fait = true;
        } else
            ++i;
    return fait;
}

QPushButton *bouton(const QString &texte, QWidget *parent, QBoxLayout *l)
{
    // The parent owns the button; the layout only places it.
    auto *b = new QPushButton(texte, parent);
    l->addWidget(b);
    return b;
}

} // namespace

// ---- The chat panel -----------------------------------------------------------------------------

TSalonChat::TSalonChat(TInternet *lobby) : QWidget(lobby), m_lobby(lobby)
{
    setObjectName(QStringLiteral("Salon"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *haut = new QHBoxLayout;
    chatglobal = new QLabel(QStringLiteral("Chat global :"), this);
    haut->addWidget(chatglobal);
    haut->addStretch();
    ConnectButton = bouton(QStringLiteral("&Ouvrir"), this, haut);
    DisconnectButton = bouton(QStringLiteral("&Fermer"), this, haut);
    v->addLayout(haut);
    auto *milieu = new QHBoxLayout;
    chat = new QTextEdit(this);
    chat->setObjectName(QStringLiteral("chat"));
    chat->setReadOnly(true);
    chat->setAcceptRichText(false);
    // Without this each inserted line would also be recorded for undo, in a text the player cannot
    // edit.
    chat->setUndoRedoEnabled(false);
    milieu->addWidget(chat, 3);
    Joueurs = new QListWidget(this);
    Joueurs->setObjectName(QStringLiteral("Joueurs"));
    // The view does not take ownership of its delegate; making the list its parent frees them
    // together.
    Joueurs->setItemDelegate(new TDessinJoueurs(Joueurs));
    Joueurs->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a list go to its viewport, so a filter on the list itself would not see
    // them.
    Joueurs->viewport()->installEventFilter(this);
    milieu->addWidget(Joueurs, 1);
    v->addLayout(milieu, 1);
    auto *bas = new QHBoxLayout;
    MessageEdit = new QLineEdit(this);
    // The filter catches Tab before Qt uses it to move the focus.
    MessageEdit->installEventFilter(this);
    bas->addWidget(MessageEdit, 1);
    SendButton = bouton(QStringLiteral("&Envoyer"), this, bas);
    v->addLayout(bas);
    // Writing stays off until Etat(2) turns it on.
    SendButton->setEnabled(false);
    MessageEdit->setEnabled(false);

    PopupMenu1 = new QMenu(this);
    Infos1 = PopupMenu1->addAction(QStringLiteral("&Infos"));
    Rechercher1 = PopupMenu1->addAction(QStringLiteral("&Rechercher"));
    PopupMenu1->addSeparator();
    Beepersecrtement1 = PopupMenu1->addAction(QStringLiteral("&Beeper"));
    PopupMenu1->addSeparator();
    Ignore1 = PopupMenu1->addAction(QStringLiteral("Ignorer"));
    // The two list actions get their text in PopupMenu1Popup, at each opening, since it depends on
    // the chosen player.
    Ajoutermesamis1 = PopupMenu1->addAction(QString());
    Ajoutermesignore1 = PopupMenu1->addAction(QString());
    PopupMenu1->addSeparator();
    Inviteramatable = PopupMenu1->addAction(QStringLiteral("I&nviter à ma table"));

    connect(ConnectButton, &QPushButton::clicked, this, [] { ConnectButtonClick(); });
    connect(DisconnectButton, &QPushButton::clicked, this, [] { DisconnectButtonClick(); });
    connect(SendButton, &QPushButton::clicked, this, &TSalonChat::SendButtonClic);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TSalonChat::PopupMenu1Popup);
    connect(Joueurs, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Joueurs->viewport()->mapToGlobal(p)); });
    connect(Infos1, &QAction::triggered, this, &TSalonChat::Infos1Click);
    connect(Rechercher1, &QAction::triggered, this, &TSalonChat::Rechercher1Click);
    connect(Beepersecrtement1, &QAction::triggered, this, [this] { Beeper(Choisi()); });
    connect(Ignore1, &QAction::triggered, this, &TSalonChat::Ignore1Click);
    connect(Ajoutermesamis1, &QAction::triggered, this, &TSalonChat::Ajoutermesamis1Click);
    connect(Ajoutermesignore1, &QAction::triggered, this, &TSalonChat::Ajoutermesignore1Click);
    connect(Inviteramatable, &QAction::triggered, this, [this] { Inviter(Choisi()); });
}

// Gives the input line its keys and the players list its right-button selection. Tab completes the
// word being typed, or with an empty line moves to whichever of Envoyer and Ouvrir is usable,
// Envoyer first.
bool TSalonChat::eventFilter(QObject *o, QEvent *e)
{
    if (o == MessageEdit && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab) {
            if (!MessageEdit->text().isEmpty())
                Complete();
            else if (SendButton->isEnabled())
                SendButton->setFocus();
            else if (ConnectButton->isEnabled())
                ConnectButton->setFocus();
            // Tab is consumed even when nothing could be done, so the focus does not wander off.
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (SendButton->isEnabled())
                SendButtonClic();
            // Enter is consumed as well while sending is disabled.
            return true;
        }
    }
    // A right press (or a move with it held) selects the row under the pointer.
    if (o == Joueurs->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->buttons() & Qt::RightButton) {
            // The event comes from the viewport, whose coordinates itemAt expects, so no mapping
            // is needed. Over the empty area the current row is cleared, otherwise the menu would
            // act on the player chosen before.
            QListWidgetItem *it = Joueurs->itemAt(m->position().toPoint());
            if (it)
                Joueurs->setCurrentItem(it);
            else
                Joueurs->setCurrentRow(-1);
        }
    }
    // The press goes on to its usual handling, which the context menu request still needs.
    return QWidget::eventFilter(o, e);
}

// Adds one line to the chat: the name in bold black, then the text in the colour of its kind. No
// separator is put between the two, so the caller supplies it in one of them.
void TSalonChat::TellState(int genre, const QString &qui, const QString &quoi)
{
    if (genre == 115)
        return;
    QScrollBar *sb = chat->verticalScrollBar();
    // Must be read before the insertion, which moves the maximum. A reader who has scrolled up is
    // then left in place, while one at the bottom follows the new lines.
    const bool enBas = sb->value() >= sb->maximum();
    // A cursor of its own: the user's selection stays where it is.
    QTextCursor c(chat->document());
    c.movePosition(QTextCursor::End);
    // The first line goes into the block an empty document already has; a new block there would
    // leave a blank line on top.
    if (!chat->document()->isEmpty())
        c.insertBlock();
    QTextCharFormat nom;
    nom.setForeground(Qt::black);
    nom.setFontWeight(QFont::Bold);
    QTextCharFormat texte;
    // Kind -1 has a fixed grey here; the other kinds take theirs from CouleurGenre.
    texte.setForeground(genre == -1 ? QColor(119, 119, 119) : CouleurGenre(genre));
    texte.setFontWeight(QFont::Normal);
    c.insertText(qui, nom);
    // Inserted as plain text, so tags in a player's message show as typed and are not interpreted.
    c.insertText(quoi, texte);
    // A hostile server may send lines without end: the chat keeps the last ones, as a table's does.
    Uchat::RetireLignesEnTrop(chat, Uchat::LignesGardees);
    if (enBas)
        sb->setValue(sb->maximum());
}

// Rebuilds the list from Corresp_joueurs while keeping the chosen player, found again by exact
// name, and his place on screen. If he is gone, nothing is selected and the list returns to the
// top.
void TSalonChat::RemplitJoueurs()
{
    // The name and the distance must both be taken before clear(), which wipes the selection and
    // the scroll position.
    const QString choisi = Choisi();
    // Rows between the first visible one and the current one. With row 12 current and row 9 on top
    // this is 3; if the player now sits in row 14, row 11 is scrolled to the top and he stays at
    // the same height.
    const int distance = Joueurs->currentRow() - Joueurs->indexAt(QPoint(1, 1)).row();
    // Keeps the list's signals silent during the rebuild, when the current row passes through
    // meaningless values.
    const QSignalBlocker bloque(Joueurs);
    Joueurs->clear();
    int nouveau = -1;
    for (const TRangJoueur &r : Corresp_joueurs) {
        auto *it = new QListWidgetItem(r.nom, Joueurs);
        it->setData(RoleGenre, r.genre);
        if (!choisi.isEmpty() && r.nom == choisi)
            nouveau = Joueurs->count() - 1;
    }
    Joueurs->setCurrentRow(nouveau);
    if (nouveau >= 0 && Joueurs->count() > 0) {
        // A current row that was above the visible part gives a negative distance, counted as 0:
        // the player then comes to the top.
        const int premier = std::max(0, nouveau - std::max(0, distance));
        Joueurs->scrollToItem(Joueurs->item(premier), QAbstractItemView::PositionAtTop);
    } else
        Joueurs->scrollToTop();
}

// Follows the connection: 0 leaves only Ouvrir usable, 2 allows closing and writing, and another
// value allows closing alone.
void TSalonChat::Etat(int e)
{
    ConnectButton->setEnabled(e == 0);
    DisconnectButton->setEnabled(e != 0);
    SendButton->setEnabled(e == 2);
    MessageEdit->setEnabled(e == 2);
}

// Also called by the Enter key. An empty line is not sent.
void TSalonChat::SendButtonClic()
{
    const QString t = MessageEdit->text();
    if (!t.isEmpty())
        EnvoieMessage(t);
    MessageEdit->clear();
}

// Completes the word that ends at the caret with the name of a listed player, ignoring ASCII case.
// It acts only when exactly one name starts with that word.
void TSalonChat::Complete()
{
    const QString t = MessageEdit->text();
    const int caret = MessageEdit->cursorPosition();
    // With "salut jea" and the caret at 9, the last space is at 5, so the word starts at 6 and is
    // "jea". Without a space, -1 + 1 gives 0, the start of the line.
    const qsizetype debut = t.lastIndexOf(QLatin1Char(' '), caret - 1) + 1;
    const QString mot = t.mid(debut, caret - debut);
    if (mot.isEmpty())
        return;
    const QByteArray h = Uextensions::UpString(A(mot));
    QString trouve;
    int n = 0;
    for (int i = 0; i < nbjoueurs; ++i)
        if (Uextensions::UpString(listejoueurs[i].pseudo).startsWith(h)) {
            ++n;
            trouve = Uextensions::DeAnsi(listejoueurs[i].pseudo);
        }
    // No match and several matches are treated alike: a beep, and the text stays as typed.
    if (n != 1) {
        QApplication::beep();
        return;
    }
    // Only the part between the start of the word and the caret is replaced; what follows the
    // caret is kept.
    MessageEdit->setText(t.left(debut) + trouve + t.mid(caret));
    MessageEdit->setCursorPosition(int(debut + trouve.size()));
}

// Empty when no player is chosen. A row can be current without being selected, hence the second
// test; the menu handlers rely on the empty result to do nothing.
QString TSalonChat::Choisi() const
{
    const QListWidgetItem *it = Joueurs->currentItem();
    return it && it->isSelected() ? it->text() : QString();
}

// Runs just before the menu shows and adapts its actions to the chosen player.
void TSalonChat::PopupMenu1Popup()
{
    const QString nom = Choisi();
    if (nom.isEmpty())
        return;
    const bool autre = A(nom) != without(Shortnickname);
    for (QAction *a : {Beepersecrtement1, Ignore1, Ajoutermesamis1, Ajoutermesignore1})
        a->setEnabled(autre);
    // This label is also the state: Ignore1Click compares it with "Ignorer" to know which way to
    // go. A change of wording must be made in both places.
    Ignore1->setText(InIgnore(nom) ? QStringLiteral("Lire") : QStringLiteral("Ignorer"));
    // ajouteOuEnleve looks at the first word of these two labels: "Ajouter" means add, anything
    // else means remove.
    Ajoutermesamis1->setText(InMesAmis(nom) ? QStringLiteral("Enlever de la liste \"&amis\"")
                                            : QStringLiteral("Ajouter à la liste \"&amis\""));
    Ajoutermesignore1->setText(InMesIgnore(nom) ? QStringLiteral("Enlever de la liste \"i&gnore\"")
                                                : QStringLiteral("Ajouter à la liste \"i&gnore\""));
    Inviteramatable->setEnabled(PeutInviter(nom));
}

// Fills the search window with the chosen name and presses its OK button by code, so the search
// starts without another click.
void TSalonChat::Rechercher1Click()
{
    const QString nom = Choisi();
    if (nom.isEmpty())
        return;
    TRechercheJoueur *r = RechercheJoueur();
    r->show();
    r->raise();
    r->Epseudo->setText(nom);
    r->BokClick();
}

void TSalonChat::Ignore1Click()
{
    const QString nom = Choisi();
    if (!nom.isEmpty())
        IgnoreTemporaire(nom, Ignore1->text() == QLatin1String("Ignorer"));
}

// Opens the player's page in the browser. For a moderator a message is shown instead, and a name
// no longer in the player table is ignored.
void TSalonChat::Infos1Click()
{
    const QString nom = Choisi();
    const int i = IndexJoueur(A(nom));
    if (nom.isEmpty() || i < 0)
        return;
    if (listejoueurs[i].op) {
        Uboites::Message(QStringLiteral("Les modérateurs sont anonymes, les infos sont inaccessibles par ce moyen."),
                         QStringLiteral("Problème"), Uboites::Genre::Information, this);
        return;
    }
    Ureseau::OuvreBrowser(QString::fromLatin1(Uweb::InfosJoueur(A(nom))));
}

// Shared by the friends and ignore actions: true works on the friends, false on the ignore list.
// The menu label decides between adding and removing, and moderators are left alone.
void TSalonChat::ajouteOuEnleve(bool amis)
{
    const QString nom = Choisi();
    if (nom.isEmpty())
        return;
    const int i = IndexJoueur(A(nom));
    if (i >= 0 && listejoueurs[i].op)
        return;
    QAction *item = amis ? Ajoutermesamis1 : Ajoutermesignore1;
    Arr<Tnom, 1, 255> &liste = amis ? Uextensions::MesAmis : Uextensions::MesIgnore;
    bool fait;
    if (item->text().startsWith(QLatin1String("Ajouter"))) {
        amis ? AjouterAmi(nom) : AjouterIgnore(nom);
        // An addition counts as done whatever AjouterAmi or AjouterIgnore did with the name.
        fait = true;
    } else
        fait = enleveNom(liste, nom);
    // The message appears only when a removal found no such entry and the name holds an underscore
    // or a backquote. For other names the views are redrawn even if nothing was removed.
    if (fait || (!nom.contains(QLatin1Char('_')) && !nom.contains(QLatin1Char('`')))) {
        // The same lists are visible in three places, each redrawn here: the players, the options
        // page and the tables.
        drawListeChat();
        amis ? m_lobby->OptionsChat->drawAmis() : m_lobby->OptionsChat->drawIgnore();
        RafraichisListeTables();
    } else
        Uboites::Message(QStringLiteral("Le pseudo contient des caractères spéciaux, cette option est inaccessible.\n\r"
                                        "Veuillez utiliser l'onglet Options de cette fenêtre."),
                         QStringLiteral("Problème"), Uboites::Genre::Information, this);
}

void TSalonChat::Ajoutermesamis1Click() { ajouteOuEnleve(true); }
void TSalonChat::Ajoutermesignore1Click() { ajouteOuEnleve(false); }

// The chat text and the players list share one font. The options page calls this at each save, so
// a new size shows at once.
void TSalonChat::SetFontProperties()
{
    QFont f = chat->font();
    f.setPointSize(Uoptions::TaillePoliceChatIRC);
    chat->setFont(f);
    Joueurs->setFont(f);
}

// ---- The chat's options -------------------------------------------------------------------------

TOptionsChat::TOptionsChat(TInternet *lobby) : QWidget(lobby), m_lobby(lobby)
{
    setObjectName(QStringLiteral("OptionsChat"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *c = new QHBoxLayout;
    c->addWidget(new QLabel(QStringLiteral("Couleur de votre texte : "), this));
    CFTcouleur = new QComboBox(this);
    // The position in MesCouleurs is what gets stored as the player's colour, so the order of that
    // table matters.
    for (const char *n : MesCouleurs)
        CFTcouleur->addItem(QString::fromUtf8(n));
    c->addWidget(CFTcouleur);
    c->addStretch();
    v->addLayout(c);
    auto *t = new QHBoxLayout;
    t->addWidget(new QLabel(QStringLiteral("Taille de la police pour le chat global : "), this));
    CFTEtailleChat = new QSpinBox(this);
    CFTEtailleChat->setRange(6, 18);
    t->addWidget(CFTEtailleChat);
    t->addStretch();
    v->addLayout(t);
    CFTPasBeep = new QCheckBox(QStringLiteral("Ne pas recevoir de beeps sur le Chat global"), this);
    CFTPasMessBeep = new QCheckBox(QStringLiteral("Ne pas afficher les beeps sur le Chat global"), this);
    CFTHelper = new QCheckBox(QStringLiteral("Me connecter en tant que B.A.P"), this);
    CFTProfs = new QCheckBox(QStringLiteral("Me connecter en tant que PROF"), this);
    for (QCheckBox *b : {CFTPasBeep, CFTPasMessBeep, CFTHelper, CFTProfs})
        v->addWidget(b);
    v->addStretch();
    Listes = new QWidget(this);
    // Builds one titled box with a list and a row of buttons, and writes the new widgets into the
    // members passed to it. The buttons come as pointers to those members because they are still
    // unset at the call.
    auto liste = [&](const QString &titre, QListWidget *&l, std::initializer_list<std::pair<QPushButton **, const char *>> bs) {
        auto *g = new QGroupBox(titre, Listes);
        auto *gl = new QVBoxLayout(g);
        l = new QListWidget(g);
        gl->addWidget(l);
        auto *bl = new QHBoxLayout;
        for (const auto &[b, texte] : bs)
            *b = bouton(QString::fromUtf8(texte), g, bl);
        gl->addLayout(bl);
        return g;
    };
    auto *listes = new QHBoxLayout(Listes);
    listes->setContentsMargins(0, 0, 0, 0);
    listes->addWidget(liste(QStringLiteral("Mes amis :"), CFTamis, {{&BAjouterAmi, "Ajouter"}, {&BEnleverAmi, "Enlever"}}));
    listes->addWidget(liste(QStringLiteral("Ma liste d'ignore :"), CFTignore,
                            {{&BAjouterIgnore, "Ajouter"}, {&BEnleverIgnore, "Enlever"}}));
    listes->addWidget(liste(QStringLiteral("Raccourcis pour les chats : "), CFTRaccourcis,
                            {{&BAjouterRaccourci, "Ajouter"}, {&BModifierRaccourci, "Modifier"},
                             {&BSupprimerRaccourci, "Enlever"}}));

    // Each change is stored at once through sauveOptions, which copies the whole page; there is no
    // OK button.
    connect(CFTcouleur, &QComboBox::currentIndexChanged, this, [this] { sauveOptions(); });
    connect(CFTEtailleChat, &QSpinBox::valueChanged, this, [this] { sauveOptions(); });
    for (QCheckBox *b : {CFTPasBeep, CFTPasMessBeep, CFTHelper})
        connect(b, &QCheckBox::toggled, this, [this] { sauveOptions(); });
    // This choice goes straight to modeprof, which sauveOptions does not handle, so it needs its
    // own test of m_chargement.
    connect(CFTProfs, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_chargement)
            modeprof = on;
    });
    connect(BAjouterAmi, &QPushButton::clicked, this, &TOptionsChat::BAjouterAmiClick);
    connect(BEnleverAmi, &QPushButton::clicked, this, &TOptionsChat::BEnleverAmiClick);
    connect(BAjouterIgnore, &QPushButton::clicked, this, &TOptionsChat::BAjouterIgnoreClick);
    connect(BEnleverIgnore, &QPushButton::clicked, this, &TOptionsChat::BEnleverIgnoreClick);
    connect(BAjouterRaccourci, &QPushButton::clicked, this, &TOptionsChat::BAjouterRaccourciClick);
    connect(BModifierRaccourci, &QPushButton::clicked, this, &TOptionsChat::BModifierRaccourciClick);
    connect(BSupprimerRaccourci, &QPushButton::clicked, this, &TOptionsChat::BSupprimerRaccourciClick);
}

// Copies the stored options into the widgets. The flag is essential: setting the colour fires
// sauveOptions, which would otherwise store the spin box's old size over TaillePoliceChatIRC
// before that value had been loaded.
void TOptionsChat::chargeOptions()
{
    m_chargement = true;
    // A stored value above 6 is shown as 6.
    CFTcouleur->setCurrentIndex(std::min<int>(Uoptions::MaCouleurIRC, 6));
    CFTEtailleChat->setValue(Uoptions::TaillePoliceChatIRC);
    CFTPasBeep->setChecked(Uoptions::NePasEtreBeepe);
    CFTPasMessBeep->setChecked(Uoptions::NePasAfficherLesBeeps);
    CFTHelper->setChecked(Uoptions::HelperActivated);
    CFTProfs->setChecked(modeprof);
    // These two boxes appear only for players who hold the matching status.
    CFTHelper->setVisible(Uextensions::IsHelper);
    CFTProfs->setVisible(Uextensions::IsProfFFT);
    m_chargement = false;
}

void TOptionsChat::sauveOptions()
{
    if (m_chargement)
        return;
    // The index is -1 while no colour is selected; it is stored as 0.
    Uoptions::MaCouleurIRC = std::uint8_t(std::max(0, CFTcouleur->currentIndex()));
    Uoptions::TaillePoliceChatIRC = std::uint8_t(CFTEtailleChat->value());
    Uoptions::NePasEtreBeepe = CFTPasBeep->isChecked();
    Uoptions::NePasAfficherLesBeeps = CFTPasMessBeep->isChecked();
    Uoptions::HelperActivated = CFTHelper->isChecked();
    if (m_lobby->Salon)
        m_lobby->Salon->SetFontProperties();
}

// The list ends at the first empty entry. Nothing is skipped before it, so row i on screen is
// entry i + 1, which the removal below relies on.
void TOptionsChat::drawAmis()
{
    CFTamis->clear();
    for (int i = 1; i <= 255 && !Uextensions::MesAmis[i].isEmpty(); ++i)
        CFTamis->addItem(Uextensions::MesAmis[i]);
}

void TOptionsChat::drawIgnore()
{
    CFTignore->clear();
    for (int i = 1; i <= 255 && !Uextensions::MesIgnore[i].isEmpty(); ++i)
        CFTignore->addItem(Uextensions::MesIgnore[i]);
}

void TOptionsChat::drawRaccourcis()
{
    CFTRaccourcis->clear();
    // One row per shortcut, the abbreviation and then its replacement in brackets. Row i is again
    // entry i + 1, as the edit and delete handlers expect.
    for (int i = 1; i <= 127 && !Uextensions::Sremplace[i].de.isEmpty(); ++i)
        CFTRaccourcis->addItem(Uextensions::Sremplace[i].de + QStringLiteral(" (") + Uextensions::Sremplace[i].a
                               + QLatin1Char(')'));
}

void TOptionsChat::BAjouterAmiClick()
{
    // Emptied first: if no dialog is installed, or it is closed with Escape, no name from an
    // earlier use is added.
    AjouterPseudo.clear();
    if (AjouterQqnShowModal)
        AjouterQqnShowModal(false);
    AjouterAmi(AjouterPseudo);
    drawAmis();
    drawListeChat();
}

void TOptionsChat::BAjouterIgnoreClick()
{
    AjouterPseudo.clear();
    if (AjouterQqnShowModal)
        AjouterQqnShowModal(true);
    // The dialog has closed by now, so its result can be read.
    AjouterIgnore(AjouterPseudo);
    drawIgnore();
    drawListeChat();
}

void TOptionsChat::BEnleverAmiClick()
{
    const int i = CFTamis->currentRow();
    // A current row that is not selected does not count, so the button removes only what the
    // player sees marked.
    if (i >= 0 && CFTamis->currentItem() && CFTamis->currentItem()->isSelected()) {
        // Rows count from 0, the stored list from 1.
        EnleveDeListe(Uextensions::MesAmis, i + 1);
        drawAmis();
    }
    drawListeChat();
}

void TOptionsChat::BEnleverIgnoreClick()
{
    const int i = CFTignore->currentRow();
    if (i >= 0 && CFTignore->currentItem() && CFTignore->currentItem()->isSelected()) {
        EnleveDeListe(Uextensions::MesIgnore, i + 1);
        drawIgnore();
    }
    drawListeChat();
}

void TOptionsChat::BAjouterRaccourciClick()
{
    // The dialog writes into Sremplace itself; only the redraw is left to do here.
    if (AjouterRaccourciShowModal)
        AjouterRaccourciShowModal(0);
    drawRaccourcis();
}

void TOptionsChat::BModifierRaccourciClick()
{
    const int i = CFTRaccourcis->currentRow();
    if (i < 0)
        return;
    if (AjouterRaccourciShowModal)
        AjouterRaccourciShowModal(i + 1);
    drawRaccourcis();
}

void TOptionsChat::BSupprimerRaccourciClick()
{
    const int i = CFTRaccourcis->currentRow();
    if (i < 0 || i >= 127)
        return;
    // Closes the gap so that the used entries stay together, since the drawing stops at the first
    // empty one. For row 2, entry 4 moves to 3, 5 to 4 and so on up to 127 to 126; entry 127 is
    // then emptied.
    for (int k = i + 1; k < 127; ++k)
        Uextensions::Sremplace[k] = Uextensions::Sremplace[k + 1];
    Uextensions::Sremplace[127] = {};
    drawRaccourcis();
}

// ---- Invitation windows -------------------------------------------------------------------------

TInvitation::TInvitation(int numero, QWidget *parent) : QDialog(parent), m_numero(numero)
{
    setObjectName(QStringLiteral("Invitation%1").arg(numero));
    setWindowTitle(QStringLiteral("Invitation"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    // No border icons: the invitation is answered by its buttons.
    auto *v = new QVBoxLayout(UsansCadre::Habille(this));
    Label1 = new QLabel(this);
    v->addWidget(Label1);
    auto *h = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Motif en cas de refus : "), this);
    MotifRefus = new QComboBox(this);
    // The player can pick one of the two ready answers or type his own.
    MotifRefus->setEditable(true);
    MotifRefus->addItems({QStringLiteral("Non merci, je ne peux pas"),
                          QStringLiteral("Non merci, je ne joue pas pour le moment")});
    h->addWidget(Label2);
    h->addWidget(MotifRefus, 1);
    v->addLayout(h);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Brejoindre = bouton(QStringLiteral("Rejoindre"), this, b);
    Bannuler = bouton(QStringLiteral("Refuser"), this, b);
    v->addLayout(b);
    connect(Brejoindre, &QPushButton::clicked, this, &TInvitation::BrejoindreClick);
    connect(Bannuler, &QPushButton::clicked, this, &TInvitation::BannulerClick);
}

void TInvitation::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Brings the texts and the place in line with the current fields. A tournament invitation shows
// its own text and no refusal reason, since refusing one sends no answer.
void TInvitation::FormShow()
{
    Label2->setVisible(!isTournoi);
    MotifRefus->setVisible(!isTournoi);
    Label1->setText(isTournoi ? texteInvitation : pseudo + QStringLiteral(" vous invite à sa table"));
    // The offset grows with the window's number, (10, 10) for the first and (30, 30) for the
    // third, so that several invitations do not hide each other.
    Uplacement::FixeRegle(this, Uplacement::Regle::Proprietaire, QPoint(10 * m_numero, 10 * m_numero));
}

void TInvitation::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Gives the focus back to the window the player was typing in.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !formChat)
        return;
    // Works once per invitation: the first activation goes back to the chat and its time is noted.
    // For the next 200 ms further activations go back too: one after 150 ms is returned, one after
    // 250 ms stays, so the player can then click the buttons.
    if (RetourAuChat) {
        formChat->activateWindow();
        first = QDateTime::currentMSecsSinceEpoch();
        RetourAuChat = false;
    } else if (QDateTime::currentMSecsSinceEpoch() - first < 200)
        formChat->activateWindow();
}

// Accepts the invitation. For a table it answers the host, leaves the current table, resets the
// network and game state, and only then joins.
void TInvitation::BrejoindreClick()
{
    Ureseau::LanceInt = true;
    debug(QStringLiteral("Invitation - Rejoindre table  Spect=") + (isSpect ? QLatin1Char('1') : QLatin1Char('0')));
    hide();
    // A tournament has its own way in; neither the answer nor the reset below applies to it.
    if (isTournoi) {
        Ureseau::RejointTournoiJava(IP, port);
        return;
    }
    // No answer is sent when the window was opened for a spectator.
    if (!isSpect)
        EnvoieReponseInvitation(pseudoIRC, QStringLiteral(" Je rejoins ta table"));
    Ureseau::CloseAllSockets();
    Uvotretable::Ferme();
    Uchat::Cache();
    // The deal watched or played at the table left goes with it: the new table's answer is not
    // a step of that deal.
    Uextensions::QuitteDonne(Uextensions::TDonneQuittee::TableAttendue);
    // The hook may be empty, and calling an empty std::function would throw.
    if (FermeFenetresDuJeu)
        FermeFenetresDuJeu();
    // As the lobby's own join: a fresh table state, the lobby's buttons off.
    Uextensions::RAZChat(true);
    // The state left by the old table is cleared before the join starts, so that what the new
    // table sends is not mixed with it.
    Ureseau::CleanBuffer();
    Uia::mapos = 0;
    Ureseau::NumBuff = 0;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Connexion;
    Ureseau::IsServ = false;
    Ureseau::IsSpectateur = false;
    // A new table: the consent about messengers is asked again once it is known.
    AccepteFermetureMessageries(false);
    Ureseau::Fenetres.BoutonsLobby(false);
    // Comes last, since the lines above would otherwise wipe the state of the new connection.
    Ureseau::rejoinsTable(pseudo, IP, port, 255);
}

// Refuses and hides the window. The host gets the reason, except for spectator and tournament
// invitations, which are refused silently.
void TInvitation::BannulerClick()
{
    if (!isSpect && !isTournoi) {
        QString motif = MotifRefus->currentText();
        // The box is editable and may have been emptied; the answer then falls back to a short
        // refusal.
        if (motif.isEmpty())
            motif = QStringLiteral("Non merci");
        EnvoieReponseInvitation(pseudoIRC, motif);
    }
    hide();
}

// Null for a number out of range and for a window not yet created; a hidden window is still
// returned.
TInvitation *Invitation(int i) { return i >= 1 && i <= MaxInvitations ? g_invitations[i].data() : nullptr; }

// Shows an invitation in the first slot that is uncreated, hidden or already held by the same
// sender. With window 1 open for one player and window 2 hidden, another player's invitation takes
// window 2. Returns false when no slot fits.
bool OuvreFenetre(const QString &pseudo, const QString &ip, const QString &port, bool isSpect,
                  const QByteArray &pseudoIRC, bool retour, QWidget *formChat, bool tournoi, const QString &texte)
{
    int n = 0;
    for (int i = 1; i <= MaxInvitations && n == 0; ++i) {
        TInvitation *f = g_invitations[i];
        if (!f || !f->isVisible() || f->pseudo == pseudo)
            n = i;
    }
    if (n == 0) {
        debug(QStringLiteral("Invitation perdue de ") + pseudo);
        return false;
    }
    // Windows are created on first use and then reused; hiding one is what frees its slot.
    if (!g_invitations[n])
        g_invitations[n] = new TInvitation(n, isSpect ? static_cast<QWidget *>(Internet()) : nullptr);
    TInvitation *f = g_invitations[n];
    Uinterface::activation();
    // A reused window still holds the previous invitation, so all its fields are rewritten. This
    // must precede show(): the activation it causes reads RetourAuChat and formChat.
    f->pseudo = pseudo;
    f->IP = ip;
    f->port = port;
    f->isSpect = isSpect;
    f->pseudoIRC = pseudoIRC;
    f->RetourAuChat = retour;
    f->formChat = formChat;
    f->isTournoi = tournoi;
    f->texteInvitation = texte;
    f->show();
    // A window that was already visible gets no show event, so its texts are refreshed explicitly.
    f->FormShow();
    f->raise();
    if (JoueSon)
        JoueSon(73);
    return true;
}

// ---- The two input dialogs ----------------------------------------------------------------------

TAjouterRaccourci::TAjouterRaccourci(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ajouter un raccourci"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Permet de remplacer automatiquement une abbréviation dans les chats"), this));
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Remplacer : "), this), 0, 0);
    Ede = new QLineEdit(this);
    g->addWidget(Ede, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Par : "), this), 1, 0);
    Ea = new QLineEdit(this);
    Ea->setMaxLength(255);
    g->addWidget(Ea, 1, 1);
    v->addLayout(g);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Bok = bouton(QStringLiteral("&O K"), this, b);
    Bok->setDefault(true);
    Bannul = bouton(QStringLiteral("&Annuler"), this, b);
    v->addLayout(b);
    // OK closes the dialog only if the entry was accepted; otherwise it stays open for correction.
    connect(Bok, &QPushButton::clicked, this, [this] {
        if (BokClick())
            done(1);
    });
    // Closes with the same code as OK, so the result of exec() does not tell the two apart. The
    // caller redraws from Sremplace in both cases.
    connect(Bannul, &QPushButton::clicked, this, [this] { done(1); });
}

// Must be called before the dialog is shown, as the focus depends on it. A number outside 1 to 127
// means a new shortcut, and the fields are then left as they are.
void TAjouterRaccourci::setTextes(int r)
{
    m_remplace = r >= 1 && r <= 127 ? r : 0;
    if (m_remplace) {
        Ede->setText(Uextensions::Sremplace[m_remplace].de);
        Ea->setText(Uextensions::Sremplace[m_remplace].a);
    }
}

// An edit starts in the replacement, a new shortcut in the abbreviation.
void TAjouterRaccourci::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    (m_remplace ? Ea : Ede)->setFocus();
}

// Checks and stores the shortcut; false keeps the dialog open.
bool TAjouterRaccourci::BokClick()
{
    if (Ea->text().isEmpty() || Ede->text().isEmpty()) {
        Uboites::Message(QStringLiteral("Veuillez remplir les champs"), QStringLiteral("Erreur de saisie"),
                         Uboites::Genre::Erreur, this);
        return false;
    }
    // An edit writes back to its own entry, so its place in the list does not change.
    if (m_remplace) {
        Uextensions::Sremplace[m_remplace] = {Ede->text(), Ea->text()};
        return true;
    }
    // A new abbreviation must not exist yet. The comparison is exact, so two that differ only in
    // case are both accepted.
    for (int i = 1; i <= 127; ++i)
        if (Uextensions::Sremplace[i].de == Ede->text()) {
            Uboites::Message(QStringLiteral("Un raccourci existe déjà pour cette chaine de caractère !"),
                             QStringLiteral("Erreur de saisie"), Uboites::Genre::Erreur, this);
            return false;
        }
    // The first empty entry is taken, which keeps the used ones together. With all 127 in use
    // nothing is stored.
    for (int i = 1; i <= 127; ++i)
        if (Uextensions::Sremplace[i].de.isEmpty()) {
            Uextensions::Sremplace[i] = {Ede->text(), Ea->text()};
            return true;
        }
    return false;
}

TAjouterQqn::TAjouterQqn(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ajouter un pseudo"));
    auto *v = new QVBoxLayout(this);
    desc = new QLabel(this);
    desc->setWordWrap(true);
    v->addWidget(desc);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Pseudo à ajouter : "), this));
    Epseudo = new QLineEdit(this);
    h->addWidget(Epseudo, 1);
    v->addLayout(h);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Bok = bouton(QStringLiteral("&O K"), this, b);
    Bok->setDefault(true);
    Bannul = bouton(QStringLiteral("&Annuler"), this, b);
    v->addLayout(b);
    connect(Bok, &QPushButton::clicked, this, &TAjouterQqn::BokClick);
    connect(Bannul, &QPushButton::clicked, this, &TAjouterQqn::BannulClick);
}

// The same dialog serves both lists; only this explanation tells the player which one he is adding
// to.
void TAjouterQqn::SetDesc(bool ignore)
{
    desc->setText(ignore ? QStringLiteral("Les joueurs dans votre liste \"ignore\" ne pourront pas venir sur les tables "
                                          "que vous aurez créées. Vous ne lirez pas leurs textes sur le chat Global.")
                         : QStringLiteral("En ajoutant un pseudo à votre liste \"amis\", vous pourrez le repérer plus "
                                          "aisément sur le chat global, ainsi que dans la liste des tables."));
}

void TAjouterQqn::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    Epseudo->clear();
    Epseudo->setFocus();
}

// Hands the name over through AjouterPseudo, without checking it.
void TAjouterQqn::BokClick()
{
    AjouterPseudo = Epseudo->text();
    done(1);
}

// Emptying the name is what tells the caller to add nothing; it does not look at the dialog's
// result code.
void TAjouterQqn::BannulClick()
{
    AjouterPseudo.clear();
    done(2);
}

// ---- Beep box and installation ------------------------------------------------------------------

void WMBeep()
{
    // While the box is open, further beeps are dropped, so a player who beeps repeatedly cannot
    // pile up boxes.
    if (beepe)
        return;
    beepe = true;
    Uinterface::activation();
    Uboites::Message(pseudobeep + QStringLiteral("> beep beep !"), QStringLiteral("Beep"), Uboites::Genre::Information);
    beepe = false;
}

// Connects the chat's callbacks to the widgets of this lobby. Calling it again points the
// ChatFenetre callbacks to the new lobby, but keeps input dialogs already installed.
void InstalleChat(TInternet *lobby)
{
    TChatFenetre &f = ChatFenetre;
    // The callbacks can outlive the lobby. The guarded pointer turns null when the lobby is
    // destroyed, and the tests below then make them do nothing.
    QPointer<TInternet> l = lobby;
    f.TellState = [l](int genre, const QString &qui, const QString &quoi) {
        if (l)
            l->Salon->TellState(genre, qui, quoi);
    };
    f.Efface = [l] {
        if (l)
            l->Salon->chat->clear();
    };
    f.ListeJoueurs = [l] {
        if (l)
            l->Salon->RemplitJoueurs();
    };
    f.ListeVide = [l] {
        if (l)
            l->Salon->Joueurs->clear();
    };
    f.Etat = [l](int e) {
        if (l)
            l->Salon->Etat(e);
    };
    f.Titre = [l](const QString &t) {
        if (l)
            l->setWindowTitle(t);
    };
    f.Invitation = [l](const QString &pseudo, const QString &ip, const QString &port, const QByteArray &pseudoIRC,
                       bool tournoi, const QString &texte) {
        // The focus is handed back to the chat only if the lobby was the active window when the
        // invitation came.
        const bool actif = l && QApplication::activeWindow() == l;
        OuvreFenetre(pseudo, ip, port, false, pseudoIRC, actif, l, tournoi, texte);
    };
    f.PeutRejoindre = [l] { return l && l->Brejoindre->isEnabled(); };
    // Selects the table hosted by the given player, ignoring ASCII case. The selection stays as it
    // is if he has none.
    f.ChoisitTable = [l](const QString &pseudo) {
        if (!l)
            return;
        // Refreshes first, if the button allows it, so that the search does not run on an old
        // list.
        if (l->Brafraichir->isEnabled())
            BrafraichirClick(false);
        const QByteArray h = Uextensions::UpString(A(pseudo));
        // Bounded by the table arrays and by the rows shown. corresp gives the table behind each
        // displayed position, counted from 1: if corresp[3] is 8 and table 8 matches, row 2 is
        // selected.
        for (int k = 1; k <= NbTables && k < l->tables->count() + 1; ++k) {
            const int t = corresp[k];
            if (t >= 1 && t <= NbTables && Uextensions::UpString(A(lestables[t].NomServ)) == h) {
                l->tables->setCurrentRow(k - 1);
                break;
            }
        }
    };
    f.RafraichitTables = [l] {
        if (l && l->Brafraichir->isEnabled())
            BrafraichirClick(false);
    };
    f.BeepBox = [] { WMBeep(); };
    f.CreerDesactive = [l] { return l && !l->Bcreer->isEnabled(); };
    f.EnJeu = [] { return Uextensions::PartieEnCours || Uvotretable::Visible(); };
    // A name that is not in the player table is not a teacher.
    EstProfDuChat = [](const QString &pseudo) {
        const int i = IndexJoueur(A(pseudo));
        return i >= 0 && listejoueurs[i].prof;
    };
    // A hook set beforehand is kept, so the dialog can be replaced by another.
    if (!AjouterQqnShowModal)
        AjouterQqnShowModal = [l](bool ignore) {
            TAjouterQqn d(l);
            d.SetDesc(ignore);
            // Blocks until the dialog closes, which is why the caller can read AjouterPseudo right
            // after the hook returns.
            d.exec();
        };
    if (!AjouterRaccourciShowModal)
        AjouterRaccourciShowModal = [l](int r) {
            TAjouterRaccourci d(l);
            d.setTextes(r);
            d.exec();
        };
}

// Destroys the invitation windows and empties the shared state, ready for another InstalleChat.
void resetChatFenetre()
{
    for (int i = 1; i <= MaxInvitations; ++i) {
        // Deleting a null pointer does nothing, so slots that were not used need no test.
        delete g_invitations[i].data();
        g_invitations[i] = nullptr;
    }
    AjouterPseudo.clear();
    // The hooks hold a pointer to the old lobby, and InstalleChat fills them only when they are
    // empty. Left in place, they would open their dialogs without a parent once that lobby is
    // gone.
    AjouterQqnShowModal = nullptr;
    AjouterRaccourciShowModal = nullptr;
}

} // namespace Uinternet
