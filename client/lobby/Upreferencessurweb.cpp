/*
 * Sends the shared part of the player's ini settings to the game's server as a form post, and
 * writes settings from a saved text back into an ini. TarotIniSave picks sections and keys, hands
 * them to a THttpPost and waits in PostEtAttend until an answer, an error or a long silence.
 * ResetPost and AddPost come before StartPost, which builds the body from the fields gathered so
 * far. The outcome is read from StringError, empty on success, and StringResult. EcritSauvegarde
 * goes the other way; both directions share one section list and one test for secret keys.
 */
#include "lobby/Upreferencessurweb.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "base/Uweb.h"
#include "net/Ureseau.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace Upreferencessurweb {

// The player's consent to storage on the server: TarotIniSave sets it from the answer to its
// question and reads it before sending.
bool amignoraccheck;

void reset() { amignoraccheck = false; }

namespace {

// The sections that may leave the ini or be written back into it. A name absent here is skipped in
// both directions.
const char *const Partagees[] = {"Infos", "OrdreCoul", "NomsBots", "Options",  "Chat",   "Fenetre", "IA",
                                 "OptionsInternet", "Sons", "LiveScore", "Internet", "Tables", "Skins"};

// Matches without regard to case and returns the listed spelling, so "options" gives "Options"; an
// unlisted or empty name gives an empty string.
QString sectionPartagee(const QString &section)
{
    for (const char *s : Partagees)
        if (section.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return QLatin1String(s);
    return {};
}

// A field name as the form carries it: the characters a form decoder gives back as they are
// stay, every other is percent-encoded, so that no name can add a field.
QString nomDeChamp(const QString &nom)
{
    QString r;
    for (const QChar c : nom) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_'
            || c == u'-')
            r += c;
        else
            r += UrlEncode(QString(c));
    }
    return r;
}

// A line break inside a restored name or value would start a new line of the ini, so codes below
// 0x20 and 0x7F are refused.
bool sansControle(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// The date of the last check, as the platform's short date; an invalid date when absent.
const char *const FormatTampon = "dd/MM/yyyy";

} // namespace

// Keeps ASCII letters and digits and writes any other character as its UTF-16 code in hex, not as
// UTF-8 bytes: a blank gives %20, "é" gives %E9. Since "&", "=" and "%" are encoded too, a value
// cannot break the form.
QString UrlEncode(const QString &s)
{
    QString r;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            r += c;
        else
            r += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(u > 0xFF ? 4 : 2, QLatin1Char('0'));
    }
    return r;
}

// Drops the tags and turns BR, in any case, into a line break: "a<br>b" gives "a", CR LF, "b".
// After a "<" that is never closed, the rest of the text is lost.
QString StripHtmlTags(const QString &sin)
{
    QString r, balise;
    bool dans = false;
    for (const QChar c : sin) {
        if (dans) {
            if (c == u'>') {
                dans = false;
                if (balise == QLatin1String("BR") || balise == QLatin1String("BR/") || balise == QLatin1String("BR /"))
                    r += QLatin1String("\r\n");
            } else {
                balise += c.toUpper();
            }
        } else if (c == u'<') {
            dans = true;
            balise.clear();
        } else {
            r += c;
        }
    }
    return r;
}

// ---- THttpPost ------------------------------------------------------------------------------------

THttpPost::THttpPost()
    : m_client(QStringLiteral("HttpPost1"))
{
    // Started here so that IsCompleted can read the elapsed time even before the first StartPost.
    m_depuis.start();
}

void THttpPost::ResetPost()
{
    ChampsSaisie.clear();
    StringError.clear();
}

// Name and value are trimmed before encoding, and a field with a blank name is ignored.
void THttpPost::AddPost(const QString &PostName, const QString &PostValue)
{
    const QString nom = PostName.trimmed();
    if (nom.isEmpty())
        return;
    ChampsSaisie << nomDeChamp(nom) + QLatin1Char('=') + UrlEncode(PostValue.trimmed());
}

void THttpPost::StartPost(bool BinaryData)
{
    const QByteArray corps = TIniFile::EncodeTexte(ChampsSaisie.join(QLatin1Char('&')));
    // Nothing is sent at 8000000 bytes or more. The error set here makes IsCompleted true, so
    // PostEtAttend returns without waiting.
    if (corps.size() >= 8000000) {
        StringError = QStringLiteral("Erreur : Requête trop longue (8Mo max).");
        return;
    }
    m_depuis.restart();
    StringError.clear();
    StringResult.clear();
    Completed = false;
    IsBinaryData = BinaryData;
    Uweb::Options o;
    o.secret = true;   // the body carries the password digest
    // The overall limit is twelve times the silence allowed by MaxTimeOut, itself taken as at
    // least 1000 ms: 10000 gives 120000 ms.
    o.delai = std::max(MaxTimeOut, 1000) * 12;
    // Each piece received restarts the clock, so MaxTimeOut measures silence and a slow but steady
    // answer is not cut. These callbacks hold this: the object must outlive the request.
    o.progression = [this](const QByteArray &morceau, qint64, qint64) {
        if (!morceau.isEmpty())
            m_depuis.restart();
    };
    m_client.post(URL, corps, "application/x-www-form-urlencoded", [this](const Uweb::Reponse &r) { RequestDone(r); },
                  o);
}

// This is also where silence is detected: the timeout error is set only when someone calls it,
// hence the polling in PostEtAttend.
bool THttpPost::IsCompleted()
{
    CurTimeOut = m_depuis.elapsed();
    if (!Completed && CurTimeOut >= MaxTimeOut && StringError.isEmpty())
        StringError = (QStringLiteral("TimeOut.\rPas de réponse du serveur : ") + Uweb::AdresseDemandee(URL)).left(255);
    return Completed || !StringError.isEmpty();
}

void THttpPost::StopPost()
{
    if (!Completed)
        StringError = QStringLiteral("Requête abandonnée.");
    m_client.abandonne();
    Completed = true;
}

void THttpPost::PostEtAttend()
{
    StartPost(false);
    if (IsCompleted())
        return;
    // The nested loop keeps network and timer events running, so other code of the program may run
    // before this returns.
    QEventLoop boucle;
    QTimer t;
    t.setInterval(50);
    QObject::connect(&t, &QTimer::timeout, &boucle, [&] {
        if (IsCompleted())
            boucle.quit();
    });
    t.start();
    boucle.exec();
    if (!Completed)
        StopPost();
}

void THttpPost::RequestDone(const Uweb::Reponse &r)
{
    Completed = true;
    const QByteArray &corps = r.corps;
    // What failed, and the address actually asked: the server answered a 404 or another refusal
    // (it was found, and the request was not given up), or no whole answer came.
    if (r.statut == 404 && StringError.isEmpty()) {
        StringError = (QStringLiteral("Page introuvable sur le serveur (erreur HTTP 404) :\r") + r.adresse).left(255);
    } else if (r.statut >= 400) {
        StringError =
            (QStringLiteral("Requête refusée par le serveur (erreur HTTP %1) :\r").arg(r.statut) + r.adresse).left(255);
    } else if (!r.ok) {
        const QString t = r.phrase();
        StringError = (t.isEmpty() ? QStringLiteral("Requête abandonnée.") : t).left(255);
    } else if (corps.isEmpty()) {
        StringError = (QStringLiteral("Aucune donnée réceptionnée.\r") + r.adresse).left(255);
        return;
    }
    // After a failed request the body is not read as a result.
    if (!StringError.isEmpty())
        return;
    QByteArray res = corps;
    static const QByteArray marque("\xB7\xA4\xB7");
    // Only the text between the first two marks counts. With a single mark it runs to the end, and
    // with none the whole body is used.
    if (const qsizetype i = res.indexOf(marque); i >= 0) {
        res = res.mid(i + marque.size());
        if (const qsizetype j = res.indexOf(marque); j >= 0)
            res.truncate(j);
    }
    QString t = TIniFile::DecodeTexte(res.left(255));
    if (!IsBinaryData)
        t = StripHtmlTags(t).left(255);
    // Success: a bullet and a blank (0x95 0x20 in the server's code page) before the result.
    if (t.size() > 1 && t.at(0) == QChar(0x2022) && t.at(1) == u' ') {
        // "• 12" gives the result "12" and leaves StringError empty.
        StringResult = t.mid(2);
    } else {
        // Without the bullet the text is the server's complaint; it also goes into StringError, so
        // the caller sees a failure.
        StringResult = t;
        StringError = t;
    }
}

// ---- The upload -----------------------------------------------------------------------------------

bool SectionPartagee(const QString &section) { return !sectionPartagee(section).isEmpty(); }

// Tests for a fragment anywhere in the name, so "MyPassword" is caught, and so is a harmless
// "Passage". Such keys are neither uploaded nor restored.
bool CleSecrete(const QString &cle)
{
    const QString c = cle.toLower();
    return c.contains(QLatin1String("pass")) || c.contains(QLatin1String("mdp")) || c.contains(QLatin1String("pwd"));
}

void TarotIniSave(Envoi envoi)
{
    const bool inscription = envoi == Envoi::Inscription;
    const QString fichier = Uextensions::appdata() + QStringLiteral("tarot.ini");
    try {
        // Read before UpdateFile below rewrites the file and changes its modification time.
        const QFileInfo info(fichier);
        const QDateTime modifie = info.exists() ? info.lastModified() : QDateTime();
        TIniFile ini(fichier);
        if (ini.etat() == TIniFile::Etat::Echec)
            return;
        const QDate lu = QDate::fromString(ini.ReadString(QStringLiteral("infos"), QStringLiteral("date_sauvegarde"), QString()),
                                           QLatin1String(FormatTampon));
        // With no valid date the reference is far in the past, so any existing file counts as
        // changed.
        QDate tampon = lu.isValid() ? lu : QDate(1899, 12, 31);
        const bool connecte = Ureseau::DejaAuthentifie || inscription;
        // Asked of a logged-in player only: offline, nothing could be kept on the server anyway.
        if (!lu.isValid() && connecte && !inscription) {
            const QString domaine = QUrl(Ureseau::https).host();
            amignoraccheck = Uboites::OuiNon(QStringLiteral("J'accepte que mes préférences de jeu soient stockées sur le serveur ")
                                                 + domaine + QStringLiteral(" (voir aide, touche F1)."),
                                             QStringLiteral("sauver mes  préférences sur ") + domaine, nullptr,
                                             Uboites::Bouton::Non);
        }
        // Without consent the reference becomes today, which no ordinary file time can exceed by
        // two days, so nothing is sent.
        if (!amignoraccheck)
            tampon = QDate::currentDate();
        // With a reference of 10 March, the file must have been modified after midnight at the
        // start of 12 March.
        const bool change = modifie.isValid() && modifie > QDateTime(tampon, QTime(0, 0)).addDays(2);
        if (connecte && (inscription ? amignoraccheck : change)) {
            THttpPost post;
            post.URL = Uweb::ScriptJeu("amignorac");
            post.MaxTimeOut = 10000;
            post.ResetPost();
            // The name is percent-encoded once here and once more by the form, as the script reads it.
            post.AddPost(QStringLiteral("pseudo"),
                         QString::fromLatin1(Uweb::Encode(Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo)))));
            post.AddPost(QStringLiteral("Password"), QString::fromLatin1(Uextensions::hashpass(Uoptions::password)));
            for (const QString &section : ini.ReadSections()) {
                if (!SectionPartagee(section))
                    continue;
                for (const QString &cle : ini.ReadSection(section))
                    if (!CleSecrete(cle))
                        post.AddPost(section + QLatin1Char('.') + cle, ini.ReadString(section, cle, QString()));
            }
            post.PostEtAttend();
            if (!post.StringError.isEmpty())
                Uboites::Message(post.StringError, QStringLiteral("Velmorin"), Uboites::Genre::Information);
        }
        // Written whether or not anything was sent. Once a valid date is there, the consent
        // question is not asked again.
        ini.WriteString(QStringLiteral("infos"), QStringLiteral("date_sauvegarde"),
                        QDate::currentDate().toString(QLatin1String(FormatTampon)));
        // On closing, the preferences' own save of the same file comes next and says it once.
        ini.UpdateFile(inscription ? Uextensions::Prevenir::Oui : Uextensions::Prevenir::Non);
    } catch (...) {
    }
}

// ---- The restore ----------------------------------------------------------------------------------

bool EcritSauvegarde(TIniFile &ini, QString tampon)
{
    // In "Options_Son"="1";"Chat_X"="2";" the first separator ends the record "Options_Son"="1",
    // and the text left starts at the quote before Chat_X.
    static const QString groupe = QStringLiteral("\";\"");
    static const QString egal = QStringLiteral("\"=\"");
    bool ecrit = false;
    while (!tampon.isEmpty()) {
        const qsizetype g = tampon.indexOf(groupe);
        QString enregistrement;
        if (g < 0) {
            // A tail without a separator is eaten one character at a time and writes nothing,
            // which also ensures the loop ends.
            tampon.remove(0, 1);
        } else {
            enregistrement = tampon.left(g + 1);
            tampon.remove(0, g + 2);
        }
        const qsizetype e = enregistrement.indexOf(egal);
        if (e < 1)
            continue;
        const QString cle = enregistrement.mid(1, e - 1);
        // In "Options_Son"="1" the middle mark is at 12: the key is the 11 characters from 1, and
        // the value starts at 15, less its closing quote.
        QString valeur = enregistrement.mid(e + 3);
        valeur.chop(1);
        // The first underscore splits section from name, so later ones stay in the name:
        // "Options_A_B" gives section "Options" and name "A_B".
        const qsizetype u = cle.indexOf(QLatin1Char('_'));
        const QString section = sectionPartagee(u > 0 ? cle.left(u) : QString());
        const QString nom = u > 0 ? cle.mid(u + 1) : QString();
        if (valeur.isEmpty() || section.isEmpty())
            continue;
        // A key or value that could start a line, a section or another key is refused.
        if (nom.isEmpty() || nom.size() > 100 || nom != nom.trimmed() || nom.contains(QLatin1Char('='))
            || nom.startsWith(QLatin1Char('[')) || nom.startsWith(QLatin1Char(';')) || !sansControle(nom)
            || CleSecrete(nom) || valeur.size() > 4096 || !sansControle(valeur)) {
            Uextensions::AddDebug(QStringLiteral("récupération ini : clé refusée ") + section);
            continue;
        }
        ini.WriteString(section, nom, valeur);
        ecrit = true;
    }
    // True once at least one key was accepted. UpdateFile is not called here.
    return ecrit;
}

} // namespace Upreferencessurweb
