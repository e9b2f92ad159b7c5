#include "app/TestFetch.h"

#include "broker/hub/HubAccess.h"
#include "broker/road/DocumentLoadAccess.h"
#include "platform/base/Messages.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"

std::unique_ptr<TTestFetch> TTestFetch::FromEnvironment(plat::HWND aNotifyWindow) {
    const QString address = qEnvironmentVariable("CORVALUNE_TEST_FETCH");
    if (address.isEmpty())
        return nullptr;
    return std::make_unique<TTestFetch>(address, aNotifyWindow);
}

TTestFetch::TTestFetch(const QString& aAddress, plat::HWND aNotifyWindow)
    : FAddressText(aAddress), FNotifyWindow(aNotifyWindow) {}

bool TTestFetch::Start(THubAccess& aHub) {
    // Parsed here, once the scheme table exists.
    FAddress.SetURI(FAddressText);
    const QString scheme = FAddress.SchemeStr().toLower();
    if (FElement != nullptr || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        FRefused = FElement == nullptr;
        return false;
    }
    TDocumentLoadAccess& loads = aHub.DocumentLoads();
    FDocID = static_cast<int32_t>(loads.GetNextDocID());
    TResourceElement* element = nullptr;
    const bool queued =
        loads.LoadText(FAddressText, QString(), this, TResourceElement::PriorityNormal, element, false);
    FElement = element;
    FRefused = FElement == nullptr;
    if (!queued && FElement != nullptr)
        static_cast<void>(plat::PostMessage(FNotifyWindow, DoneMsg, FElement->ID(), 0));
    return !FRefused;
}

bool TTestFetch::Finished() const {
    if (FRefused)
        return true;
    if (FElement == nullptr)
        return false;
    const uint8_t status = FElement->Status();
    return status != TResourceElement::IDLE && status != TResourceElement::LOADING &&
           status != TResourceElement::PROCESSING;
}

QString TTestFetch::Outcome() const {
    if (FRefused || FElement == nullptr)
        return QStringLiteral("test fetch: refused");
    const auto* text = dynamic_cast<const TTextResourceElement*>(FElement);
    const qsizetype length = text != nullptr ? text->TextString().size() : 0;
    return QStringLiteral("test fetch: status=%1 length=%2").arg(FElement->Status()).arg(length);
}

bool TTestFetch::SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    if (aMsg != TTextResourceElement::TextCompletedMsg)
        return true;
    return plat::PostMessage(FNotifyWindow, DoneMsg, aWParam, 0);
}
