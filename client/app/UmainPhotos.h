#pragma once
// The players' photos at Internet tables: the main window's photo client fetches them one at a
// time from the web site into the per-user photo cache, and the seat panels show them.

#include "game/Types.h"

#include <QImage>
#include <QString>

namespace Uweb {
struct Reponse;
}

namespace Umain {

// The cache file of a player's photo.
QString FichierPhoto(const QString &pseudo);
// The picture kind by a file's first bytes: "BMP", "PNG", "GIF", "JPG", or null when none.
const char *GenrePhoto(const QByteArray &debut);
// The seats' photos as the panels show them (null: no photo shown).
extern Arr<QImage, 1, 5> photos;

// Shows the cached photos of the seats held by persons and queues the missing ones (the deal
// flow's photo step at an Internet table).
void MontrePhotos();
// End of a photo download: caches a 200 reply that is a picture, shows it on every seat of that
// name, and goes on with the queue.
void latetehttpcliRequestDone(const QString &pseudo, const Uweb::Reponse &r);
// A photo download is running.
bool PhotoEnCours();
// Drops the download under way and the photos shown (the program's reset).
void resetPhotos();

} // namespace Umain

namespace Uextensions {
// Requests the photo of the first queued name (nothing while one is on its way).
void chargelestetesatoto();
} // namespace Uextensions
