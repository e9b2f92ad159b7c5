#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "platform/base/WinTypes.h"

class QByteArray;
class TContentType;
class TFormDataSetList;

// What a resource element needs of an object that owns it: a document of the own engine, a tab
// contents panel, a window control or form, the media player. Those classes live in higher layers
// and implement this; an element only observes its owners, which remove themselves before they go.
// The defaults are the answers of an owner that is not of the class a call is meant for.
class TResourceOwner {
public:
    // The classes an element tells its owners apart by; a form is also a window control.
    enum class TOwnerClass : uint8_t { Document, TabContentsPanel, WinControl, Form, MediaPlayer };

    TResourceOwner(const TResourceOwner&) = delete;
    TResourceOwner& operator=(const TResourceOwner&) = delete;

    [[nodiscard]] virtual bool IsOwnerClass(TOwnerClass aClass) const = 0;

    // Documents: their number; documents and panels: the page they belong to.
    [[nodiscard]] virtual int32_t DocID() const { return 0; }
    [[nodiscard]] virtual int32_t PageID() const { return 0; }
    // The engine thread of a document, the worker thread of a panel; 0 for none.
    [[nodiscard]] virtual plat::DWORD OwnerThreadID() const { return 0; }
    // The window that takes window messages; 0 for none.
    [[nodiscard]] virtual plat::HWND OwnerHandle() const { return 0; }
    [[nodiscard]] virtual bool IsReloading() const { return false; }
    // The document's last drawing tick.
    [[nodiscard]] virtual uint32_t LastDrawTick() const { return 0xFFFFFFFF; }
    // The host of the document's base address.
    [[nodiscard]] virtual QString BaseURIHost() const { return {}; }

    // Hands the message to the document's engine thread. The engine thread runs a message queue of
    // its own, so the default posts it there; false when the thread is gone.
    [[nodiscard]] virtual bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                                   plat::LPARAM aLParam);
    // A document keeps the number of a text it waits for; other owners wait for nothing.
    virtual void AddText(uint32_t aResourceID) { static_cast<void>(aResourceID); }
    // The same for the images and style sheets it waits for.
    virtual void AddImage(uint32_t aResourceID) { static_cast<void>(aResourceID); }
    virtual void AddStyle(uint32_t aResourceID) { static_cast<void>(aResourceID); }
    // A panel shows the text of a finished request.
    virtual void SetResponseText(const QString& aResponseText) { static_cast<void>(aResponseText); }
    // The bytes of the part of the document's message named by that content id.
    [[nodiscard]] virtual bool CopyCIDToStream(const QString& aContentID, QByteArray& aStream) {
        static_cast<void>(aContentID);
        static_cast<void>(aStream);
        return false;
    }
    // Whether the address is one of the document's parents' addresses.
    [[nodiscard]] virtual bool RecursiveParentURI(const QString& aURI) const {
        static_cast<void>(aURI);
        return false;
    }
    // A document's form data for a POST request, its code page and its form encoding type (left
    // empty when it has none); false when it has no form data.
    [[nodiscard]] virtual bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                                   std::unique_ptr<TContentType>& aEncType,
                                                   int32_t& aCodePage) const {
        static_cast<void>(aFormDataSetList);
        static_cast<void>(aEncType);
        static_cast<void>(aCodePage);
        return false;
    }

protected:
    TResourceOwner() = default;
    // Elements never own their owners.
    virtual ~TResourceOwner() = default;
};
