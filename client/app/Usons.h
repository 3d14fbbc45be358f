// The sounds' unit: sound themes (a folder per theme under the shared data folder, a sub-folder
// per sound holding its wave files, one picked per deal), the man's or woman's voice of the seat
// that speaks, and the seat's balance between the two channels. The balance and the volume are
// gains of the game's own stream: the system mixer is never touched.
#pragma once

#include "game/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace Usons {

struct TSkinSon {
    QString name;   // shown in Options
    QString path;   // the theme's folder, relative to the shared data folder
};

struct TSon {
    std::uint8_t nb = 0;          // wave files found (0..32)
    QString path;                 // the sound's folder, with a final '/'
    QString current;              // the file of the present deal; empty: silent
    Arr<QString, 1, 32> files;
};

extern bool enabled;              // sounds on
extern QString RepSkinSon;        // the configured theme's folder; "sons" draws one per deal
extern QString CurrentRepSkinSon; // the theme the sound table was built from
extern QString OldRepSkinSon;
extern Arr<TSkinSon, 1, 32> ListeSkinSon; // entry 1 the random choice, then the themes, then an empty name
extern Arr<TSon, 0, 73> sons;
// Silenced kinds of sound.
extern bool Oouverture;
extern bool Opli;
extern bool Ocarte;
extern bool OVoix;
extern bool Oprime;
extern bool Oreussite;
extern bool Ocontrat;
extern bool OAutreBruitage;
// The game's own output level when the table was built: low 16 bits left, high 16 bits right.
extern std::uint32_t Volume_initial;

void initListeSkinSon();
// Chooses the theme of the coming deal, rebuilds the table when it changed, picks the files.
void construitSons(const QString &path = QString());
void initializeSons(const QString &path = QString());
void randomizeSons();
// The sub-folder of a sound id with a final '/'; empty for id 20 and ids above 73.
QString getPathById(std::uint8_t id);
bool isDisabled(std::uint8_t id);
void switchSexe(std::uint8_t &id);
// Plays a sound for a seat (0: none); false when nothing was started. The table display's hook
// of the game model (Usons::joueson) leads here.
bool joue(std::uint8_t id, std::uint8_t joueur);
bool joueson(std::uint8_t son, std::uint8_t seat);
// Cuts any sound playing and starts this file at the present balance; false when the file
// cannot be read (a debug line says which).
bool play(const QString &file);
void beepjeu();
// The balance of the next sounds, each channel 0..255.
void WaveSetVolume(std::uint8_t left, std::uint8_t right);
void testson();
void activer();
void desactiver();
void MAJMenu();
void reglerVolume();
void releaseSons();

// ---- Wave files ----------------------------------------------------------------------------

// A PCM wave file: 8- or 16-bit samples, one or two channels.
struct TWave {
    int frequence = 0;
    int canaux = 0;
    int bits = 0;
    QByteArray donnees;   // the samples as stored
};
// Reads a RIFF/WAVE PCM file; nothing (and the reason) when it is not one.
std::optional<TWave> LitWave(const QString &fichier, QString *raison = nullptr);
// Interleaved 16-bit stereo samples with each channel's gain (0..1) applied.
QByteArray Stereo16(const TWave &w, double gauche, double droite);

// ---- Output seam -----------------------------------------------------------------------------

// Where a read sound goes: by default the audio device (nothing on a machine without one, nor on
// a display-less platform); tests record (file, left gain, right gain).
using Sortie = std::function<void(const QString &fichier, const TWave &son, double gauche, double droite)>;
void setSortie(Sortie s);   // null: back to the device
// The system's default beep (tests record it).
extern std::function<void()> Beep;
// The menu's hook: the main window enables "&Activer" / "&Désactiver" from `enabled`.
extern std::function<void()> MajMenuSons;

void reset();

} // namespace Usons
