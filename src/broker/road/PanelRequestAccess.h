#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"

class TResourceElement;
class TResourceOwner;

// A panel's requests to the hub: search suggestions, the external address, a ping of its page's
// host, its leaving the kept resources when it closes, and a contact's picture.
class TPanelRequestAccess {
public:
    // Suggestions for aQuery, announced to aHandle; false when refused.
    [[nodiscard]] virtual bool LoadAutocompleteQuery(plat::HWND aHandle, const QString& aQuery) = 0;
    // The last suggestions; false when the suggestions' lock cannot be taken.
    [[nodiscard]] virtual bool Suggestions_CopyFromSuggestions(plat::HWND aHandle, const QString& aQuery,
                                                               QStringList& aSuggestions) = 0;
    // The external address for aPanel: the request's number, 0 when refused.
    [[nodiscard]] virtual uint32_t ExternalIP_LoadResource(TResourceOwner* aPanel) = 0;
    // The address of the external-address service's page; empty when none is set.
    [[nodiscard]] virtual QString ExternalIPPage() const = 0;
    // Pings aDomain once on the hub's ping thread, which announces the outcome; false for an empty
    // name and without the thread.
    virtual bool Ping_PingDomain(const QString& aDomain) = 0;
    // Withdraws a panel's request before the panel goes.
    virtual void RemovePanelRequest(uint32_t aID) = 0;
    virtual void RemoveHTMLPanelFromResources(plat::HWND aHandle) = 0;
    // A contact's picture for a row of the contact editor, fetched as every other image: true
    // when aRscOwner's window will be told the element's number.
    [[nodiscard]] virtual bool Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner) = 0;
    // Copies the kept image element aID into aDstResource; false when it is gone.
    [[nodiscard]] virtual bool CopyImageResource(uint32_t aID, TResourceElement* aDstResource) = 0;

protected:
    ~TPanelRequestAccess() = default;
};
