/*
 * Fills the seats' photo panels from cache files, and fills that cache from the web one name at a
 * time. MontrePhotos queues the names that have no file, chargelestetesatoto requests the head of
 * the queue, and latetehttpcliRequestDone stores the reply, redraws the seats, removes that head
 * and asks for the next. The queue lestetesacharger drives this loop, and the single client's busy
 * state keeps a second request from starting.
 */
#include "app/UmainPhotos.h"

#include "app/Uinterface.h"
#include "app/Umain.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"

#include <QFile>

namespace Umain {

Arr<QImage, 1, 5> photos;

namespace {

Uweb::Client &clientPhotos()
{
    static Uweb::Client c(QStringLiteral("LaTeteSslHttpCli"));
    return c;
}

// Records the image before looking for the panel, so photos is up to date even for a seat whose
// latete is null.
void montre(int seat, const QImage &image)
{
    photos[seat] = image;
    Tens &e = ens[seat];
    if (!e.latete)
        return;
    if (image.isNull()) {
        e.latete->hide();
        return;
    }
    // An empty panel size would scale the picture to nothing, hence the 50 by 50 fallback. The
    // aspect ratio is kept: a 100 by 200 picture in that frame becomes 25 by 50.
    const QSize cadre = e.latete->size().isEmpty() ? QSize(50, 50) : e.latete->size();
    e.latete->setImage(image.scaled(cadre, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    e.latete->show();
}

// Shows the cached photo of a seat's player: a file of no known kind leaves the seat as it was,
// one that cannot be read or decoded hides the photo.
void depuisCache(int seat)
{
    QFile f(FichierPhoto(Uia::jou[seat].pseudo));
    if (!f.open(QIODevice::ReadOnly)) {
        montre(seat, QImage());
        return;
    }
    // The limit, 2,097,152 bytes, equals the download's tailleMax, so a photo cached from there is
    // read whole.
    const QByteArray octets = f.read(2 << 20);
    const char *genre = GenrePhoto(octets.left(8));
    if (!genre)
        return;
    QImage image;
    image.loadFromData(octets, genre);
    montre(seat, image);
}

} // namespace

QString FichierPhoto(const QString &pseudo)
{
    return Uextensions::DossierPhotos() + Uextensions::stringtofilename(pseudo) + QStringLiteral(".ava");
}

const char *GenrePhoto(const QByteArray &debut)
{
    if (debut.startsWith("BM"))
        return "BMP";
    if (debut.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (debut.startsWith("GIF"))
        return "GIF";
    if (debut.startsWith("\xff\xd8"))
        return "JPG";
    return nullptr;
}

void MontrePhotos()
{
    for (int i = 1; i <= 5; ++i) {
        const Tjou &j = Uia::jou[i];
        if (i > Uia::nombre || !j.humain) {
            montre(i, QImage());
            continue;
        }
        // A name already waiting is not added twice, since the end of a download removes just one
        // entry.
        if (QFile::exists(FichierPhoto(j.pseudo)))
            depuisCache(i);
        else if (!lestetesacharger.contains(j.pseudo))
            lestetesacharger.append(j.pseudo);
    }
    if (!lestetesacharger.isEmpty())
        Uextensions::chargelestetesatoto();
}

void latetehttpcliRequestDone(const QString &pseudo, const Uweb::Reponse &r)
{
    // Only a picture is kept: an error page or a broken file would stand for the photo for good.
    QImage image;
    const char *genre = GenrePhoto(r.corps.left(8));
    if (r.ok && r.statut == 200 && genre)
        image.loadFromData(r.corps, genre);
    if (!image.isNull()) {
        // A cache: a photo that cannot be kept is fetched again, the player need not be told.
        if (!Uextensions::SauveFichier(FichierPhoto(pseudo), r.corps, Uextensions::Prevenir::Non))
            Uextensions::AddDebug(QStringLiteral("Photo : Pb IO ") + FichierPhoto(pseudo));
    } else if (r.ok) {
        Uextensions::AddDebug(QStringLiteral("Photo : la réponse n'est pas une image pour ") + pseudo);
    }
    for (int i = 1; i <= Uia::nombre; ++i)
        if (Uia::jou[i].pseudo == pseudo) {
            if (QFile::exists(FichierPhoto(pseudo)))
                depuisCache(i);
            else
                montre(i, QImage());
        }
    // The name leaves the queue whether the download succeeded or not, so one failing photo cannot
    // block the others. If it still has no cache file, the next MontrePhotos queues it again.
    if (!lestetesacharger.isEmpty() && lestetesacharger.first() == pseudo)
        lestetesacharger.removeFirst();
    if (!lestetesacharger.isEmpty())
        Uextensions::chargelestetesatoto();
}

bool PhotoEnCours() { return clientPhotos().occupe(); }

void resetPhotos()
{
    clientPhotos().abandonne();
    photos = {};
}

} // namespace Umain

namespace Uextensions {

void chargelestetesatoto()
{
    if (Umain::lestetesacharger.isEmpty() || Umain::clientPhotos().occupe())
        return;
    const QString pseudo = Umain::lestetesacharger.first();
    const QByteArray dimension = Uinterface::Resolution == 2 ? "40" : Uinterface::Resolution == 3 ? "50" : "30";
    Uweb::Options options;
    options.delai = 15000;
    options.tailleMax = 2 << 20;
    // The lambda keeps its own copy of the name, because the local variable is gone once this
    // function returns.
    Umain::clientPhotos().get(Uweb::Photo(chgS(EnAnsi(pseudo)), dimension).url(),
                              [pseudo](const Uweb::Reponse &r) { Umain::latetehttpcliRequestDone(pseudo, r); },
                              options);
}

} // namespace Uextensions
