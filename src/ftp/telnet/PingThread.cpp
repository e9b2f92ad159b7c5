#include "ftp/telnet/PingThread.h"

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/hub/HubThreads.h"
#include "core/CriticalSectionLock.h"
#include "ftp/telnet/TelnetLog.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "storage/DownloadManagerServices.h"
#include "ui/DialogTexts.h"

namespace {

constexpr uint32_t AnnouncementColor = 0xFFFFFF;

} // namespace

TPingThread::TPingThread(TDownloadManagerServices& aServices)
    : FServices(aServices), FAnnouncements(dynamic_cast<TAnnouncementQueue*>(&aServices)) {}

TPingThread::~TPingThread() {
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
}

int32_t TPingThread::Status() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : 0;
}

QString TPingThread::Domain() const {
    const TCriticalSectionLock lock(DomainCS);
    return lock.Owned() ? FDomain : QString();
}

void TPingThread::SetDomain(const QString& aDomain) {
    const TCriticalSectionLock lock(DomainCS);
    if (lock.Owned())
        FDomain = aDomain;
}

TPingThread::TAnnouncement TPingThread::Announcement(const QString& aDomain, const TIcmp& aIcmp,
                                                     bool aAnswered) {
    TAnnouncement result;
    if (aAnswered)
        result.Text = DialogText(778, "Ping") + QStringLiteral(" : ") + QString::number(aIcmp.TripTime()) +
                      QStringLiteral(" ms");
    else if (aIcmp.ReplyStatus() == TIcmp::TimedOutStatus)
        result.Text = DialogText(777, "Ping timeout");
    else {
        result.Text = DialogText(776, "Ping error");
        // The user learns why, pings not being allowed here above all.
        if (const QString reason = aIcmp.ErrorText(); !reason.isEmpty())
            result.Text += QStringLiteral(" : ") + reason;
    }
    result.Title = aDomain;
    if (!aIcmp.IP().isEmpty() && aIcmp.IP().compare(aDomain, Qt::CaseInsensitive) != 0)
        result.Title += QStringLiteral(" (") + aIcmp.IP() + u')';
    return result;
}

void TPingThread::Execute() {
    try {
        plat::MSG msg {};
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        {
            const TCriticalSectionLock lock(StatusCS);
            if (lock.Owned())
                FStatus = 0;
        }
        FServices.NextStatus(RB_PING, true);
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            if (msg.message == PingDomainMsg)
                PingDomain();
        }
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}

void TPingThread::PingDomain() {
    try {
        const QString domain = Domain();
        if (domain.isEmpty() || FAnnouncements == nullptr)
            return;
        FIcmp.SetHost(domain);
        const bool answered = FIcmp.Ping();
        const TAnnouncement announcement = Announcement(domain, FIcmp, answered);
        qCDebug(lcTelnet) << "ping" << announcement.Title << announcement.Text;
        static_cast<void>(FAnnouncements->AddAnnoucerItem(announcement.Title, announcement.Text,
                                                          AnnouncementColor, 0, false));
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}
