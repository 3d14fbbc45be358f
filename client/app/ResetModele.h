#pragma once

// Puts the whole module-level state of the program back to its start values, unit by unit and
// folder by folder, so that each test starts clean, then connects the game model again. Every
// unit with state adds its reset to its folder's function (ResetJeu, ResetReseau, ResetJoueurs,
// ResetSalon), those of app/ here.
void ResetModele();

// Connects the game model to the units above it: the computer players, the table protocol, the
// lobby's check and the table display set the model's hooks (Uia::Joueurs, Uextensions::Reseau,
// Uinterface::Vue). The program runs it at start-up; ResetModele runs it last.
void RaccordeModele();
