#pragma once
// The help: pages written as HTML in the shared data folder's aide/, one per help context id
// (<id>.html) and the contents (sommaire.html), shown in a help window of the program. F1 in a
// window that has a help context shows its page; elsewhere the main window's F1 shows the contents.

#include <QString>

class QTextBrowser;
class QWidget;

namespace Umain {

// The page file of a context id; Uaide::Sommaire gives the contents.
QString PageAide(int contexte);
// Shows a context's page in the help window (made on first use). A context without a page
// shows the contents; without the help pages at all, a message says so.
void AfficheAide(int contexte);
// The help window's browser, null until the help was first shown.
QTextBrowser *NavigateurAide();
// The help context of a window: its "HelpContext" property when set, else the one its class
// carries (the program's windows that have one); 0 when none.
int ContexteAide(const QWidget *fenetre);
// The application's help handler: F1 in a window with a help context; installed at start-up.
void InstalleAide();
void resetAide();

} // namespace Umain
