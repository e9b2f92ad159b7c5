#pragma once

#include <memory>

#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

class TContactFolder;
class THubAccess;

// What the contacts windows ask of the contacts store. The posted requests answer the window
// aHandle with CDBM_SELECTED_ALL, CDBM_CHECKED_ROOT_DATE and CDBM_SAVED_ALL; false when the request
// could not be handed over.
class TContactsStoreLink {
public:
    virtual ~TContactsStoreLink() = default;

    [[nodiscard]] virtual bool SelectAll(plat::HWND aHandle) = 0;
    // The tree last loaded, appended to aRootFolder (which starts empty).
    [[nodiscard]] virtual bool CopyContacts(TContactFolder& aRootFolder) = 0;
    // Answers 1 when the stored root folder still has the date aDate.
    [[nodiscard]] virtual bool CheckRootDate(plat::HWND aHandle, TDateTime aDate) = 0;
    [[nodiscard]] virtual bool SaveAll(plat::HWND aHandle, const TContactFolder& aRootFolder) = 0;
};

// The link through the program's hub.
[[nodiscard]] std::unique_ptr<TContactsStoreLink> MakeHubContactsStoreLink(THubAccess& aHub);
