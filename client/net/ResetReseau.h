#pragma once

// Puts the module-level state of net/ back to its start values: the units of net/ only. The game
// model's hooks into the table protocol are set by Ureseau::RaccordeTable; app/ResetModele.h
// resets the whole program layer by layer.
void ResetReseau();
