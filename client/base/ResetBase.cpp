/*
 * Gathers the resets of the modules included here into one call, which also clears the disk-full
 * mark and any proxy.
 */
#include "base/ResetBase.h"

#include "base/Uboites.h"
#include "base/Ufichier.h"
#include "base/UinternetAmis.h"
#include "base/Ujournal.h"
#include "base/UreseauWeb.h"
#include "base/UwebClient.h"

void ResetBase()
{
    Uboites::reset();
    Uextensions::resetJournal();
    Uextensions::FixeDisquePlein(false);
    Uinternet::resetAmis();
    Ureseau::resetWeb();
    Uweb::setProxy(QNetworkProxy::NoProxy);
}
