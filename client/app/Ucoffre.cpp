/*
 * Reads, writes and removes secrets through QtKeychain jobs, or in a hash table when the memory
 * store is on. Lit and Ecrit record in connu what the store is known to hold, and Ecrit uses that
 * record to skip writes that would change nothing. Keyring jobs end later, in the event loop;
 * ecrituresEnCours counts the writes and removals under way, and Attend runs a loop of its own
 * until none is left or the time is up.
 */
#include "app/Ucoffre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

#ifdef VELMORIN_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace Ucoffre {

namespace {

const QString Service = QStringLiteral("Velmorin");

bool memoireActive = false;
QHash<QString, QString> memoire;
// What the keyring is known to hold, per key, once a read or a write succeeded.
QHash<QString, QString> connu;
int ecrituresEnCours = 0;

} // namespace

bool Disponible()
{
    if (memoireActive)
        return true;
#ifdef VELMORIN_HAVE_KEYCHAIN
    // A bus announced by the environment is enough; otherwise its socket is looked for in the
    // runtime directory. Neither test proves that a keyring answers, so a job can still fail.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/bus"));
#else
    return false;
#endif
}

void Lit(const QString &cle, std::function<void(bool, const QString &)> fini)
{
    if (memoireActive) {
        const auto it = memoire.constFind(cle);
        if (it == memoire.constEnd()) {
            connu.insert(cle, QString());
            fini(false, QString());
        } else {
            connu.insert(cle, *it);
            fini(true, *it);
        }
        return;
    }
#ifdef VELMORIN_HAVE_KEYCHAIN
    if (Disponible() && QCoreApplication::instance()) {
        auto *job = new QKeychain::ReadPasswordJob(Service);
        job->setInsecureFallback(false);  // never a plain-text file instead of the keyring
        job->setAutoDelete(true);
        job->setKey(cle);
        QObject::connect(job, &QKeychain::Job::finished, [cle, fini](QKeychain::Job *j) {
            auto *lecture = static_cast<QKeychain::ReadPasswordJob *>(j);
            if (j->error() == QKeychain::NoError) {
                connu.insert(cle, lecture->textData());
                fini(true, lecture->textData());
            } else {
                // An absent entry is recorded as an empty value. Other errors leave connu alone,
                // so a failed read is not taken for an absent secret.
                if (j->error() == QKeychain::EntryNotFound)
                    connu.insert(cle, QString());
                fini(false, QString());
            }
        });
        job->start();
        return;
    }
#endif
    fini(false, QString());
}

void Ecrit(const QString &cle, const QString &valeur)
{
    const auto it = connu.constFind(cle);
    if (it != connu.constEnd() && *it == valeur)
        return;
    // A secret that could not be read is not removed on a guess.
    if (it == connu.constEnd() && valeur.isEmpty())
        return;
    if (memoireActive) {
        if (valeur.isEmpty())
            memoire.remove(cle);
        else
            memoire.insert(cle, valeur);
        connu.insert(cle, valeur);
        return;
    }
#ifdef VELMORIN_HAVE_KEYCHAIN
    if (!Disponible() || !QCoreApplication::instance())
        return;
    QKeychain::Job *job = nullptr;
    if (valeur.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(Service);
    } else {
        auto *ecriture = new QKeychain::WritePasswordJob(Service);
        ecriture->setTextData(valeur);
        job = ecriture;
    }
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(cle);
    ++ecrituresEnCours;
    QObject::connect(job, &QKeychain::Job::finished, [cle, valeur](QKeychain::Job *j) {
        --ecrituresEnCours;
        // A removal that finds no entry has reached its goal. After another error the stored value
        // is uncertain, so the key leaves connu and a later write of the same non-empty value is
        // tried instead of skipped.
        if (j->error() == QKeychain::NoError
            || (valeur.isEmpty() && j->error() == QKeychain::EntryNotFound))
            connu.insert(cle, valeur);
        else
            connu.remove(cle);
    });
    job->start();
#endif
}

void Attend(int millisecondes)
{
    // The loop below delivers other events, which could call Attend again; the flag makes such a
    // nested call return at once.
    static bool dejaEnAttente = false;
    if (dejaEnAttente || ecrituresEnCours == 0 || !QCoreApplication::instance())
        return;
    dejaEnAttente = true;
    QElapsedTimer chrono;
    chrono.start();
    QEventLoop boucle;
    QTimer tic;
    // A finished job only lowers the count, it does not end this loop. Count and clock are looked
    // at every 20 ms, so the wait can run slightly past the limit.
    QObject::connect(&tic, &QTimer::timeout, &boucle, [&] {
        if (ecrituresEnCours == 0 || chrono.elapsed() >= millisecondes)
            boucle.quit();
    });
    tic.start(20);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    dejaEnAttente = false;
}

void UtiliseMemoire(bool m)
{
    memoireActive = m;
    // What was known described the other store; kept, it could make Ecrit skip a value that this
    // store does not hold.
    connu.clear();
}

void VideMemoire()
{
    memoire.clear();
    connu.clear();
}

QString EnMemoire(const QString &cle)
{
    return memoire.value(cle);
}

} // namespace Ucoffre
