/*
 * Finds the help page of a window's context number and shows it in a single help window.
 * InstalleAide sets the shared display hook and an application-wide key filter; F1 then goes from
 * the filter through ContexteAide to AfficheAide, which picks the page file and builds the window
 * when there is none. Links clicked in a page come back through ouvreLien, which decides where
 * they open. The window and its browser are shared state that empties itself when the window is
 * closed.
 */
#include "app/UmainAide.h"

#include "app/Umain.h"
#include "app/UmainMenus.h"
#include "base/Uaide.h"
#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Umain {

namespace {

// Windows and the help context they carry, by class name (without namespace). A window whose
// class has no name of its own (no Q_OBJECT), or shares it with another, sets "HelpContext".
struct TContexte {
    const char *classe;
    int contexte;
};
constexpr TContexte ContextesFenetres[] = {
    {"TCreerTable", 1005}, {"Tinscription", 1006}, {"TConnexion", 1012}, {"TMessageBienvenue", 1015},
    {"Tapropos", 1017},    {"Tfinpartie", 1019},   {"Toptions", 1024},
};

// Closing the window deletes it, and both pointers then turn null by themselves, so the next
// AfficheAide builds a new one.
QPointer<QWidget> fenetreAide;
QPointer<QTextBrowser> navigateur;

QString dossierAide()
{
    return CHM_HELPFILE.isEmpty() ? pgdatapath + QStringLiteral("aide/") : CHM_HELPFILE;
}

void ouvreLien(const QUrl &lien)
{
    if (!navigateur)
        return;
    // A relative link is resolved against the page on show: "1006.html" clicked in aide/1005.html
    // gives aide/1006.html.
    const QUrl u = navigateur->source().resolved(lien);
    const QString s = u.scheme().toLower();
    // Pages of the help itself stay in the window; web addresses go to the desktop browser.
    if (u.isLocalFile()) {
        const QString chemin = QFileInfo(u.toLocalFile()).canonicalFilePath();
        const QString dossier = QFileInfo(dossierAide()).canonicalFilePath();
        // Canonical paths have ".." and links resolved, and the added slash keeps a sibling folder
        // such as "aide2" from matching "aide".
        if (!chemin.isEmpty() && chemin.startsWith(dossier + QLatin1Char('/')))
            navigateur->setSource(u);
    } else if (s == QLatin1String("http") || s == QLatin1String("https")) {
        OuvreAdresse(u.toString());
    }
}

class TFiltreAide : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()
            || static_cast<QKeyEvent *>(e)->key() != Qt::Key_F1)
            return false;
        const QWidget *w = static_cast<QWidget *>(o)->window();
        // The main window's F1 is its "Sommaire" entry.
        const int c = ContexteAide(w);
        if (w == main || c == 0)
            return false;
        AfficheAide(c);
        // Consuming the key stops Qt from offering it to the parent widgets, where this filter
        // would meet it again.
        return true;
    }
};

QPointer<TFiltreAide> filtre;

} // namespace

QString PageAide(int contexte)
{
    return dossierAide()
           + (contexte == Uaide::Sommaire ? QStringLiteral("sommaire") : QString::number(contexte))
           + QStringLiteral(".html");
}

QTextBrowser *NavigateurAide() { return navigateur; }

void AfficheAide(int contexte)
{
    QString page = PageAide(contexte);
    if (!QFileInfo(page).isFile()) {
        Uextensions::AddDebug(QStringLiteral("Page d'aide absente : ") + page);
        // Context 1005 without its 1005.html falls back to sommaire.html; only when that is absent
        // too does the message appear.
        page = PageAide(Uaide::Sommaire);
        if (!QFileInfo(page).isFile()) {
            Uboites::Message(QStringLiteral("L'aide n'est pas installée.\n\rVérifiez que le jeu a bien été installé."),
                             QStringLiteral("Aide"), Uboites::Genre::Erreur);
            return;
        }
    }
    if (!fenetreAide) {
        auto *w = new QWidget(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("TAide"));
        w->setWindowTitle(QStringLiteral("Aide de Velmorin"));
        w->resize(620, 520);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        navigateur = new QTextBrowser(w);
        // The browser must not follow links itself, so that ouvreLien decides on each click.
        navigateur->setOpenLinks(false);
        QObject::connect(navigateur, &QTextBrowser::anchorClicked, navigateur, ouvreLien);
        l->addWidget(navigateur);
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), w), &QShortcut::activated, w, &QWidget::close);
        fenetreAide = w;
    }
    navigateur->setSource(QUrl::fromLocalFile(page));
    Uplacement::MontreDevant(fenetreAide);
}

int ContexteAide(const QWidget *fenetre)
{
    // The nearest widget wins, its property before its class; the walk ends at the first window,
    // so a dialog does not inherit its parent's context.
    for (const QWidget *w = fenetre; w; w = w->parentWidget()) {
        const QVariant p = w->property("HelpContext");
        if (p.isValid())
            return p.toInt();
        const QString classe = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        for (const TContexte &c : ContextesFenetres)
            if (classe == QLatin1String(c.classe))
                return c.contexte;
        if (w->isWindow())
            break;
    }
    return 0;
}

void InstalleAide()
{
    Uaide::Afficheur = AfficheAide;
    // A second call adds no second filter, and resetAide leaves the filter in place.
    if (!filtre && qApp) {
        filtre = new TFiltreAide(qApp);
        qApp->installEventFilter(filtre);
    }
}

void resetAide()
{
    delete fenetreAide.data();
    fenetreAide = nullptr;
    navigateur = nullptr;
    Uaide::Afficheur = nullptr;
}

} // namespace Umain
