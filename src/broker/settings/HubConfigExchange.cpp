/*
 * Copies the settings into the dialog's record and back, driven by one table that pairs a
 * setting's name with a member of THTTPConfigInfo. GetConfigInfo and SetConfigInfo walk the same
 * rows, so a new row serves both directions. The kind of the member pointer decides which type is
 * moved.
 */
#include "broker/settings/HubConfigExchange.h"

#include <array>
#include <cstdint>
#include <variant>

#include <QString>
#include <QStringView>

#include "broker/hub/FacadeCall.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"

namespace {

using TField = std::variant<QString THTTPConfigInfo::*, bool THTTPConfigInfo::*, int32_t THTTPConfigInfo::*>;

// The two names may differ, as with Proxy_Server and Server, so the pairing rests on the row
// alone.
struct TExchangeRow {
    QStringView Setting;
    TField Field;
};

using R = THTTPConfigInfo;

// The count must match the rows. Too small does not compile; too large leaves rows with a null
// member pointer, which SetConfigInfo would follow.
const std::array<TExchangeRow, 44> kRows = {{
    {u"HomePage", &R::HomePage},
    {u"DownloadsDir", &R::DownloadsDir},
    {u"AskForDownloadDir", &R::AskForDownloadDir},
    {u"ShowDownloadForm", &R::ShowDownloadForm},
    {u"DoNotTrack", &R::DoNotTrack},
    {u"AllowCookies", &R::AllowCookies},
    {u"Allow3rdPtyCookies", &R::Allow3rdPtyCookies},
    {u"SendReferer", &R::SendReferer},
    {u"ReadTimeOut", &R::ReadTimeOut},
    {u"ConnectionsPerHost", &R::ConnectionsPerHost},
    {u"Proxy_UseSettings", &R::UseProxySettings},
    {u"Proxy_BasicAuth", &R::HTTP_BasicAuth},
    {u"Proxy_Server", &R::Server},
    {u"Proxy_Username", &R::Username},
    {u"Proxy_Password", &R::Password},
    {u"Proxy_Port", &R::Port},
    {u"Proxy_Type", &R::FTP_ProxyType},
    {u"UseGDIPlus", &R::UseGDIPlus},
    {u"PrintBackground", &R::PrintBackground},
    {u"UseCustomPPI", &R::UseCustomPPI},
    {u"CustomPPI", &R::CustomPPI},
    {u"MaxDatabaseSize", &R::MaxDatabaseSize},
    {u"MaxCookieLifetime", &R::MaxCookieLifetime},
    {u"HistoryDepth", &R::HistoryDepth},
    {u"DefaultFont", &R::DefaultFont},
    {u"SerifFamilyFont", &R::SerifFamilyFont},
    {u"SansserifFamilyFont", &R::SansserifFamilyFont},
    {u"CursiveFamilyFont", &R::CursiveFamilyFont},
    {u"FantasyFamilyFont", &R::FantasyFamilyFont},
    {u"MonospaceFamilyFont", &R::MonospaceFamilyFont},
    {u"ShelldlgFont", &R::ShelldlgFont},
    {u"Shelldlg2Font", &R::Shelldlg2Font},
    {u"SimbolFont", &R::SimbolFont},
    {u"MinimumFontHeight", &R::MinimumFontHeight},
    {u"UserAgentIdx", &R::UserAgentIdx},
    {u"UserAgent", &R::UserAgent},
    {u"LeftPrinterMargin", &R::PrinterMarginsLeft},
    {u"TopPrinterMargin", &R::PrinterMarginsTop},
    {u"RightPrinterMargin", &R::PrinterMarginsRight},
    {u"BottomPrinterMargin", &R::PrinterMarginsBottom},
    {u"PrinterTitle", &R::PrinterTitle},
    {u"PrinterTime", &R::PrinterTime},
    {u"PrinterPageNumber", &R::PrinterPageNumber},
    {u"AcceptLanguage", &R::AcceptLanguage},
}};

// The record field as the setting's value.
TSettingValue FieldValue(const THTTPConfigInfo& aInfo, const TField& aField) {
    return std::visit([&](auto aMember) -> TSettingValue { return aInfo.*aMember; }, aField);
}

// Takes aValue into the field when it is of the field's kind.
void SetField(THTTPConfigInfo& aInfo, const TField& aField, const TSettingValue& aValue) {
    std::visit(
        [&](auto aMember) {
            using TValue = std::remove_reference_t<decltype(aInfo.*aMember)>;
            // Nothing is converted: a value of another kind leaves the field as the caller passed
            // it in.
            if (const auto* value = std::get_if<TValue>(&aValue))
                aInfo.*aMember = *value;
        },
        aField);
}

} // namespace

void THubConfigExchange::GetConfigInfo(THTTPConfigInfo& aInfo) const {
    FacadeRun([&] {
        // One copy of the values serves every row, so the record shows the settings of a single
        // moment. A name that FindSetting does not know leaves its field untouched.
        const THubSettingValues values = FSettings.Values();
        for (const TExchangeRow& row : kRows) {
            if (const TSettingRow* setting = FindSetting(row.Setting))
                SetField(aInfo, row.Field, setting->Get(values));
        }
    });
}

void THubConfigExchange::SetConfigInfo(const THTTPConfigInfo& aInfo) {
    FacadeRun([&] {
        // Each row is written on its own and its result ignored, so a refused value does not hold
        // back the rows after it.
        for (const TExchangeRow& row : kRows)
            static_cast<void>(FSettings.SetValue(row.Setting, FieldValue(aInfo, row.Field)));
        // The record has no field for this switch, so it is derived on every write: a height of 6
        // turns it off, 7 turns it on.
        static_cast<void>(FSettings.SetValue(u"UseMinimumFontHeight", aInfo.MinimumFontHeight >= 7));
        // Set on every call, even when the record equals what was already stored.
        FSettings.SetConfigModified(true);
    });
}
