#pragma once

#include <cstdint>

class QString;

// Where a window queues an announcement for the user-interface thread (any thread): a pop-up
// (type 0) or a tray balloon (type 1); other types are taken and not shown. With aFlash the main
// window flashes as well. False when it could not be queued.
class TAnnouncementQueue {
public:
    [[nodiscard]] virtual bool AddAnnoucerItem(const QString& aTitle, const QString& aMsgText,
                                               uint32_t aColor, uint8_t aType, bool aFlash) = 0;

protected:
    ~TAnnouncementQueue() = default;
};
