#pragma once
// The main window's side of the preferences kept on the server: the restore typed as a hidden
// code, and the restart that follows it.

#include <QObject>

#include <functional>

namespace Umain {

class Tmain;

// Set when a restore has written the preferences and the program restarts: the closing instance
// then neither uploads nor saves its own preferences over the restored ones.
extern bool Redemarrage;
// Starts the program again (a new process of the same program file); tests replace it.
extern std::function<void()> Relance;

// After a confirmation, fetches the preferences kept on the server, writes them and restarts.
void recuperation_ini();

void resetPreferencesWeb();

} // namespace Umain
