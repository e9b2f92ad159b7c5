#pragma once

#include <cstdint>

#include "contacts/EditVCardChildPanel.h"

// A row whose value is an address (a web page, an instant-messaging account, a member, a
// position, a key), typed as it stands and written unescaped.
class TURIChildPanel : public TEditVCardChildPanel {
public:
    enum class TWrite : uint8_t {
        Address,       // written with VALUE=uri
        AddressAsIs,   // the property always holds an address; VALUE is left as it was
        AddressOrText, // an address with a scheme and a path, else an escaped text value
    };

    TURIChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref, bool aShowType,
                   TWrite aWrite = TWrite::Address);

protected:
    void WriteValue(TVCardProperty& aProperty) override;

private:
    const TWrite FWrite;
};
