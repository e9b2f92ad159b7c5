/*
 * Creates the spelling and ping threads itself and leaves the other kinds to the factory it wraps
 * and owns. SetHub must come before a spelling thread is asked for.
 */
#include "app/ProgramHubThreadFactory.h"

#include "broker/hub/DownloadManager.h"
#include "compose/spelling/SpellChecker.h"
#include "compose/spelling/SpellCheckerThread.h"
#include "ftp/telnet/PingThread.h"
#include "platform/base/Thread.h"

TProgramHubThreadFactory::TProgramHubThreadFactory(std::unique_ptr<THubThreadFactory> aThreads)
    : FThreads(std::move(aThreads)) {}

std::unique_ptr<plat::TThread> TProgramHubThreadFactory::CreateThread(THubThread aThread,
                                                                      TDownloadManagerServices& aServices) {
    // The checker lives above the hub (it links Hunspell), so the program makes it.
    if (aThread == THubThread::htSpellChecker) {
        TDownloadManager* hub = FHub;
        // Without a hub the answer is null; the wrapped factory is not asked instead.
        if (hub == nullptr)
            return nullptr;
        // The thread's callback keeps the plain hub pointer, so the hub has to outlive the thread.
        return std::make_unique<TSpellCheckerThread>(
            hub->SpellingQueue(), TSpellChecker::DefaultDicPaths(TDownloadManager::GetDefaultDicPath()),
            [hub](const QStringList& aNames) { hub->SetAvlblDics(aNames); });
    }
    if (aThread == THubThread::htPing)
        return std::make_unique<TPingThread>(aServices);
    return FThreads->CreateThread(aThread, aServices);
}

uint32_t TProgramHubThreadFactory::UnreportedComponents() const {
    // Both bits are taken out of the wrapped factory's list: the ping thread is made here, and the
    // browser's bit is reported elsewhere.
    return FThreads->UnreportedComponents() & ~(RB_BACKGROUND_BROWSER | RB_PING);
}
