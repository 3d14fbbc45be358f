#pragma once

// Puts the whole module-level state of the program back to its start values, unit by unit,
// so that each test starts clean. Every unit with state adds its reset here.
void ResetModele();
