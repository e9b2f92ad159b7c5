#include "core/DocumentRecords.h"

#include <utility>

#include "core/FormDataSetList.h"
#include "core/tables/NameTableNumbers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint8_t HTTP11 = 1;

std::unique_ptr<TFormDataSetList> CopyOf(const TFormDataSetList* aSource) {
    if (aSource == nullptr)
        return nullptr;
    auto copy = std::make_unique<TFormDataSetList>();
    copy->CopyFrom(aSource);
    copy->SetHasSubmit(aSource->HasSubmit());
    return copy;
}

bool SameFormData(const TFormDataSetList* aFirst, const TFormDataSetList* aSecond) {
    if (aFirst == nullptr || aSecond == nullptr)
        return aFirst == aSecond;
    if (aFirst->Count() != aSecond->Count() || aFirst->HasSubmit() != aSecond->HasSubmit())
        return false;
    for (int32_t i = 0; i < aFirst->Count(); ++i) {
        const TFormDataSetItem* a = aFirst->Items[static_cast<size_t>(i)];
        const TFormDataSetItem* b = aSecond->Items[static_cast<size_t>(i)];
        if (a->Name() != b->Name() || a->Value() != b->Value() || a->ValueType() != b->ValueType())
            return false;
    }
    return true;
}

} // namespace

TLinkActionInfo::TLinkActionInfo() = default;

TLinkActionInfo::TLinkActionInfo(const TLinkActionInfo& aSource)
    : LinkAction(aSource.LinkAction), URI(aSource.URI), AppPath(aSource.AppPath),
      ContentType(aSource.ContentType), Target(aSource.Target),
      FormDataSetList(CopyOf(aSource.FormDataSetList.get())), CodePage(aSource.CodePage),
      DocID(aSource.DocID), ParentDocID(aSource.ParentDocID), ID(aSource.ID) {}

TLinkActionInfo::TLinkActionInfo(TLinkActionInfo&& aSource) noexcept = default;

TLinkActionInfo& TLinkActionInfo::operator=(const TLinkActionInfo& aSource) {
    if (this != &aSource) {
        TLinkActionInfo copy(aSource);
        *this = std::move(copy);
    }
    return *this;
}

TLinkActionInfo& TLinkActionInfo::operator=(TLinkActionInfo&& aSource) noexcept = default;

TLinkActionInfo::~TLinkActionInfo() = default;

bool TLinkActionInfo::operator==(const TLinkActionInfo& aOther) const {
    return LinkAction == aOther.LinkAction && URI == aOther.URI && AppPath == aOther.AppPath &&
           ContentType == aOther.ContentType && Target == aOther.Target &&
           SameFormData(FormDataSetList.get(), aOther.FormDataSetList.get()) && CodePage == aOther.CodePage &&
           DocID == aOther.DocID && ParentDocID == aOther.ParentDocID && ID == aOther.ID;
}

QString DefaultHomePage() {
    return u"about:blank"_s;
}

void InitDocParameters(TDocParameters& aParameters) {
    const bool loadExternalLinks = aParameters.LoadExternalLinks;
    aParameters = TDocParameters {};
    aParameters.LoadExternalLinks = loadExternalLinks;
    aParameters.ImageWidth = 1024;
    aParameters.ImageHeight = 768;
    aParameters.DCWidth = 1024;
    aParameters.DCHeight = 768;
    aParameters.UsedPPI = DocumentPixelsPerInch;
    aParameters.ScreenPPI = DocumentPixelsPerInch;
    aParameters.MediaType = 32;
    aParameters.MinFontHeight = 9;
    aParameters.MaxCSSImportLevel = 50;
    aParameters.TimerInterval = 1000;
    aParameters.TimerInitialDelay = 1000;
    aParameters.DefaultFont = u"Times New Roman"_s;
    aParameters.SerifFamilyFont = u"Times New Roman"_s;
    aParameters.SansserifFamilyFont = u"Arial"_s;
    aParameters.CursiveFamilyFont = u"Times New Roman"_s;
    aParameters.FantasyFamilyFont = u"Terminal"_s;
    aParameters.MonospaceFamilyFont = u"Courier New"_s;
    aParameters.ShelldlgFont = u"Microsoft Sans Serif"_s;
    aParameters.Shelldlg2Font = u"Tahoma"_s;
    aParameters.SimbolFont = u"Marlett"_s;
}

void SetDefaultDocSettings(QString& aDefaultFont, QString& aDefaultViewerFont, QString& aSerifFamilyFont,
                           QString& aSansserifFamilyFont, QString& aCursiveFamilyFont,
                           QString& aFantasyFamilyFont, QString& aMonospaceFamilyFont, QString& aShelldlgFont,
                           QString& aShelldlg2Font, QString& aSimbolFont, QString& aHomePage,
                           bool& aUseMinimumFontHeight, bool& aShowDeveloperTools,
                           int32_t& aMinimumFontHeight, uint32_t& aMaxCSSImportLevel,
                           uint32_t& aTimerInterval, uint32_t& aTimerInitialDelay) {
    aDefaultFont = u"Times New Roman"_s;
    aDefaultViewerFont = u"Arial"_s;
    aSerifFamilyFont = u"Times New Roman"_s;
    aSansserifFamilyFont = u"Arial"_s;
    aCursiveFamilyFont = u"Times New Roman"_s;
    aFantasyFamilyFont = u"Terminal"_s;
    aMonospaceFamilyFont = u"Courier New"_s;
    aShelldlgFont = u"Microsoft Sans Serif"_s;
    aShelldlg2Font = u"Tahoma"_s;
    aSimbolFont = u"Marlett"_s;
    aHomePage = DefaultHomePage();
    aUseMinimumFontHeight = false;
    aShowDeveloperTools = false;
    aMinimumFontHeight = 9;
    aMaxCSSImportLevel = 50;
    aTimerInterval = 1000;
    aTimerInitialDelay = 1000;
}

void ClearServerInfo(TServerInfo& aInfo) {
    const int32_t responseCode = aInfo.ResponseCode;
    aInfo = TServerInfo {};
    aInfo.ResponseCode = responseCode;
    aInfo.ProtocolVersion = HTTP11;
    aInfo.Protocol = SchemeNumber::Unknown;
}

void ClearHTTPResourceInfo(THTTPResourceInfo& aInfo) {
    TServerInfo serverInfo = aInfo.ServerInfo;
    ClearServerInfo(serverInfo);
    aInfo = THTTPResourceInfo {};
    aInfo.ServerInfo = serverInfo;
}

void ClearCefFindResult(TCefFindResult& aResult) {
    aResult = TCefFindResult {};
}
