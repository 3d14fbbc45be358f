#pragma once
// The preferences kept on the game's web server: the form POST client, the upload of tarot.ini
// and the reading of a saved copy sent back. Nothing secret leaves the machine: the sections of
// the proxies, of personal information and of the deferred tournament stay home, and so does
// every password key; a copy sent back writes only the sections of the game's own preferences.

#include "base/UwebClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class TIniFile;

namespace Upreferencessurweb {

extern bool amignoraccheck;   // the player agreed to keep the preferences on the server

void reset();

// Letters and digits stay; every other character becomes "%" and its code in upper-case
// hexadecimal, at least two digits ("é" gives "%E9").
QString UrlEncode(const QString &s);
// The text without its tags; <BR>, <BR/> and <BR /> become a line break.
QString StripHtmlTags(const QString &sin);

// A form posted to the web server, waited for with an inactivity limit; the reply becomes a
// result (a reply that starts with a bullet and a blank) or an error text.
class THttpPost {
public:
    THttpPost();
    THttpPost(const THttpPost &) = delete;
    THttpPost &operator=(const THttpPost &) = delete;

    void ResetPost();
    void AddPost(const QString &PostName, const QString &PostValue);
    void StartPost(bool BinaryData = false);
    bool IsCompleted();
    void StopPost();
    // StartPost, then the event loop runs until IsCompleted.
    void PostEtAttend();

    QByteArray URL;
    bool IsBinaryData = false;
    bool Completed = true;
    int MaxTimeOut = 30000;
    qint64 CurTimeOut = 0;
    QString StringError;
    QString StringResult;
    QStringList ChampsSaisie;

private:
    void RequestDone(const Uweb::Reponse &r);

    Uweb::Client m_client;
    QElapsedTimer m_depuis;   // since the last sign of activity
};

// Whether a key of tarot.ini may travel to the server or come back from it.
bool SectionPartagee(const QString &section);
bool CleSecrete(const QString &cle);

// What calls the upload.
enum class Envoi {
    Fermeture,     // the program closes
    Inscription,   // the sign-up, saved with its box ticked and confirmed by the server
};
// The upload: when the preferences file changed more than two days after the last check and
// the player agreed and is logged in, every shared key goes to "amignorac.". The first time a
// logged-in player passes here, the question whether to keep them on the server is asked. From
// the sign-up, the box was the player's agreement and the server has just confirmed the pseudo
// and password: the keys go at once. On closing, a failure to write the file's date stamp is not
// told: the preferences' save that follows writes the same file and tells it.
void TarotIniSave(Envoi envoi = Envoi::Fermeture);

// A restore reply's records ("Section_Cle"="value"; ...) written into the preferences: only the
// shared sections, no password key, no key or value that could change the file's lines. True
// when something was written.
bool EcritSauvegarde(TIniFile &ini, QString tampon);

} // namespace Upreferencessurweb
