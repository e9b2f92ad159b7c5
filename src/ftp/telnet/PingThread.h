#pragma once

#include <cstdint>

#include <QString>

#include "broker/hub/PingDomainTarget.h"
#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "ftp/telnet/Icmp.h"

class TAnnouncementQueue;
class TDownloadManagerServices;

// The hub's one ping thread: the hub sets the host and posts PingDomainMsg; the thread pings it
// once and announces the round-trip time ("Ping : n ms"), "Ping timeout" or "Ping error" with the
// host (and its address) as the title. Nothing goes back to whoever asked. Reports its readiness
// to the hub once its loop runs. Created suspended.
class TPingThread final : public TBaseThread, public TPingDomainTarget {
public:
    // aServices is what the thread reports to, and where it queues its announcements when it offers
    // them; it must outlive the thread.
    explicit TPingThread(TDownloadManagerServices& aServices);
    ~TPingThread() override;

    [[nodiscard]] int32_t Status();
    [[nodiscard]] QString Domain() const;
    void SetDomain(const QString& aDomain) override;

    // The announcement of a ping of aDomain that ended as aIcmp tells: its title and text.
    struct TAnnouncement {
        QString Title;
        QString Text;
    };
    [[nodiscard]] static TAnnouncement Announcement(const QString& aDomain, const TIcmp& aIcmp,
                                                    bool aAnswered);

protected:
    void Execute() override;

private:
    void PingDomain();

    TCriticalSectionWrapper StatusCS;
    mutable TCriticalSectionWrapper DomainCS;
    int32_t FStatus = 1;
    TIcmp FIcmp;
    TDownloadManagerServices& FServices;
    TAnnouncementQueue* FAnnouncements;
    QString FDomain;
};
