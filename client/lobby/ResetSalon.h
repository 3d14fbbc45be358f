#pragma once

// Puts the module-level state of lobby/ back to its start values (the units of lobby/ only), and
// connects the game model and the table windows of net/ to the lobby (their hooks). The hooks the
// lobby itself calls up into the program are set by app/ResetModele.h.
void ResetSalon();
void RaccordeSalon();
