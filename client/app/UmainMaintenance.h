#pragma once
// The main window's part in the engine's and the program's maintenance: the engine version
// check, the developer buttons of the engine test, and the services those need from the window.

namespace Umain {

class Tmain;

// Binds the engine update and the fault reports to the window's services (browser, status
// banner) and adds the developer buttons, hidden unless VELMORIN_DEVELOPPEUR is set.
void RaccordeMaintenance(Tmain *fenetre);
// The engine version check (start-up, server settings saved, hidden typed code).
void test_zqia();

} // namespace Umain
