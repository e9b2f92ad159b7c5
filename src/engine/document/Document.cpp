#include "engine/document/Document.h"

#include "engine/document/ArrivingText.h"

#include <QDateTime>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <optional>

#include "core/ContentType.h"
#include "core/FormDataSetList.h"
#include "core/tables/NameTableNumbers.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/TreeWalk.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/ValuePrinters.h"
#include "engine/css/ViewportOverflow.h"
#include "engine/document/DocStatus.h"
#include "engine/document/DocumentHub.h"
#include "engine/document/DocumentLog.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/FrameDevToolsRows.h"
#include "engine/document/PaintLog.h"
#include "engine/dom/TreeWalk.h"
#include "engine/elements/ControlFonts.h"
#include "engine/document/RTFExport.h"
#include "engine/document/SubDocument.h"
#include "engine/elements/ElementClasses.h"
#include "engine/elements/HeadElements.h"
#include "engine/layout/DrawnText.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/HitTest.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/LayoutGeneration.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/ResourceRects.h"
#include "engine/layout/ScratchBitmap.h"
#include "engine/layout/TextDrawing.h"
#include "engine/layout/TextFlow.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/layout/TextSelection.h"
#include "engine/parser/TextNode.h"
#include "engine/dom/SelectionParams.h"
#include "engine/css/DeviceRounding.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/InputElement.h"
#include "engine/paint/BoxPainter.h"
#include "engine/parser/DocumentType.h"
#include "platform/base/Messages.h"
#include "resources/ImageResourceElement.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"

using namespace Qt::StringLiterals;

// The main text: the hub's element, whose code page a META may switch, or a text the host gave,
// already decoded.
class TDocument::TTextSource final : public TParseResource {
public:
    explicit TTextSource(TTextResourceElement* aElement) : FElement(aElement) {}
    TTextSource(QString aText, QString aContentType)
        : FText(std::move(aText)), FContentType(std::move(aContentType)) {}

    [[nodiscard]] TTextResourceElement* Element() const { return FElement; }
    [[nodiscard]] bool HasContents() const {
        return FElement != nullptr ? FElement->HasContents() && FElement->Status() == TResourceElement::OK
                                   : !FText.isEmpty();
    }
    [[nodiscard]] QString Text() const { return FElement != nullptr ? FElement->TextString() : FText; }
    [[nodiscard]] QString ContentType() const {
        return FElement != nullptr ? FElement->ContentType() : FContentType;
    }
    [[nodiscard]] bool ReDecode() const { return FElement != nullptr && FElement->ReDecodeText(); }

    [[nodiscard]] int32_t CodePage() const override {
        return FElement != nullptr ? FElement->CodePage() : TDocumentProcessor::NoCodePage;
    }
    [[nodiscard]] int32_t CharSet() const override {
        return FElement != nullptr ? FElement->CharSetValue() : TParseResource::NoCharSet;
    }
    void SetCodePage(int32_t aCodePage) override {
        if (FElement != nullptr)
            FElement->SetCodePage(aCodePage);
    }
    [[nodiscard]] bool XHTMLMIMEType() const override {
        return FElement != nullptr ? FElement->XHTMLMIMEType() : false;
    }

private:
    TTextResourceElement* FElement = nullptr;
    QString FText;
    QString FContentType;
};

namespace {

// A page longer than this many characters is first parsed, styled and laid out only as far as its
// first part, which is drawn while the whole page follows: the part is a few screens of text.
constexpr qsizetype FirstScreenMinText = 256 * 1024;
constexpr qsizetype FirstScreenText = 24 * 1024;
// A page still arriving once this much of it is in draws its first part from what came.
constexpr qsizetype FirstScreenArrivedText = 64 * 1024;

// The length of the first part of a long page's text, cut before a tag so that no tag is split; 0
// for a page that is parsed whole at once (a text of at most aMinText). A part that would hold a
// frame or an object is not drawn alone: its sub-document would start only to be dropped with the
// part.
qsizetype FirstScreenPart(const QString& aText, qsizetype aMinText = FirstScreenMinText) {
    if (aText.size() <= aMinText)
        return 0;
    const qsizetype cut = aText.lastIndexOf(u'<', FirstScreenText);
    if (cut <= 0)
        return 0;
    const QStringView part = QStringView(aText).first(cut);
    for (const QStringView tag : {u"<iframe", u"<frame", u"<object", u"<embed"})
        if (part.contains(tag, Qt::CaseInsensitive))
            return 0;
    return cut;
}

// The address of the image a node shows as its content (IMG, an image INPUT, an image OBJECT),
// once the image has arrived; empty for any other node.
QString ShownImageAddress(const TNodeExt* aNode) {
    const auto* element = dynamic_cast<const TElement*>(aNode);
    const TImageResource* image = element != nullptr ? element->OwnImage() : nullptr;
    const auto* resource = dynamic_cast<const TResourceElement*>(image);
    return resource != nullptr && image->HasImage() ? resource->URI().URI() : QString();
}

// The address of an element's background image once it has arrived; empty otherwise.
QString BackgroundImageOf(const TElement* aElement) {
    const auto* resource = aElement != nullptr && TDocument::HasBackgroundImage(*aElement)
                               ? dynamic_cast<const TResourceElement*>(aElement->BG_ImageElement)
                               : nullptr;
    return resource != nullptr ? resource->URI().URI() : QString();
}

// The address of the background image under a node: of the nearest element from it up that shows
// one, else the page's own (BODY's or the root's), which the whole canvas shows; empty when there
// is none.
QString BackgroundImageAddress(const TNode* aNode, const TDocumentProcessor& aPage) {
    for (const TNode* at = aNode; at != nullptr; at = at->parentNode())
        if (QString address = BackgroundImageOf(dynamic_cast<const TElement*>(at)); !address.isEmpty())
            return address;
    if (QString address = BackgroundImageOf(aPage.BODYNode()); !address.isEmpty())
        return address;
    return BackgroundImageOf(aPage.HTMLNode());
}

// Two addresses name the same document when they differ at most in their fragment.
bool SameDocumentAddress(const TURI& aOne, const TURI& aOther) {
    const auto withoutFragment = [](const TURI& aURI) {
        const QString text = aURI.DecodedURI(TUserInfo::Included);
        return text.left(text.indexOf(u'#'));
    };
    return withoutFragment(aOne) == withoutFragment(aOther);
}

bool IsNetworkScheme(int32_t aScheme) {
    return aScheme == SchemeNumber::Http || aScheme == SchemeNumber::Https || aScheme == SchemeNumber::Ftp;
}

// A page from the network never reaches local files, nor a message's parts, through a frame; a
// document that loads nothing from outside (a message) loads no outside frame either.
bool MayShowInFrame(const TURI& aDocument, const TURI& aFrame, bool aLoadExternalLinks) {
    const int32_t scheme = aFrame.Scheme();
    if (scheme == SchemeNumber::File || scheme == SchemeNumber::Filesystem)
        return aDocument.Scheme() == SchemeNumber::File;
    if (scheme == SchemeNumber::Cid)
        return !IsNetworkScheme(aDocument.Scheme());
    return aLoadExternalLinks || !IsNetworkScheme(scheme);
}
// The viewport's bars lie in the viewport itself, over the right and the bottom edge.
class TViewportScrollBars final : public TScrollBarInfo {
public:
    TViewportScrollBars(TElement& aOwner, const TDocumentViewport& aViewport)
        : TScrollBarInfo(aOwner), FViewport(aViewport) {}

protected:
    [[nodiscard]] TIntRect BarsBox() const override { return FViewport.ViewPortRect(); }

private:
    const TDocumentViewport& FViewport;
};

TDocumentFontNames FontsOf(const TDocParameters& aParameters, const TDocHost& aHost) {
    TDocumentFontNames::TGenericFonts generic;
    generic.Serif = aParameters.SerifFamilyFont;
    generic.SansSerif = aParameters.SansserifFamilyFont;
    generic.Cursive = aParameters.CursiveFamilyFont;
    generic.Fantasy = aParameters.FantasyFamilyFont;
    generic.Monospace = aParameters.MonospaceFamilyFont;
    generic.ShellDlg = aParameters.ShelldlgFont;
    generic.ShellDlg2 = aParameters.Shelldlg2Font;
    return TDocumentFontNames(aHost.FontNameList, aParameters.DefaultFont, generic);
}

} // namespace

TDocument::TDocument(const TDocParameters& aParameters, const TDocHost& aHost, TDocumentHub* aHub,
                     const QString& aURI, int32_t aPageID, const QString& aDataString, int32_t aDataStrType,
                     const QString& aDataCharSet)
    : TDocumentProcessor(ElementClasses()), FHub(aHub), FParameters(aParameters), FHostSide(aHost),
      FPainter(aHost.BackBuffer, aHost.BkgMutex, aHost.DrawWaitMs), FPageID(aPageID), FURI(aURI),
      FReferer(aParameters.Referer), FDataString(aDataString), FDataStrType(aDataStrType),
      FDataCharSet(aDataCharSet), FIsReloading(aParameters.IsReloading),
      FLoadExternalLinks(aParameters.LoadExternalLinks), FTimerInterval(aParameters.TimerInterval),
      FMaxCSSImportLevel(aParameters.MaxCSSImportLevel), FHostWindow(aHost.Window),
      FHostViewPortSize(aHost.ViewPortSize), FFonts(FontsOf(aParameters, aHost)),
      FSystemColors(aHost.SystemColors), FInspectorHost(aHost.Inspector),
      FInsideBrowserTab(aHost.InsideBrowserTab) {
    FLinkInfo.FontFace = aParameters.ShelldlgFont;
    FTempBitmap = std::make_unique<TScratchBitmap>(FFonts.DefaultFont(), 10, 10);
    if (FHub != nullptr)
        FDocID = static_cast<int32_t>(FHub->GetNextDocID());
    FAddress.SetURI(aURI);
    FMachine.SetInitialDelay(aParameters.TimerInitialDelay);
    FMachine.SetTimerInterval(aParameters.TimerInterval);
    FViewport.SetPixelsPerInch(aParameters.UsedPPI);
    FViewport.SetDeviceSize(aParameters.ImageWidth, aParameters.ImageHeight);
    FDeviceBarSize = {aHost.ScrollBarSize.width(), aHost.ScrollBarSize.height()};
    ScrollBarInfo = std::make_unique<TViewportScrollBars>(*this, FViewport);
}

TDocument::~TDocument() {
    StopEngine();
    // The style's sheets point into the document's text and tree: they go first.
    FPipeline.reset();
    FDocStyle.reset();
    FStyleDocument.reset();
    SetResource(nullptr);
}

void TDocument::StopEngine() {
    if (FEngineStopped.exchange(true))
        return;
    StopParsing();
    FIsStopping.store(true);
    FMachine.BeginDestroying();
    if (FEngineWorkingThread != nullptr) {
        FEngineWorkingThread->Stop();
        FEngineWorkingThread.reset();
    }
    FEWThreadID.store(0);
    // Before anything of this document goes: a sub-document still reports to it while it stops.
    FreeSubDocuments();
    // The hub's threads call this document through the resources it asked for until it is
    // forgotten: that must happen while the whole object lives, before a derived part is gone.
    if (FHub != nullptr)
        FHub->RemoveDocFromResources(FDocID);
}

void TDocument::SetFormSubmission(const TFormDataSetList& aData, const QString& aEncType, int32_t aCodePage) {
    FFormDataSetList = std::make_unique<TFormDataSetList>();
    FFormDataSetList->CopyFrom(&aData);
    FFormDataSetList->SetHasSubmit(aData.HasSubmit());
    FEncType = std::make_unique<TContentType>();
    FEncType->SetAsString(aEncType);
    FPrevCodePage = aCodePage;
}

bool TDocument::CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                    std::unique_ptr<TContentType>& aEncType, int32_t& aCodePage) const {
    if (FFormDataSetList == nullptr)
        return false;
    aFormDataSetList = std::make_unique<TFormDataSetList>();
    aFormDataSetList->CopyFrom(FFormDataSetList.get());
    aEncType = std::make_unique<TContentType>(*FEncType);
    aCodePage = FPrevCodePage;
    return true;
}

void TDocument::RedrawControl(TControlElement& aControl) {
    const TIntRect box = TNodeBoxes::GetFinalBorderRect(aControl);
    SetDocStatus_DRAWING(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)));
}

bool TDocument::FontMetrics(const TNodeExt& aNode, TControlFontMetrics& aMetrics) const {
    return FFontMeasurer != nullptr && MeasureControlFont(aNode, *FFontMeasurer, aMetrics);
}

float TDocument::TextWidth(const TNodeExt& aNode, const QString& aText) const {
    return FFontMeasurer != nullptr ? MeasureControlText(aNode, *FFontMeasurer, aText) : 0;
}

int32_t TDocument::FormCodePage() const {
    // A document without a code page of its own sends UTF-8.
    return 65001;
}

QString TDocument::DataContentType(int32_t aDataStrType, const QString& aDataCharSet) {
    if (aDataStrType == 1)
        return aDataCharSet.isEmpty() ? u"text/plain;charset=US-ASCII"_s
                                      : u"text/plain;charset="_s + aDataCharSet;
    return aDataCharSet.isEmpty() ? u"text/html"_s : u"text/html;charset="_s + aDataCharSet;
}

void TDocument::CreateThreads() {
    if (FHub == nullptr || FEngineWorkingThread != nullptr)
        return;
    FEngineWorkingThread = std::make_unique<TEngineWorkingThread>(static_cast<TEngineThreadClient&>(*this));
    FEWThreadID.store(FEngineWorkingThread->ThreadID());
    FEngineWorkingThread->Start();
}

QString TDocument::ThreadsInfo() const {
    if (FEngineWorkingThread == nullptr)
        return {};
    return u"Document - Status: '"_s + DocStatus::Name(FMachine.Status()) + u"'\r\n"_s +
           FEngineWorkingThread->ThreadInfo() + u"\r\n"_s;
}

QString TDocument::Title() const {
    const std::lock_guard guard(FTitleCS);
    return FTitle;
}

QString TDocument::HTMLSource() const {
    return FText != nullptr ? FText->Text() : QString();
}

QString TDocument::ResourceContentType() const {
    return FText != nullptr ? FText->ContentType() : QString();
}

TDocument::TMediaHandOff TDocument::MediaHandOff() const {
    const std::lock_guard guard(FMediaHandOffCS);
    return FMediaHandOff;
}

void TDocument::HandToMediaPlayer(TMediaHandOff aHandOff) {
    {
        const std::lock_guard guard(FMediaHandOffCS);
        FMediaHandOff = std::move(aHandOff);
    }
    PostHost(DocMsg::HostNotAPage, 3);
}

bool TDocument::PostCommand(int32_t aCommand) {
    const uint32_t thread = FEWThreadID.load();
    return thread != 0 && plat::PostThreadMessage(thread, DocMsg::Command, 0, aCommand);
}

void TDocument::HandOverSource() {
    {
        const std::lock_guard lock(FHandOverCS);
        FSource = HTMLSource();
    }
    PostHost(DocMsg::HostSource, 0);
}

void TDocument::HandOverServerInfo() {
    TPageServerInfo info;
    info.URI = FURI;
    if (const TTextResourceElement* element = FText != nullptr ? FText->Element() : nullptr) {
        info.FromServer = true;
        info.Server = element->ServerInfo;
        info.ContentType = element->ContentType();
        info.CharSet = element->CharSet();
        info.ETag = element->ETag();
    }
    {
        const std::lock_guard lock(FHandOverCS);
        FServerInfo = std::move(info);
    }
    PostHost(DocMsg::HostServerInfo, 0);
}

bool TDocument::TakeSource(QString& aSource) {
    const std::lock_guard lock(FHandOverCS);
    if (!FSource.has_value())
        return false;
    aSource = *std::exchange(FSource, std::nullopt);
    return true;
}

bool TDocument::TakeServerInfo(TPageServerInfo& aInfo) {
    const std::lock_guard lock(FHandOverCS);
    if (!FServerInfo.has_value())
        return false;
    aInfo = *std::exchange(FServerInfo, std::nullopt);
    return true;
}

bool TDocument::SaveToFile(const QString& aFileName) const {
    // The text element is the hub's and the document holds it as long as it lives; its data has
    // a lock of its own.
    const TTextResourceElement* element = FText != nullptr ? FText->Element() : nullptr;
    return element != nullptr && !aFileName.isEmpty() && DocStatus() == DocStatus::IDLE &&
           element->SaveToFile(aFileName);
}

bool TDocument::SaveSourceToDirectory(const QString& aFolder, QString* aSavedName) const {
    const TTextResourceElement* element = FText != nullptr ? FText->Element() : nullptr;
    return element != nullptr && !aFolder.isEmpty() && DocStatus() == DocStatus::IDLE &&
           element->SaveToDirectory(aFolder, aSavedName);
}

bool TDocument::HasBackgroundImage(const TElement& aElement) {
    return aElement.BG_ImageElement != nullptr && aElement.BG_ImageElement->HasImage();
}

bool TDocument::SaveBackgroundImage(const TElement& aElement, const QString& aFolder, QString* aSavedName) {
    const auto* image = HasBackgroundImage(aElement)
                            ? dynamic_cast<const TResourceElement*>(aElement.BG_ImageElement)
                            : nullptr;
    return image != nullptr && !aFolder.isEmpty() && image->SaveToDirectory(aFolder, aSavedName);
}

void TDocument::SetInspectedNode(int32_t aInternalID) {
    if (FInspectedNode.exchange(aInternalID) != aInternalID)
        SetDocStatus_DRAWING();
}

bool TDocument::StopRequested() const {
    // Set before the engine thread is told to end, so it also stands for a terminated thread.
    return FIsStopping.load();
}

bool TDocument::SetTimerInterval(uint32_t aValue) {
    if (!FTimers.SetTimerInterval(aValue))
        return false;
    FTimerInterval = aValue;
    FMachine.SetTimerInterval(aValue);
    return true;
}

std::optional<TURI> TDocument::DocumentURI() const {
    if (FURI.isEmpty())
        return std::nullopt;
    return FAddress;
}

void TDocument::AddText(uint32_t aResourceID) {
    FMachine.AddResource(TPendingResources::TKind::Text, aResourceID);
}

void TDocument::AddImage(uint32_t aResourceID) {
    FMachine.AddResource(TPendingResources::TKind::Image, aResourceID);
}

void TDocument::AddStyle(uint32_t aResourceID) {
    FMachine.AddResource(TPendingResources::TKind::Style, aResourceID);
}

void TDocument::SetCanChangeCodePage(bool) {
    // Style sheets and images are asked for only after the parse, which has settled the code page.
}

// ---- The engine thread ----

bool TDocument::EngineThreadStarted() {
    if (FHub == nullptr || !FHub->IsReady())
        return false;
    FTimers.Create(FEWThreadID.load(), FTimerInterval, TDocumentTimers::CaretBlinkMs);
    return true;
}

void TDocument::EngineThreadEnding() {
    FTimers.Destroy();
}

void TDocument::PostEngine(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const uint32_t thread = FEWThreadID.load();
    if (thread != 0)
        static_cast<void>(plat::PostThreadMessage(thread, aMsg, aWParam, aLParam));
}

void TDocument::DocumentFinished() {
    if (FCacheSizeChecked || FHub == nullptr)
        return;
    FCacheSizeChecked = true;
    FHub->CheckCacheSize();
}

void TDocument::PostHost(plat::UINT aMsg, plat::LPARAM aLParam) {
    PostHostFor(FDocID, aMsg, aLParam);
}

void TDocument::PostHostFor(int32_t aDocID, plat::UINT aMsg, plat::LPARAM aLParam) {
    if (FHostWindow != 0)
        static_cast<void>(plat::PostMessage(FHostWindow, aMsg, static_cast<plat::WPARAM>(aDocID), aLParam));
}

bool TDocument::MouseOnBrowseButton() const {
    const auto* input = dynamic_cast<const TINPUT_Element*>(FInput.SelectedNode());
    return input != nullptr && TNodeBoxes::Contains(input->BrowseButtonRect(), FInput.MousePoint());
}

QString TDocument::DefaultButtonLabel(uint8_t aInputType) const {
    const QString label = aInputType == 5   ? FParameters.SubmitLabel
                          : aInputType == 6 ? FParameters.ResetLabel
                                            : QString();
    return label.isEmpty() ? TControlHost::DefaultButtonLabel(aInputType) : label;
}

bool TDocument::SelectFile(QString& aPath) {
    aPath.clear();
    if (FHostWindow == 0)
        return false;
    QString chosen;
    if (plat::SendMessage(FHostWindow, DocMsg::HostChooseFile, static_cast<plat::WPARAM>(FDocID),
                          reinterpret_cast<plat::LPARAM>(&chosen)) != 1)
        return false;
    aPath = chosen;
    return !aPath.isEmpty();
}

void TDocument::StartDrawing(int32_t aDocID, bool aDoDraw) {
    PostEngine(DocMsg::Draw, static_cast<plat::WPARAM>(aDocID), aDoDraw ? 1 : 0);
}

void TDocument::Refreshed(int32_t aDocID) {
    PostEngine(DocMsg::Refreshed, static_cast<plat::WPARAM>(aDocID), 0);
}

void TDocument::UpdateViewPortSize() {
    if (!FHostViewPortSize)
        return;
    const QSize size = FHostViewPortSize();
    FViewport.SetDeviceSize(size.width(), size.height());
}

void TDocument::RunStep(bool aSucceeded, int32_t aErrorCode) {
    if (aSucceeded)
        FMachine.NextDocStatus();
    else
        FMachine.SetDocStatus_ERROR(aErrorCode);
}

void TDocument::HandleEngineMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    using TKind = TPendingResources::TKind;
    // A step that throws has failed: its error code tells the host which.
    const auto step = [this](int32_t aErrorCode, const auto& aStep) {
        bool ok = false;
        try {
            ok = aStep();
        } catch (const std::exception&) {
            ok = false;
        }
        RunStep(ok, aErrorCode);
    };
    switch (aMsg) {
    case DocMsg::ReadText:
        FMachine.AddResource(TKind::Text, -1);
        step(DocError::ReadText, [this] {
            if (!LoadDocumentText())
                return false;
            FMachine.SetCompletedText(-1, false);
            return true;
        });
        break;
    case DocMsg::Parse: {
        FMachine.AddResource(TKind::Style, -1);
        bool wait = false;
        bool ok = false;
        try {
            ok = ParseStep(wait);
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok && wait)
            break;
        if (ok)
            FMachine.SetCompletedStyle(-1, false);
        RunStep(ok, DocError::Parse);
        break;
    }
    case DocMsg::ReDecode:
        step(DocError::ReDecode, [this] {
            if (!ReDecodeText())
                return false;
            FMachine.SetCompletedStyle(-1, false);
            return true;
        });
        break;
    case DocMsg::SelectRules: {
        // A first part drawn from a text still arriving waits for the rest of it.
        bool wait = false;
        bool ok = false;
        try {
            ok = (!std::exchange(FFirstScreenOnly, false) || DrawFirstScreen(wait)) &&
                 (wait || SelectRulesStep(false));
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok || !wait)
            RunStep(ok, DocError::SelectRules);
        break;
    }
    case DocMsg::SelectRulesAgain:
        step(DocError::SelectRulesAgain, [this] { return SelectRulesStep(true); });
        break;
    case DocMsg::EstimateMinWidths:
        step(DocError::EstimateMinWidths, [this] { return EstimateMinWidthsStep(); });
        break;
    case DocMsg::EstimateMinWidthsAgain:
        step(DocError::EstimateMinWidthsAgain, [this] { return ImagesArrivedStep(); });
        break;
    case DocMsg::Resize:
        step(DocError::Resize, [this] { return SelectRulesForViewport() && ResizeLayout(); });
        break;
    case DocMsg::Layout:
        step(DocError::Layout, [this] { return ProcessHTML(); });
        break;
    case DocMsg::BackgroundPositions:
        step(DocError::BackgroundPositions, [this] { return CalculateBkgPos(); });
        break;
    case DocMsg::Draw:
        DrawingStep(static_cast<int32_t>(aWParam), aLParam != 0);
        break;
    case DocMsg::Command:
        // Printing is the page's, whichever of its documents the host named.
        if (aLParam == DocCommand::Print)
            PrintStep();
        else if (aLParam == DocCommand::ViewSource)
            HandOverSource();
        else if (aLParam == DocCommand::ServerInfo)
            HandOverServerInfo();
        else if ((aWParam == 0 || static_cast<int32_t>(aWParam) == FDocID) && HTMLNode() != nullptr &&
                 !IsPrinting())
            RunCommand(static_cast<int32_t>(aLParam));
        else if (aWParam != 0 && static_cast<int32_t>(aWParam) != FDocID)
            // A command for a frame's page goes on to the frame that holds it.
            ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
                auto* frame = dynamic_cast<TDocument*>(aHost.SubDocument());
                if (frame != nullptr && aHost.HasLiveSubDocument() &&
                    frame->KnownDocID(static_cast<int32_t>(aWParam)))
                    frame->PostEngine(DocMsg::Command, aWParam, aLParam);
            });
        break;
    case DocMsg::InspectorRequest:
        // Frames answer for themselves once they exist; a top document knows only itself.
        if (static_cast<int32_t>(aWParam) == FDocID)
            AnswerInspector(static_cast<int32_t>(aLParam));
        break;
    case DocMsg::TextArrived:
        TextArrived(static_cast<int64_t>(static_cast<int32_t>(aWParam)), aLParam != 0);
        break;
    case DocMsg::Refreshed:
        // Messages for frames pass to them once frames exist; a top document knows only itself.
        if (static_cast<int32_t>(aWParam) == FDocID)
            FMachine.NextDocStatus();
        break;
    case DocMsg::ChosenOption:
        ChooseOption(static_cast<uint32_t>(aWParam), static_cast<uint32_t>(aLParam));
        break;
    case DocMsg::ImageCompleted:
        ImageArrived(static_cast<uint32_t>(aWParam), ((aLParam >> 8) & 0xFF) != 0);
        FMachine.SetCompletedImage(static_cast<int64_t>(aWParam), ((aLParam >> 16) & 0xFF) != 0,
                                   ((aLParam >> 8) & 0xFF) != 0, (aLParam & 0xFF) != 0);
        break;
    case TTextResourceElement::TextCompletedMsg:
        ResourceCompleted(static_cast<uint32_t>(aWParam), static_cast<uint8_t>(aLParam));
        break;
    case TTextResourceElement::TextArrivingMsg:
        TextArriving(static_cast<uint32_t>(aWParam));
        break;
    case DocMsg::SubDocChangedSize:
        SubDocChangedSize();
        break;
    case DocMsg::ReloadSubDocument:
        ReloadArrived(static_cast<int32_t>(aWParam));
        break;
    case DocMsg::FrameLink:
        FrameLinkArrived(static_cast<int32_t>(aLParam));
        break;
    case DocMsg::FrameLinkInfo:
        ShowPointer(FPointerKind, [this] {
            const std::lock_guard guard(FLinkInfoCS);
            return FFrameLinkInfo;
        }());
        break;
    case DocMsg::TimerTick:
        if (FTimers.IsAnimationTimer(static_cast<uint32_t>(aLParam)))
            AnimationTick();
        else
            FMachine.OnTimer(static_cast<uint32_t>(aWParam));
        break;
    case DocMsg::TimerRefresh:
        MetaRefreshDue();
        break;
    case DocMsg::TimerHeldButton:
        FInput.HeldButtonTick();
        break;
    case DocMsg::TimerPulse:
        FMachine.OnPulse(static_cast<uint32_t>(aWParam));
        break;
    case DocMsg::TimerReady:
        // The animation timer comes and goes with the animations; the pipeline never waits for it.
        if (FTimers.IsAnimationTimer(static_cast<uint32_t>(aLParam)))
            break;
        if (FTimers.CheckTimerThread(static_cast<uint32_t>(aLParam)))
            FMachine.NextDocStatus();
        break;
    default:
        // Input waits until there is a laid-out page to route it in.
        if (HTMLNode() != nullptr && FPipeline != nullptr &&
            FPipeline->StackingLists().ListOf(*HTMLNode()) != nullptr && !IsPrinting())
            if (!RouteInputToFrame(aMsg, aWParam, aLParam))
                static_cast<void>(FInput.HandleMessage(aMsg, aWParam, aLParam));
        break;
    }
}

// ---- Loading, decoding and parsing ----

bool TDocument::LoadDocumentText() {
    if (FHub == nullptr)
        return true;
    if (!FURI.isEmpty()) {
        // Queued or complete already, the hub hands over its element; a refusal leaves none.
        TResourceElement* element = nullptr;
        static_cast<void>(FHub->LoadText(FURI, FReferer, this, element));
        auto* text = dynamic_cast<TTextResourceElement*>(element);
        TextRequested(text != nullptr);
        if (text == nullptr)
            return false;
        FText = std::make_unique<TTextSource>(text);
        return true;
    }
    if (FDataString.isEmpty())
        return false;
    QString text = FDataString;
    if (FDataStrType == 1)
        text = u"<html><body><pre style=\"white-space:pre-wrap\">"_s + FDataString.toHtmlEscaped() +
               u"</pre></body></html>"_s;
    FText = std::make_unique<TTextSource>(text, DataContentType(FDataStrType, FDataCharSet));
    return true;
}

void TDocument::TextArrived(int64_t aID, bool aError) {
    if (FPartFromArrivingText && FMachine.Status() != DocStatus::READ_HTML_WAIT) {
        // The first part's steps take the text, or wait for it again, when they end.
        FTextEndedDuringPart = aError;
        return;
    }
    if (FWholeTextTaken)
        return;
    // An answer the hub gave the media player is no page either, though it is one without content.
    if (FText != nullptr && FText->Element() != nullptr &&
        FText->Element()->ThreadStatus() == TResourceElement::ThreadStatusUseMediaPlayer) {
        // The player fetches the stream itself.
        HandToMediaPlayer({.ContentType = FText->Element()->OrigContentType(), .Playlist = {}});
        FMachine.SetDocStatus_ABORTED();
        return;
    }
    if (FText != nullptr && FText->HasContents() &&
        !(aError && FText->Element() != nullptr && static_cast<int64_t>(FText->Element()->ID()) == aID)) {
        // After a first part drawn from the arriving text the host knows of the parse already.
        if (FArrivingPartEnded)
            TakeWholeText();
        else
            FMachine.NextDocStatus();
        return;
    }
    // An answer the hub handed to the downloads is no page: the host shows the one before again.
    if (const uint32_t status =
            FText != nullptr && FText->Element() != nullptr ? FText->Element()->ThreadStatus() : 0;
        status == TResourceElement::ThreadStatusUseDownloader ||
        status == TResourceElement::ThreadStatusAutoExecute)
        PostHost(DocMsg::HostNotAPage, status == TResourceElement::ThreadStatusAutoExecute ? 2 : 1);
    if (FText != nullptr && FText->Element() != nullptr &&
        FText->Element()->Status() == TResourceElement::ABORTED)
        FMachine.SetDocStatus_ABORTED();
    else
        FMachine.SetDocStatus_ERROR(DocError::MainText);
}

void TDocument::ResourceCompleted(uint32_t aID, uint8_t aStatus) {
    const bool error = aStatus != TResourceElement::OK;
    const auto style = FStyleElements.find(aID);
    if (style == FStyleElements.end()) {
        FMachine.SetCompletedText(aID, error);
        return;
    }
    // Late sheets are applied by a new rule selection; the status tells which step they met.
    qCDebug(lcEngineDocument) << "document" << FDocID << "sheet" << aID << (error ? "failed" : "arrived")
                              << "at" << DocStatus::Name(FMachine.Status());
    if (FDocStyle != nullptr) {
        TStyleSheetAnswer answer;
        answer.ResourceID = aID;
        auto* element = dynamic_cast<TTextResourceElement*>(style->second);
        if (!error && element != nullptr) {
            answer.State = TStyleSheetAnswer::TState::Ready;
            answer.Text = element->TextString();
            answer.ContentType = element->ContentType();
        }
        if (const auto address = FFirstPartSheetAddresses.find(aID);
            address != FFirstPartSheetAddresses.end() && answer.State == TStyleSheetAnswer::TState::Ready)
            FFirstPartSheets[address->second] = answer;
        FDocStyle->Rules().StyleArrived(aID, answer);
    }
    FMachine.SetCompletedStyle(aID, error);
}

void TDocument::TextArriving(uint32_t aID) {
    TTextResourceElement* element = FText != nullptr ? FText->Element() : nullptr;
    if (FHub == nullptr || element == nullptr || element->ID() != aID ||
        FMachine.Status() != DocStatus::READ_HTML_WAIT)
        return;
    if (FArrivingPartEnded) {
        ParseArrived();
        return;
    }
    // Once per page, and only for a top page, as for a page that is in already.
    if (FPartFromArrivingText || FrameDepth() != 0)
        return;
    auto arriving = std::make_unique<TArrivingText>(*element);
    if (!arriving->Read() || FirstScreenPart(arriving->Text().trimmed(), FirstScreenArrivedText) == 0)
        return;
    FArriving = std::move(arriving);
    FPartFromArrivingText = true;
    FMachine.NextDocStatus();
}

void TDocument::ParseArrived() {
    if (FArriving == nullptr || FChunksLost || FArriving->AskedCodePage() || !FArriving->Read())
        return;
    SetResource(FArriving.get());
    if (ParseChunk(FArriving->Text(), false) != TChunkResult::Parsed) {
        FChunksLost = true;
        Reset();
    }
}

void TDocument::AwaitRestOfText() {
    FArrivingPartEnded = true;
    FMachine.SetStatus(DocStatus::READ_HTML_WAIT);
    if (FText->HasContents()) {
        // Its completion, when it is still to be told, moves nothing then.
        FWholeTextTaken = !FTextEndedDuringPart.has_value();
        TakeWholeText();
    } else if (FTextEndedDuringPart) {
        TextArrived(FText->Element()->ID(), *FTextEndedDuringPart);
    } else {
        ParseArrived();
    }
}

void TDocument::TakeWholeText() {
    FMachine.SetStatus(DocStatus::PARSE_HTML);
    PostEngine(DocMsg::Parse, 0, 0);
}

bool TDocument::ParseWholeAfterPart(bool& aWait) {
    SetResource(FText.get());
    const std::optional<int32_t> asked =
        FArriving != nullptr ? FArriving->AskedCodePage() : std::optional<int32_t>();
    const bool chunks = FArriving != nullptr && !FChunksLost && !asked && ParsingChunks();
    FArriving.reset();
    if (asked) {
        // A META of the arriving text asked for another code page: the whole text is decoded by
        // it, as when the META is read in the whole text.
        Reset();
        FText->SetCodePage(*asked);
        aWait = true;
        PostEngine(DocMsg::ReDecode, 0, 0);
        return true;
    }
    const QString text = FText->Text();
    TChunkResult result = chunks ? ParseChunk(text, true) : TChunkResult::Lost;
    if (result == TChunkResult::Lost) {
        Reset();
        result = ParseString(text.trimmed()) ? TChunkResult::Parsed : TChunkResult::CodePage;
    }
    if (result == TChunkResult::CodePage) {
        if (StopRequested())
            return false;
        // A META of the whole text named another code page: decode again and parse once more.
        Reset();
        aWait = true;
        PostEngine(DocMsg::ReDecode, 0, 0);
        return true;
    }
    const bool parsed = AfterParse();
    ForgetFirstPartSheets();
    return parsed;
}

void TDocument::ForgetFirstPartSheets() {
    FFirstPartSheets.clear();
    FFirstPartSheetAddresses.clear();
}

bool TDocument::ParseStep(bool& aWait) {
    aWait = false;
    if (FHub == nullptr || FText == nullptr)
        return false;
    if (FArrivingPartEnded)
        return ParseWholeAfterPart(aWait);
    const bool whole = FText->HasContents();
    // A play list the settings give the media player is its to read, never a page.
    if (whole && FrameDepth() == 0 &&
        FHub->GetContentTypeAction(FText->ContentType()) == TContentTypeAction::ActionMediaPlayer) {
        HandToMediaPlayer({.ContentType = FText->ContentType(), .Playlist = FText->Text()});
        aWait = true;
        return true;
    }
    // The first part of a text still arriving is read from what came.
    const bool arriving = !whole && FArriving != nullptr && FArriving->Read();
    if (!whole && !arriving)
        return false;
    SetResource(arriving                      ? static_cast<TParseResource*>(FArriving.get())
                : FText->Element() != nullptr ? FText.get()
                                              : nullptr);
    const QString text = arriving ? FArriving->Text().trimmed() : FText->Text().trimmed();
    // A top page alone draws a first part; a frame's page is drawn with the page that holds it.
    const qsizetype part =
        FrameDepth() == 0
            ? FirstScreenPart(text, FPartFromArrivingText ? FirstScreenArrivedText : FirstScreenMinText)
            : 0;
    FFirstScreenOnly = part > 0;
    if (arriving && part == 0) {
        // What came reads otherwise now: the whole text is waited for.
        aWait = true;
        AwaitRestOfText();
        return true;
    }
    if (!ParseString(part > 0 ? text.first(part) : text)) {
        FFirstScreenOnly = false;
        if (StopRequested())
            return false;
        Reset();
        aWait = true;
        if (arriving) {
            // The whole text is decoded by the META's code page once it is in.
            AwaitRestOfText();
            return true;
        }
        // A META named another code page: decode again and parse once more.
        PostEngine(DocMsg::ReDecode, 0, 0);
        return true;
    }
    return AfterParse();
}

bool TDocument::ReDecodeText() {
    if (FText == nullptr || FText->Element() == nullptr)
        return false;
    Reset();
    if (!FText->ReDecode())
        return false;
    static_cast<void>(ParseString(FText->Text().trimmed()));
    return AfterParse();
}

bool TDocument::AfterParse() {
    if (StopRequested())
        return false;
    int32_t id = 1;
    InternalID = id++;
    if (TElement* html = HTMLNode())
        html->SetInternalID(id);
    // Frames take their cells of the frame set's grid in document order.
    if (FRAMESETNode() != nullptr)
        SetFrameIndex();
    FLinkBase.SetURI(BaseAddress());
    {
        const std::lock_guard guard(FTitleCS);
        FTitle = TitleText();
    }
    if (!FURI.isEmpty()) {
        const auto* head = dynamic_cast<const THEAD_Element*>(HEADNode());
        // The tab shows the page's icon and feeds; a frame's page has none of its own.
        if (FrameDepth() == 0 && FHeadLinks.Read(head, FLinkBase, FAddress, FHub, this))
            PostHost(DocMsg::HostFavIcon, 0);
        ReportVisit();
        PostHost(DocMsg::HostPageFacts, (head != nullptr && head->HasFeedLinks() ? 1 : 0) |
                                            (FAddress.Scheme() == SchemeNumber::Https ? 2 : 0));
    }
    MakeStyle();
    DocumentParsed();
    return true;
}

void TDocument::ReportVisit() {
    // Once per document (a re-decoded page is the same visit), and only for the tab's own page: a
    // frame's page is part of the visit of the page that holds it.
    if (FVisitReported || FHub == nullptr || FrameDepth() != 0 ||
        (FLinkBase.Scheme() != SchemeNumber::Http && FLinkBase.Scheme() != SchemeNumber::Https))
        return;
    FVisitReported = true;
    if (!FHub->InsertHistoryItem(FURI, Title()))
        qCDebug(lcEngineDocument) << "no history entry for" << FURI;
}

void TDocument::MakeStyle() {
    FPipeline.reset();
    FDocStyle.reset();
    FStyleElements.clear();
    FStyleDocument = std::make_unique<TStyleDocument>(
        TCSSOwnerDocument(IsDocModeLoose(), FSystemColors, FFonts), BaseAddress());
    FStyleDocument->MaxCSSImportLevel = FMaxCSSImportLevel;
    FStyleDocument->UseMinimumFontHeight = FParameters.UseMinFontHeight;
    FStyleDocument->MinimumFontHeight = FParameters.MinFontHeight;
    FStyleDocument->Loader = FHub != nullptr ? static_cast<TStyleSheetLoader*>(this) : nullptr;
    FStyleDocument->ImageLoader = FHub != nullptr ? static_cast<TImageLoader*>(this) : nullptr;
    (void)UpdateMediaViewport();
    FDocStyle = std::make_unique<TDocumentStyle>(*this, *FStyleDocument);
    FDocStyle->ReadSheets();
    FPipeline = std::make_unique<TLayoutPipeline>(*this, *FDocStyle);
    FPipeline->BackgroundImageOf = [](const TElement& aElement) {
        const TImageResource* image = aElement.BG_ImageElement;
        if (image == nullptr || !image->HasImage())
            return TBackgroundImageInfo {};
        return TBackgroundImageInfo {true, static_cast<float>(image->ImageWidth()),
                                     static_cast<float>(image->ImageHeight())};
    };
    FPipeline->LayoutContext().VertScrollBarWidth =
        static_cast<float>(FDeviceBarSize.X) / FViewport.PPIRatio();
    FPipeline->LayoutContext().HorzScrollBarHeight =
        static_cast<float>(FDeviceBarSize.Y) / FViewport.PPIRatio();
    FPipeline->ViewportScrollBarsChanged = [this] { return DecideViewportBars(); };
    // Text is measured with the fonts of a GUI application; without one (a parser-only program)
    // the layout keeps its base in-line behaviour.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        // One measurer while the fonts and the resolution stay: the fonts and words a long page's
        // first part measured are not measured again for the whole page.
        if (FFontMeasurer == nullptr || FMeasurerRatio != FViewport.PPIRatio()) {
            FMeasurerRatio = FViewport.PPIRatio();
            FFontMeasurer = std::make_unique<TQtFontMeasurer>(FFonts.FontNameList(), FFonts.DefaultFont(),
                                                              FMeasurerRatio);
        }
        FTextFlow = std::make_unique<TTextFlow>(*FFontMeasurer, IsDocModeStrict());
        FPipeline->SetInlineFlow(FTextFlow.get());
    }
}

TStyleSheetAnswer TDocument::LoadStyle(const TURI& aURI, const TURI& aReferer) {
    TStyleSheetAnswer answer;
    if (FHub == nullptr || StopRequested())
        return answer;
    const QString address = aURI.URI();
    if (!FFirstScreenOnly)
        if (const auto read = FFirstPartSheets.find(address); read != FFirstPartSheets.end())
            return read->second;
    TResourceElement* element = nullptr;
    const bool queued = FHub->LoadStyle(aURI, aReferer, this, element);
    qCDebug(lcEngineDocument) << "document" << FDocID << "asks for sheet" << aURI.URI() << "queued" << queued
                              << "refused" << (element == nullptr);
    if (element == nullptr)
        return answer;
    answer.ResourceID = element->ID();
    if (queued) {
        FStyleElements[element->ID()] = element;
        if (FFirstScreenOnly)
            FFirstPartSheetAddresses[element->ID()] = address;
        answer.State = TStyleSheetAnswer::TState::Queued;
        return answer;
    }
    auto* text = dynamic_cast<TTextResourceElement*>(element);
    if (text == nullptr || element->ErrorStatus())
        return answer;
    answer.State = TStyleSheetAnswer::TState::Ready;
    answer.Text = text->TextString();
    answer.ContentType = text->ContentType();
    if (FFirstScreenOnly)
        FFirstPartSheets[address] = answer;
    return answer;
}

QString TDocument::BaseAddress() const {
    const auto* base = dynamic_cast<const TBASE_Element*>(BASENode());
    if (base == nullptr || base->href().isEmpty())
        return FURI;
    TURI address;
    address.SetURI(base->href());
    address.MergeBaseURI(&FAddress);
    return address.URI(TUserInfo::Included);
}

TImageResource* TDocument::LoadImage(const QString& aURI, bool aIsBackground, bool aIsObject) {
    if (FHub == nullptr || StopRequested() || FStyleDocument == nullptr)
        return nullptr;
    TURI resolved;
    resolved.SetURI(aURI);
    resolved.MergeBaseURI(&FStyleDocument->BaseURI());
    const QString address = resolved.URI(TUserInfo::Included);
    // A page shows one picture per address: an image it holds complete already is used again, however
    // stale its answer, as browsers keep a page's list of available images. The hub would fetch a
    // stale one anew into a second picture, with an animation of its own.
    if (const auto shown = FImagesByAddress.find(address);
        shown != FImagesByAddress.end() && shown->second->HasImage()) {
        if (!aIsBackground)
            shown->second->ClearIsBackground();
        return shown->second;
    }
    TResourceElement* element = nullptr;
    // The page's own address is the referrer; the hub cuts it by its policy.
    static_cast<void>(
        FHub->LoadImage(aURI, FAddress, FStyleDocument->BaseURI(), this, aIsBackground, aIsObject, element));
    auto* image = dynamic_cast<TImageResourceElement*>(element);
    if (image == nullptr)
        return nullptr;
    FImages[image->ID()] = image;
    FImagesByAddress[address] = image;
    // An image complete already joins the animations at once.
    if (image->HasImage())
        FAnimations.Watch(image, TImageResourceElement::NowMs());
    return image;
}

void TDocument::ImageArrived(uint32_t aID, bool aError) {
    if (FHeadLinks.Arrived(aID, aError)) {
        if (!FHeadLinks.Icon().isNull())
            PostHost(DocMsg::HostFavIcon, 0);
        return;
    }
    const auto found = FImages.find(aID);
    if (aError || found == FImages.end())
        return;
    FArrivedImages.push_back(aID);
    FAnimations.Watch(found->second, TImageResourceElement::NowMs());
    if (FAnimations.Running())
        FTimers.StartAnimation(TDocumentAnimations::TickMs);
}

void TDocument::AnimationTick() {
    if (!FAnimations.Running()) {
        FTimers.StopAnimation();
        return;
    }
    // Where a frame changed the page is painted again; printing keeps the frame it started with.
    const std::vector<uint32_t> changed = FAnimations.Tick(TImageResourceElement::NowMs());
    if (changed.empty() || IsPrinting())
        return;
    if (const QRect area = ImagesArea(changed); !area.isEmpty())
        SetDocStatus_DRAWING(area);
}

QRect TDocument::ImagesArea(const std::vector<uint32_t>& aIDs) {
    TElement* html = HTMLNode();
    const TIntRect r =
        html != nullptr ? TResourceRects::GetMaxResourceRect(*html, aIDs) : TResourceRects::None;
    return TResourceRects::IsNone(r) ? QRect() : QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

// ---- Rule selection, layout and viewport ----

bool TDocument::SelectRulesStep(bool aReRun) {
    if (FDocStyle == nullptr)
        MakeStyle();
    if (aReRun)
        UpdateViewPortSize();
    UpdateUsedDocument();
    (void)UpdateMediaViewport();
    if (aReRun)
        FPipeline->SelectRulesReRun(true);
    else
        FPipeline->SelectRules();
    if (!StopRequested())
        RequestStyleImages();
    FillControls();
    return !StopRequested();
}

bool TDocument::DrawFirstScreen(bool& aWait) {
    // The part's sheets are in (or given up for) now, as they are for the whole page next.
    if (FDocStyle == nullptr)
        MakeStyle();
    UpdateUsedDocument();
    (void)UpdateMediaViewport();
    FPipeline->SelectRules();
    if (StopRequested())
        return false;
    FPipeline->EstimateMinWidths();
    if (!ProcessHTML())
        return false;
    if (DrawPage({}, false))
        PostHost(DocMsg::HostFirstScreen, 0);
    // The whole page takes the part's place; its META has decided the code page already. The
    // part's style and boxes go first, while the nodes they point to are still there.
    FPipeline.reset();
    FDocStyle.reset();
    Reset();
    if (FPartFromArrivingText) {
        aWait = true;
        AwaitRestOfText();
        return true;
    }
    static_cast<void>(ParseString(FText->Text().trimmed()));
    const bool parsed = AfterParse();
    ForgetFirstPartSheets();
    return parsed;
}

namespace {

// The address of a computed image value: a url() resolved against the sheet that gave it; empty
// for none.
QString StyleImageAddress(const TStringTypeStyle& aValue) {
    constexpr uint8_t ImageKindUrl = 2;
    if (aValue.ValueType != ImageKindUrl || aValue.Value.isEmpty())
        return {};
    if (aValue.Referer == nullptr)
        return aValue.Value;
    TURI address;
    address.SetURI(aValue.Value);
    address.MergeBaseURI(aValue.Referer);
    return address.URI(TUserInfo::Included);
}

} // namespace

void TDocument::RequestStyleImages() {
    TElement* html = HTMLNode();
    if (html == nullptr || FHub == nullptr)
        return;
    WalkChain(static_cast<TNode*>(html), [this](TNode* aNode) {
        auto* element = dynamic_cast<TElement*>(aNode);
        if (element == nullptr || element->IsIgnored())
            return TWalkStep::Skip;
        const TComputedStyleRecord& c = StyleInfoOf(*element).Computed;
        if (element->BG_ImageElement == nullptr)
            if (const QString address = StyleImageAddress(c.background_image); !address.isEmpty())
                element->BG_ImageElement = LoadImage(address, true, false);
        if (auto* list = dynamic_cast<TListInfo*>(element->NodeInfo.get());
            list != nullptr && list->ImageElement == nullptr)
            if (const QString address = StyleImageAddress(c.list_style_image); !address.isEmpty())
                list->ImageElement = LoadImage(address, false, false);
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}

bool TDocument::EstimateMinWidthsStep() {
    if (FPipeline != nullptr)
        FPipeline->EstimateMinWidths();
    return !StopRequested();
}

bool TDocument::ImagesArrivedStep() {
    if (FPipeline == nullptr)
        return !StopRequested();
    // An image that sizes its element lays its block or the page out again; others change only
    // where they show.
    switch (FPipeline->PrepareImageRelayout()) {
    case TImageRelayout::Layout:
        if (!ProcessHTML())
            return false;
        break;
    case TImageRelayout::LaidOut:
        // What followed the block moved: the page is painted whole, as after a layout.
        FArrivedImages.clear();
        break;
    case TImageRelayout::Repaint:
        FMachine.PaintOnly(ImagesArea(std::exchange(FArrivedImages, {})));
        break;
    }
    FPipeline->ImagesProcessed();
    return !StopRequested();
}

bool TDocument::ProcessHTML() {
    TElement* html = HTMLNode();
    if (html == nullptr || FPipeline == nullptr) {
        FViewport.SetDocSize({TDocumentViewport::UnsetExtent, TDocumentViewport::UnsetExtent,
                              TDocumentViewport::UnsetExtent, TDocumentViewport::UnsetExtent});
        return true;
    }
    UpdateUsedDocument();
    UpdateViewportRoom();
    // A layout is painted whole: what arrived before it shows with it.
    FArrivedImages.clear();
    FPipeline->Layout();
    if (StopRequested())
        return false;
    // The hosts laid out: each sub-document learns the size of its viewport.
    if (FMachine.Pending(TPendingResources::TKind::SubDoc) > 0 || FLiveSubDocuments.load() > 0 ||
        FrameDepth() > 0)
        html->SendSubDocChangedSize();
    return !StopRequested();
}

void TDocument::UpdateViewportRoom() {
    const TScrollBarInfo* bars = ViewportScrollBars();
    TUsedStyleDocument& used = FPipeline->UsedDocument();
    used.ViewPortWidth_refr =
        std::max(0.0f, FViewport.CssWidth() - (bars != nullptr && bars->HasVert()
                                                   ? FPipeline->LayoutContext().VertScrollBarWidth
                                                   : 0.0f));
    used.ViewPortHeight_refr =
        std::max(0.0f, FViewport.CssHeight() - (bars != nullptr && bars->HasHorz()
                                                    ? FPipeline->LayoutContext().HorzScrollBarHeight
                                                    : 0.0f));
}

bool TDocument::DecideViewportBars() {
    TElement* html = HTMLNode();
    TScrollBarInfo* bars = ViewportScrollBars();
    if (html == nullptr || bars == nullptr)
        return false;
    TSingleRect extent {TDocumentViewport::UnsetExtent, TDocumentViewport::UnsetExtent,
                        TDocumentViewport::UnsetExtent, TDocumentViewport::UnsetExtent};
    TContentExtents::GetBitmapMetrics(html, FViewport.PPIRatio(), extent);
    // The extent is measured where the content is now; the document's size is that of the
    // content unscrolled.
    const float ratio = FViewport.PPIRatio();
    if (extent.Right != TDocumentViewport::UnsetExtent)
        extent.Right += ScrollHorzPos() * ratio;
    if (extent.Bottom != TDocumentViewport::UnsetExtent)
        extent.Bottom += ScrollVertPos() * ratio;
    FViewport.SetDocSize(extent);
    const bool hadVert = bars->HasVert();
    const bool hadHorz = bars->HasHorz();
    const TLayoutContext& context = FPipeline->LayoutContext();
    // The page's own overflow, else its frame's scrolling, decides which bars show.
    const auto rule = [&](bool aHorizontal) {
        const uint8_t overflow = TViewportOverflow::OfPage(html, ViewportScrolling(), aHorizontal);
        return overflow == TViewportOverflow::Hidden   ? TScrollBarInfo::TBarRule::Never
               : overflow == TViewportOverflow::Scroll ? TScrollBarInfo::TBarRule::Always
                                                       : TScrollBarInfo::TBarRule::AsNeeded;
    };
    // Measured against the room this run had, which the bars shown before narrowed.
    const TUsedStyleDocument& room = FPipeline->UsedDocument();
    bars->UpdateScrollBars(FViewport.CssHeight(), FViewport.CssWidth(),
                           FViewport.LengthBeyond(extent.Top, extent.Bottom, room.ViewPortHeight_refr),
                           FViewport.LengthBeyond(extent.Left, extent.Right, room.ViewPortWidth_refr),
                           {context.VertScrollBarWidth, context.HorzScrollBarHeight}, {0, 0}, rule(false),
                           rule(true));
    {
        const TIntRect grip = bars->SizeGripRect();
        const std::lock_guard guard(FSizeGripCS);
        FSizeGrip = bars->HasVert() && bars->HasHorz()
                        ? QRect(QPoint(grip.Left, grip.Top), QPoint(grip.Right, grip.Bottom))
                        : QRect();
    }
    if (bars->HasVert() == hadVert && bars->HasHorz() == hadHorz)
        return false;
    UpdateViewportRoom();
    return true;
}

void TDocument::ScrollChildren(TElement& aOwner) {
    if (FPipeline == nullptr)
        return;
    const uint64_t before = TLayoutGeneration::Current();
    FShiftedBy.reset();
    if (const std::optional<int32_t> down = FPipeline->ScrollChildren(aOwner)) {
        FPaintIndex.Moved(before, *down);
        FHitIndex.Moved(before, *down);
        if (&aOwner == this && FPipeline->ScrollShiftsPixels())
            FShiftedBy = down;
    }
}

bool TDocument::ShiftViewport(int32_t aDown) {
    const TScrollBarInfo* bars = ViewportScrollBars();
    // Only over a buffer that shows the page as it was before the scroll.
    if (aDown == 0 || bars == nullptr || FMachine.Status() != DocStatus::IDLE)
        return false;
    const TIntRect room = bars->ContentsRect();
    const QRect area(QPoint(room.Left, room.Top), QPoint(room.Right, room.Bottom));
    const std::optional<QRect> uncovered = FPainter.ShiftElements(area, aDown);
    if (!uncovered)
        return false;
    if (TPaintLog::Enabled())
        TPaintLog::Write(TPaintLog::ShiftLine(FDocID, area, aDown));
    QRect strip = *uncovered;
    // The link bar stays where it is: the pixels the page carried away from it are the page's
    // again. The scroll bars are painted whole with every drawing.
    if (const TLinkInfoBar link = LinkInfo(); !link.Text.isEmpty())
        strip = strip.united(link.Rect.translated(0, aDown) & area);
    FMachine.SetDocStatus_DRAWING(strip.isEmpty() ? area : strip);
    return true;
}

bool TDocument::UpdateMediaViewport() {
    return FStyleDocument != nullptr &&
           FStyleDocument->SetMediaViewport(FViewport.CssWidth(), FViewport.CssHeight(),
                                            FViewport.PPIRatio());
}

bool TDocument::SelectRulesForViewport() {
    if (FPipeline == nullptr || !UpdateMediaViewport())
        return !StopRequested();
    // A media query's result changed with the size: the page's rules are chosen again.
    UpdateUsedDocument();
    FPipeline->SelectRulesReRun(true);
    if (!StopRequested())
        RequestStyleImages();
    FillControls();
    return EstimateMinWidthsStep();
}

bool TDocument::ResizeLayout() {
    // A change of height that no box depends on lays nothing out: the boxes keep their places and
    // the viewport's range and bars follow.
    if (FPipeline != nullptr && HTMLNode() != nullptr) {
        UpdateUsedDocument();
        UpdateViewportRoom();
        if (FPipeline->ResizeHeightOnly())
            return !StopRequested();
    }
    return ResetAllValues() && ProcessHTML();
}

bool TDocument::ResetAllValues() {
    if (FPipeline != nullptr)
        FPipeline->ResetForResize();
    return !StopRequested();
}

bool TDocument::CalculateBkgPos() {
    if (FPipeline != nullptr)
        FPipeline->CalculateBackgroundPositions();
    // Only background images arrived: they change the boxes that show them.
    FMachine.PaintOnly(ImagesArea(std::exchange(FArrivedImages, {})));
    return !StopRequested();
}

void TDocument::UpdateUsedDocument() {
    TUsedStyleDocument& used = FPipeline->UsedDocument();
    used.PPIRatio = FViewport.PPIRatio();
    used.ViewPortWidth_refr = FViewport.CssWidth();
    used.ViewPortHeight_refr = FViewport.CssHeight();
}

void TDocument::PaintNodes(QImage& aBuffer, TDrawnText* aDrawn) {
    TElement* html = HTMLNode();
    if (html == nullptr || FPipeline == nullptr)
        return;
    TPaintView view;
    view.PPIRatio = FViewport.PPIRatio();
    view.ViewPortWidth = FViewport.DeviceWidth();
    view.ViewPortHeight = FViewport.DeviceHeight();
    if (FMachine.UseClipRect()) {
        const QRect clip = FMachine.ClipRect();
        view.Pass = {true, {clip.left(), clip.top(), clip.right(), clip.bottom()}};
    }
    view.NowMs = TImageResourceElement::NowMs();
    TDrawSurface canvas(aBuffer);
    TNodePainter painter(canvas, FTempBitmap->Surface(), FFonts.FontNameList(), FFonts.DefaultFont(),
                         view.Pass);
    if (aDrawn != nullptr)
        aDrawn->BeginPaint(!view.Pass.UseClipRect);
    const TTextDrawing text(painter, view.PPIRatio, view.ViewPortWidth, view.ViewPortHeight, view.Pass,
                            aDrawn);
    TBoxPainter boxes(painter, text, view, &FPaintIndex);
    boxes.PaintDocument(*html, FPipeline->StackingLists());
    // The node the DOM inspector shows, framed and inverted over the page; never one that is not
    // laid out.
    if (const int32_t inspected = FInspectedNode.load(); inspected != TInspectorTreeItem::NoID)
        if (const TNodeExt* node = TDevToolsAnswers::NodeOfID(*this, inspected);
            node != nullptr && node->nodeType() == NodeType::Element && !node->IsIgnored() &&
            node->Style() != nullptr)
            painter.DrawHighlight(*node);
}

bool TDocument::ParseAndSelectRules(const QString& aHTMLString) {
    if (!ParseString(aHTMLString))
        return false;
    MakeStyle();
    return SelectRulesStep(false) && EstimateMinWidthsStep();
}

// ---- Drawing ----

void TDocument::DrawingStep(int32_t aDocID, bool aDoDraw) {
    // Frames take their own drawing steps once they exist; a top document draws only itself.
    if (aDocID != FDocID)
        return;
    if (aDoDraw)
        static_cast<void>(DrawPage(FMachine.ClipRect(), FMachine.UseClipRect()));
    FMachine.NextDocStatus();
}

bool TDocument::DrawPage(const QRect& aClip, bool aUseClip) {
    // A test's record gets the runs; the paint log, when on, a record of this paint alone.
    TDrawnText* recorder = FDrawnText.load();
    std::optional<TDrawnText> logged;
    if (recorder == nullptr && TPaintLog::Enabled())
        recorder = &logged.emplace();
    const bool drawn = FPainter.DrawElements(
        aClip, aUseClip,
        [this, recorder](QImage& aBuffer) {
            PaintNodes(aBuffer, recorder);
            // The viewport's bars lie over the page.
            if (TScrollBarInfo* bars = ViewportScrollBars()) {
                QPainter painter(&aBuffer);
                bars->PaintScrollBars(painter, Hot(), false);
            }
        },
        LinkInfo());
    if (drawn && recorder != nullptr && TPaintLog::Enabled()) {
        TPaintFrame frame {FDocID,
                           !aUseClip,
                           aUseClip ? aClip : QRect(),
                           QPoint(DeviceRound(ScrollHorzPos() * FViewport.PPIRatio()),
                                  DeviceRound(ScrollVertPos() * FViewport.PPIRatio())),
                           QSize(FViewport.DeviceWidth(), FViewport.DeviceHeight()),
                           {}};
        frame.Room = frame.Viewport;
        if (const TScrollBarInfo* bars = ViewportScrollBars()) {
            const TIntRect room = bars->ContentsRect();
            frame.Room = QSize(room.Right - room.Left + 1, room.Bottom - room.Top + 1);
        }
        TPaintLog::Write(TPaintLog::PaintLine(frame, recorder->LastPaint()));
    }
    return drawn;
}

void TDocument::SetLinkInfo(const QString& aLinkInfo) {
    QRect changed;
    {
        const std::lock_guard guard(FLinkInfoCS);
        if (aLinkInfo == FLinkInfo.Text)
            return;
        const QRect old = FLinkInfo.Rect;
        FLinkInfo.Rect = TLinkInfoBar::Measure(aLinkInfo, FLinkInfo.FontFace, FViewport.DeviceHeight());
        FLinkInfo.Text = aLinkInfo;
        changed = (old.isNull() ? FLinkInfo.Rect : old.united(FLinkInfo.Rect)).adjusted(-1, -1, 1, 1);
    }
    if (changed.isValid())
        FMachine.SetDocStatus_DRAWING(changed);
}

void TDocument::ShowDropDown(TSELECT_Element& aSelect, uint32_t aDocID) {
    {
        const std::lock_guard guard(FComboBoxItemCS);
        FRootComboBoxItem = BuildComboBoxTree(aSelect, aDocID);
    }
    // The menu opens just below the SELECT's border box, in the host's client area.
    const TIntPoint client = aSelect.FinalClientCoords();
    const TActualStyleInfoRecord& a = StyleInfoOf(aSelect).Actual;
    const int32_t x = client.X + a.margin_left;
    const int32_t y = client.Y + a.margin_top + a.border_top_width + a.padding_top + a.height +
                      a.padding_bottom + a.border_bottom_width;
    PostHost(DocMsg::HostDropDown, static_cast<plat::LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
}

std::unique_ptr<TComboBoxItem> TDocument::TakeComboBoxTree() {
    const std::lock_guard guard(FComboBoxItemCS);
    return std::move(FRootComboBoxItem);
}

void TDocument::SelectedOption(uint32_t aWParam, uint32_t aLParam) {
    PostEngine(DocMsg::ChosenOption, aWParam, static_cast<plat::LPARAM>(aLParam));
}

void TDocument::ChooseOption(uint32_t aWParam, uint32_t aLParam) {
    const TDropDownChoice choice = UnpackDropDownChoice(aWParam, aLParam);
    // A choice for a SELECT in a frame goes on, unchanged, towards the frame's document.
    if (choice.DocID != static_cast<uint32_t>(FDocID)) {
        ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
            auto* frame = dynamic_cast<TDocument*>(aHost.SubDocument());
            if (frame != nullptr && aHost.HasLiveSubDocument() &&
                frame->KnownDocID(static_cast<int32_t>(choice.DocID)))
                frame->SelectedOption(aWParam, aLParam);
        });
        return;
    }
    auto* select = dynamic_cast<TSELECT_Element*>(SearchSelectNode(static_cast<int32_t>(choice.SelectID)));
    if (select == nullptr)
        return;
    select->SetSelectedOption(static_cast<int32_t>(choice.NodeID));
    SetDocStatus_DRAWING();
}

TLinkInfoBar TDocument::LinkInfo() const {
    const std::lock_guard guard(FLinkInfoCS);
    return FLinkInfo;
}

// ---- The DOM inspector ----

bool TDocument::RequestInspectorData(int32_t aRequest) {
    const uint32_t thread = FEWThreadID.load();
    return thread != 0 && plat::PostThreadMessage(thread, DocMsg::InspectorRequest,
                                                  static_cast<plat::WPARAM>(FDocID), aRequest);
}

TDevToolsAnswers::TSource TDocument::InspectorSource() {
    TDevToolsAnswers::TSource source;
    source.Document = this;
    source.Style = FDocStyle.get();
    source.Fonts = &FFonts;
    source.Host = FInspectorHost;
    source.DocID = FDocID;
    source.DocumentProperties = [this](QStringList& aNames, QStringList& aValues) {
        GetDocumentPropertiesAsText(aNames, aValues);
    };
    if (FText != nullptr && FText->Element() != nullptr)
        source.ResourceAddresses.append(FText->Element()->URI().URI());
    for (const auto& [id, element] : FStyleElements)
        source.ResourceAddresses.append(element->URI().URI());
    for (const auto& [id, image] : FImages)
        if (const auto* element = dynamic_cast<const TResourceElement*>(image)) {
            source.ResourceAddresses.append(element->URI().URI());
            source.ImageAddresses.append(element->URI().URI());
            source.ImageFrames.push_back(image->FrameAt(TImageResourceElement::NowMs()));
        }
    TFrameDevToolsRows::AddTo(source, TSubDocument::InspectorRowsBelow(*this));
    return source;
}

void TDocument::AnswerInspector(int32_t aRequest) {
    TDevToolsAnswers::TSource source = InspectorSource();
    int32_t detailed = TInspectorTreeItem::NoID;
    source.DetailedNodeID = &detailed;
    try {
        static_cast<void>(FInspector.Answer(aRequest, source));
        if (detailed != TInspectorTreeItem::NoID)
            SetInspectedNode(detailed);
    } catch (const std::exception&) {
        // A request that fails is not answered; the window keeps what it shows.
    }
}

void TDocument::GetDocumentPropertiesAsText(QStringList& aNames, QStringList& aValues) const {
    const auto row = [&](const QString& aName, const QString& aValue) {
        aNames.append(aName);
        aValues.append(aValue);
    };
    const auto boolText = [](bool aValue) { return aValue ? u"True"_s : u"False"_s; };
    row(u"DocID"_s, QString::number(FDocID));
    if (const TDocumentType* type = DocType()) {
        row(u"DOCTYPE"_s, type->RootName());
        row(u"DOCTYPE.PublicId"_s, type->PublicId());
        row(u"DOCTYPE.SystemId"_s, type->SystemId());
    }
    row(u"DocMode"_s, IsDocModeStrict() ? u"STRICT"_s : IsDocModeLoose() ? u"LOOSE"_s : u"ALMOST"_s);
    row(u"DocStatus"_s, DocStatus::Name(FMachine.Status()));
    row(u"URI"_s, FURI);
    row(u"PixelsPerInch"_s, QString::number(FParameters.UsedPPI));
    row(u"PPIRatio"_s, QString::number(FViewport.PPIRatio()));
    row(u"UseMinimumFontHeight"_s, boolText(FParameters.UseMinFontHeight));
    row(u"ViewPortHeight_orig"_s, QString::number(FViewport.DeviceHeight()));
    row(u"ViewPortWidth_orig"_s, QString::number(FViewport.DeviceWidth()));
    row(u"ViewPortHeight_refr"_s, QString::number(FViewport.CssHeight()));
    row(u"ViewPortWidth_refr"_s, QString::number(FViewport.CssWidth()));
    row(u"DocHeight"_s, QString::number(FViewport.DocHeight()));
    row(u"DocWidth"_s, QString::number(FViewport.DocWidth()));
    row(u"MediaType"_s,
        MediaTypesToStr(FStyleDocument != nullptr ? static_cast<uint32_t>(FStyleDocument->MediaType)
                                                  : MediaCode::Screen));
    row(u"IsDocModeLoose"_s, boolText(IsDocModeLoose()));
    row(u"IsDocModeStrict"_s, boolText(IsDocModeStrict()));
    row(u"IsDocModeAlmost"_s, boolText(IsDocModeAlmost()));
    const TTextResourceElement* element = FText != nullptr ? FText->Element() : nullptr;
    row(u"ResourceElement"_s, element != nullptr ? u"'"_s + element->URI().URI() + u"'"_s : QString());
}

QString TDocument::AsRTFString() const {
    return TRTFExport::AsRTF(HTMLNode(), FFonts.FontNameList(), FFonts.DefaultFont(),
                             FParameters.IsSignatureHTML);
}

// ---- Printing ----

bool TDocument::StartPrinting(const TPrintSettings& aSettings) {
    {
        const std::lock_guard lock(FPrintCS);
        FPrintSettings = aSettings;
    }
    const uint32_t thread = FEWThreadID.load();
    return thread != 0 && plat::PostThreadMessage(thread, DocMsg::Command, 0, DocCommand::Print);
}

void TDocument::AfterIdle(bool aFirstIdle) {
    if (FPendingPrinting)
        PostEngine(DocMsg::Command, 0, DocCommand::Print);
    // An address naming a part of the page opens at that part, once the page stands.
    if (aFirstIdle && !IsPrinting() && !FAddress.Fragment().isEmpty())
        ScrollToAnchor(QUrl::fromPercentEncoding(FAddress.Fragment().toUtf8()));
    float delay = 0;
    if (aFirstIdle && !IsPrinting() && SearchForMetaRefresh(delay, FRefreshTarget)) {
        // Up to about 24 days, the longest a timer waits; a negative delay is no delay.
        constexpr float MaxDelaySeconds = 2.0e6F;
        FTimers.StartRefresh(static_cast<uint32_t>(std::clamp(delay, 0.0F, MaxDelaySeconds) * 1000.0F));
    }
}

bool TDocument::SearchForMetaRefresh(float& aDelay, QString& aURI) const {
    const auto* head = dynamic_cast<const THEAD_Element*>(HEADNode());
    QString written;
    if (head == nullptr || !head->SearchForMetaRefresh(aDelay, written))
        return false;
    TURI target;
    target.SetURI(written.isEmpty() ? FAddress.URI(TUserInfo::Included) : written);
    target.MergeBaseURI(&FLinkBase);
    const int32_t scheme = target.Scheme();
    const bool local = scheme == SchemeNumber::File || scheme == SchemeNumber::Filesystem;
    if (!IsNetworkScheme(scheme) && !(local && FAddress.Scheme() == SchemeNumber::File))
        return false;
    aURI = target.URI(TUserInfo::Included);
    return true;
}

void TDocument::MetaRefreshDue() {
    if (FRefreshTarget.isEmpty() || StopRequested())
        return;
    TLinkActionInfo action;
    action.LinkAction = LinkAction::Refresh;
    action.URI = std::exchange(FRefreshTarget, QString());
    SetLinkAction(action);
}

bool TDocument::SaveNodeImage(const TNodeExt& aNode, const QString& aDirectory, QString* aSavedName) const {
    const auto* shown = dynamic_cast<const TElement*>(&aNode);
    const TImageResource* image = shown != nullptr ? shown->OwnImage() : nullptr;
    if (image == nullptr || !image->HasImage())
        return false;
    const auto found = FImages.find(image->ImageID());
    const auto* element =
        found != FImages.end() ? dynamic_cast<const TImageResourceElement*>(found->second) : nullptr;
    return element != nullptr && element->SaveToDirectory(aDirectory, aSavedName);
}

void TDocument::GetFeedInfo(QStringList& aTitles, QStringList& aURIs) const {
    if (const auto* head = dynamic_cast<const THEAD_Element*>(HEADNode()))
        head->GetFeedInfo(aTitles, aURIs, &FLinkBase);
}

bool TDocument::SelectRulesForMedia(uint32_t aMedia) {
    if (FStyleDocument == nullptr || FPipeline == nullptr)
        return false;
    FStyleDocument->MediaType = static_cast<int32_t>(aMedia);
    (void)FStyleDocument->EvaluateMedia();
    UpdateUsedDocument();
    FPipeline->SelectRulesReRun(true);
    FillControls();
    return EstimateMinWidthsStep();
}

void TDocument::PaintForPrint(QImage& aImage, QSize aViewport, bool aPrintBackground) {
    TElement* html = HTMLNode();
    if (html == nullptr || FPipeline == nullptr)
        return;
    TPaintView view;
    view.PPIRatio = FViewport.PPIRatio();
    view.ViewPortWidth = aViewport.width();
    view.ViewPortHeight = aViewport.height();
    view.IsPrinting = true;
    view.PrintBackground = aPrintBackground;
    view.NowMs = TImageResourceElement::NowMs();
    TDrawSurface canvas(aImage);
    TNodePainter painter(canvas, FTempBitmap->Surface(), FFonts.FontNameList(), FFonts.DefaultFont(),
                         view.Pass);
    const TTextDrawing text(painter, view.PPIRatio, view.ViewPortWidth, view.ViewPortHeight, view.Pass);
    TBoxPainter boxes(painter, text, view);
    boxes.PaintDocument(*html, FPipeline->StackingLists());
}

void TDocument::PrintStep() {
    // A busy document prints once it is idle again; the request is never dropped.
    if (FMachine.Status() != DocStatus::IDLE) {
        FPendingPrinting = true;
        return;
    }
    FPendingPrinting = false;
    TPrintSettings settings;
    {
        const std::lock_guard lock(FPrintCS);
        settings = FPrintSettings;
    }
    TElement* html = HTMLNode();
    const float ratio = FViewport.PPIRatio();
    const QSize content(
        std::max(settings.PageSize.width() - settings.Margins.left() - settings.Margins.right(), 0),
        std::max(settings.PageSize.height() - settings.Margins.top() - settings.Margins.bottom(), 0));
    const int32_t deviceWidth = static_cast<int32_t>(std::lround(content.width() * ratio));
    const int32_t deviceHeight = static_cast<int32_t>(std::lround(content.height() * ratio));
    bool ok = html != nullptr && FPipeline != nullptr;
    // Margins that leave no room print nothing, and the run still ends.
    if (ok && deviceWidth > 0 && deviceHeight > 0) {
        PostHost(DocMsg::HostPrinterStatus, 1);
        const int32_t savedWidth = FViewport.DeviceWidth();
        const int32_t savedHeight = FViewport.DeviceHeight();
        FIsPrinting = true;
        FDocStyle->SetPrintHeaders(&settings.Message);
        // The page is measured and laid out for paper from its top, wherever the window shows it.
        THTMLScrollBar* bar = ViewportScrollBars() != nullptr ? ViewportScrollBars()->Vert() : nullptr;
        const float shownTop = bar != nullptr ? bar->Position() : 0;
        if (bar != nullptr)
            bar->SetPosition(0);
        try {
            FViewport.SetDeviceSize(deviceWidth, deviceHeight);
            // Print style sheets apply: @media print blocks and sheets linked for print.
            ok = SelectRulesForMedia(MediaCode::Print) && ResetAllValues() && ProcessHTML() &&
                 PrintPages(settings, QSize(deviceWidth, deviceHeight));
        } catch (const std::exception&) {
            ok = false;
        }
        FViewport.SetDeviceSize(savedWidth, savedHeight);
        if (bar != nullptr)
            bar->SetPosition(shownTop);
        FIsPrinting = false;
        FDocStyle->SetPrintHeaders(nullptr);
        try {
            ok = SelectRulesForMedia(MediaCode::Screen) && ok;
        } catch (const std::exception&) {
            ok = false;
        }
    }
    PostHost(DocMsg::HostPrinterStatus, ok ? 2 : 3);
    // Back to the window: laid out for its viewport again and drawn.
    if (html != nullptr)
        FMachine.SetDocStatus_RESIZING();
}

bool TDocument::PrintPages(const TPrintSettings& aSettings, QSize aDeviceSize) {
    TElement* html = HTMLNode();
    const float ratio = FViewport.PPIRatio();
    const int32_t docHeight = std::max(FViewport.DocHeight(), 1);
    const std::vector<float> breaks = TPrintLayout::PageBreaks(
        html, static_cast<float>(docHeight) / ratio, static_cast<float>(aDeviceSize.height()) / ratio, ratio);
    TPrintedPages run;
    run.Settings = aSettings;
    run.TotalPages = static_cast<int32_t>(breaks.size());
    const QString title = TitleText();
    run.Title = title.isEmpty() ? FURI : title;
    run.Time = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const int32_t first = aSettings.PrintFrom >= 2 ? aSettings.PrintFrom - 1 : 0;
    const int32_t last =
        aSettings.PrintTo > 0 && aSettings.PrintTo <= run.TotalPages ? aSettings.PrintTo : run.TotalPages;
    // The pictures of the pages take the printer's dots: the page is laid out in the window's
    // pixels, and painting scales them.
    const double scale = std::max(aSettings.Resolution / (96.0 * ratio), 1.0);
    const QSize picture(static_cast<int32_t>(std::ceil(aDeviceSize.width() * scale)),
                        static_cast<int32_t>(std::ceil(aDeviceSize.height() * scale)));
    THTMLScrollBar* bar = ViewportScrollBars() != nullptr ? ViewportScrollBars()->Vert() : nullptr;
    bool ok = true;
    // One page at a time, scrolled to its break and handed to the printer before the next is
    // painted: a page of any length prints without a picture of it all.
    for (int32_t i = first; ok && i < last && !StopRequested(); ++i) {
        const float top = breaks[static_cast<size_t>(i)];
        const float bottom = i + 1 < run.TotalPages ? breaks[static_cast<size_t>(i) + 1]
                                                    : static_cast<float>(docHeight) / ratio;
        if (bar != nullptr) {
            bar->SetPosition(top);
            ScrollChildren(*this);
        }
        // The last page may not scroll as far as its break, nor a page that hides its overflow at
        // all: its top then stands lower down, and the picture reaches down to its end.
        const auto below = static_cast<int32_t>(
            std::lround(std::max(top - (bar != nullptr ? bar->Position() : 0.0F), 0.0F) * ratio));
        const QSize viewport(aDeviceSize.width(), aDeviceSize.height() + below);
        QImage painted(QSize(picture.width(), static_cast<int32_t>(std::ceil(viewport.height() * scale))),
                       QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(scale);
        painted.fill(Qt::white);
        PaintForPrint(painted, viewport, aSettings.PrintBackground);
        painted.setDevicePixelRatio(1);
        const auto bandTop = static_cast<int32_t>(std::lround(below * scale));
        const int32_t bandHeight =
            std::min({static_cast<int32_t>(std::lround((bottom - top) * ratio * scale)), picture.height(),
                      painted.height() - bandTop});
        QImage page(picture, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        if (bandHeight > 0)
            QPainter(&page).drawImage(QPoint(0, 0), painted, QRect(0, bandTop, picture.width(), bandHeight));
        run.Pages.clear();
        run.Pages.push_back({i + 1, std::move(page)});
        ok = FHostWindow != 0 &&
             plat::SendMessage(FHostWindow, DocMsg::HostPrintPage, static_cast<plat::WPARAM>(FDocID),
                               reinterpret_cast<plat::LPARAM>(&run)) == 1;
    }
    // A run stopped part way has not printed the page.
    return ok && !StopRequested();
}

// ---- Sub-documents ----

template <class TVisit> void TDocument::ForEachSubDocumentHost(TVisit&& aVisit) {
    TNode* node = firstChild();
    while (node != nullptr) {
        if (auto* host = dynamic_cast<TSubDocumentHost*>(node))
            aVisit(*host);
        if (node->firstChild() != nullptr) {
            node = node->firstChild();
            continue;
        }
        while (node != nullptr && node != this && node->nextSibling() == nullptr)
            node = node->parentNode();
        node = node != nullptr && node != this ? node->nextSibling() : nullptr;
    }
}

void TDocument::FreeSubDocuments() {
    // The walk of a long page's tree costs more than the rest of a stop: only a page that made
    // sub-documents has any to free.
    if (!FMadeSubDocuments)
        return;
    ForEachSubDocumentHost([](TSubDocumentHost& aHost) { aHost.FreeSubDocument(); });
}

void TDocument::AddSubDoc(int32_t aID) {
    FMachine.AddResource(TPendingResources::TKind::SubDoc, aID);
}

void TDocument::SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) {
    FMachine.SetCompletedSubDoc(aID, aError, aLoadedFromObject);
}

void TDocument::SetDrawnSubDoc(int32_t aID) {
    FMachine.SetDrawnSubDoc(aID);
}

void TDocument::RemoveSubDoc(int32_t aID) {
    FMachine.RemoveSubDoc(aID);
}

bool TDocument::KnownDocID(int32_t aDocID) const {
    return aDocID == FDocID || FMachine.KnownSubDoc(aDocID);
}

bool TDocument::RecursiveURI(const TURI& aURI) const {
    return !FURI.isEmpty() && SameDocumentAddress(FAddress, aURI);
}

bool TDocument::ReserveSubDocument() {
    int32_t count = FLiveSubDocuments.load();
    do {
        if (count >= MaxSubDocuments)
            return false;
    } while (!FLiveSubDocuments.compare_exchange_weak(count, count + 1));
    return true;
}

QString TDocument::SubDocumentAddress(const QString& aAddress) const {
    TURI address;
    address.SetURI(aAddress.trimmed());
    TURI base;
    base.SetURI(BaseAddress());
    address.MergeBaseURI(&base);
    return address.URI(TUserInfo::Included);
}

std::unique_ptr<TSubDocumentView> TDocument::CreateSubDocument(TSubDocumentHost& aHost, const QString& aURI,
                                                               bool aIsReloading) {
    FMadeSubDocuments = true;
    if (FHub == nullptr || StopRequested() || aURI.isEmpty())
        return nullptr;
    TURI address;
    address.SetURI(aURI);
    // A page may not show itself or an ancestor, nor nest frames without end.
    if (RecursiveURI(address) || FrameDepth() + 1 > MaxFrameDepth)
        return nullptr;
    if (!MayShowInFrame(FAddress, address, FLoadExternalLinks))
        return nullptr;
    TDocument& top = TopDocument();
    if (!top.ReserveSubDocument())
        return nullptr;
    TDocParameters parameters = FParameters;
    parameters.Referer.clear();
    parameters.IsReloading = aIsReloading;
    parameters.IsGlovalVarsOwner = false;
    parameters.IsSignatureHTML = false;
    auto document = std::make_unique<TSubDocument>(*this, aHost, parameters, FHostSide, FHub, aURI, FPageID);
    document->CreateThreads();
    return document;
}

void TDocument::OpenInFrame(const QString& aTarget, const QString& aURI) {
    PostFrameLink({aTarget, 0, aURI});
}

void TDocument::PostFrameLink(TFrameLink aLink) {
    int32_t id = 0;
    {
        const std::lock_guard guard(FFrameLinksCS);
        id = FNextFrameLink++;
        FFrameLinks[id] = std::move(aLink);
    }
    PostEngine(DocMsg::FrameLink, static_cast<plat::WPARAM>(FDocID), id);
}

TSubDocumentHost* TDocument::HostOfSubDocument(int32_t aDocID) {
    TSubDocumentHost* found = nullptr;
    ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
        if (found == nullptr && aHost.HasLiveSubDocument() && aHost.LiveSubDocID() == aDocID)
            found = &aHost;
    });
    return found;
}

void TDocument::FrameLinkArrived(int32_t aLinkID) {
    TFrameLink link;
    {
        const std::lock_guard guard(FFrameLinksCS);
        const auto found = FFrameLinks.find(aLinkID);
        if (found == FFrameLinks.end())
            return;
        link = std::move(found->second);
        FFrameLinks.erase(found);
    }
    TSubDocumentHost* target = nullptr;
    if (link.DocID != 0) {
        target = HostOfSubDocument(link.DocID);
    } else {
        ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
            if (target == nullptr && !aHost.HostTargetName().isEmpty() &&
                aHost.HostTargetName() == link.Target)
                target = &aHost;
        });
    }
    if (target != nullptr) {
        target->FollowLinkHere(SubDocumentAddress(link.URI));
        return;
    }
    // Not a frame of this page: the frames' own pages may have it.
    ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
        if (auto* document = dynamic_cast<TDocument*>(aHost.SubDocument());
            document != nullptr && aHost.HasLiveSubDocument() &&
            (link.DocID == 0 || document->KnownDocID(link.DocID)))
            document->PostFrameLink(link);
    });
}

void TDocument::AddTargetName(const QString& aName) {
    const std::lock_guard guard(FTargetNamesCS);
    FTargetNames.append(aName);
}

void TDocument::RemoveTargetName(const QString& aName) {
    const std::lock_guard guard(FTargetNamesCS);
    FTargetNames.removeOne(aName);
}

bool TDocument::ExistsTargetName(const QString& aName) const {
    const std::lock_guard guard(FTargetNamesCS);
    return FTargetNames.contains(aName);
}

bool TDocument::RouteLinkToFrame(const TLinkActionInfo& aAction) {
    if (aAction.LinkAction != LinkAction::OpenInTarget || aAction.URI.isEmpty())
        return false;
    const QString& target = aAction.Target;
    const bool named = !target.isEmpty() && target.front().isLetter() && target.front().unicode() < 0x80;
    if (named) {
        if (!ExistsTargetName(target))
            return false;
        OpenInFrame(target, aAction.URI);
        return true;
    }
    if (target == u"_top" || target == u"_blank")
        return false;
    // No target, "_self" or any other: the frame the link is in; "_parent": the frame around it.
    const int32_t frame = target == u"_parent" ? aAction.ParentDocID : aAction.DocID;
    if (frame == 0 || frame == FDocID)
        return false;
    PostFrameLink({QString(), frame, aAction.URI});
    return true;
}

void TDocument::ShowFramePointer(int32_t aKind) {
    PostHost(DocMsg::HostPointer, aKind);
}

void TDocument::ShowFrameLinkInfo(const QString& aLinkInfo) {
    {
        const std::lock_guard guard(FLinkInfoCS);
        FFrameLinkInfo = aLinkInfo;
    }
    PostEngine(DocMsg::FrameLinkInfo, 0, 0);
}

namespace {

TIntPoint PointOfMessage(plat::LPARAM aLParam) {
    return {static_cast<int16_t>(static_cast<uint16_t>(aLParam & 0xFFFF)),
            static_cast<int16_t>(static_cast<uint16_t>((aLParam >> 16) & 0xFFFF))};
}

plat::LPARAM MessageOfPoint(TIntPoint aPt) {
    return static_cast<plat::LPARAM>(static_cast<uint16_t>(static_cast<int16_t>(aPt.X))) |
           (static_cast<plat::LPARAM>(static_cast<uint16_t>(static_cast<int16_t>(aPt.Y))) << 16);
}

} // namespace

bool TDocument::RouteInputToFrame(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto send = [&](int32_t aFrame, plat::UINT aMessage, plat::LPARAM aParam) {
        TSubDocumentHost* host = aFrame >= 0 ? HostOfSubDocument(aFrame) : nullptr;
        auto* document = host != nullptr ? dynamic_cast<TDocument*>(host->SubDocument()) : nullptr;
        if (document != nullptr)
            document->PostEngine(aMessage, aWParam, aParam);
        return document != nullptr;
    };
    switch (aMsg) {
    case DocMsg::LeftButtonDown:
    case DocMsg::RightButtonDown:
    case DocMsg::LeftButtonUp:
    case DocMsg::MouseMove:
    case DocMsg::MouseEnter:
    case DocMsg::DoubleClick: {
        const TIntPoint pt = PointOfMessage(aLParam);
        // A frame that took the press keeps the pointer until the release.
        int32_t frame = aMsg != DocMsg::LeftButtonDown ? FPressedFrame : -1;
        TSubDocumentHost* host = frame >= 0 ? HostOfSubDocument(frame) : nullptr;
        if (host == nullptr) {
            host = dynamic_cast<TSubDocumentHost*>(SearchNode(pt));
            if (host != nullptr && host->HasLiveSubDocument()) {
                const TIntRect box = host->ContentBox();
                if (pt.X < box.Left || pt.X > box.Right || pt.Y < box.Top || pt.Y > box.Bottom)
                    host = nullptr;
            } else {
                host = nullptr;
            }
            frame = host != nullptr ? host->LiveSubDocID() : -1;
        }
        // The frame the pointer left hears so; the shape it showed is no longer this page's.
        if (FHoverFrame != frame && FHoverFrame >= 0) {
            static_cast<void>(send(FHoverFrame, DocMsg::MouseLeave, 0));
            FPointerKind = -1;
        }
        FHoverFrame = frame;
        if (aMsg == DocMsg::LeftButtonDown)
            FFocusFrame = frame;
        if (host == nullptr) {
            FPressedFrame = -1;
            return false;
        }
        if (aMsg == DocMsg::LeftButtonDown) {
            FPressedFrame = frame;
            UnFocusAllControls();
        } else if (aMsg == DocMsg::LeftButtonUp) {
            FPressedFrame = -1;
        }
        const TIntRect box = host->ContentBox();
        return send(frame, aMsg, MessageOfPoint({pt.X - box.Left, pt.Y - box.Top}));
    }
    case DocMsg::WheelVertical:
    case DocMsg::WheelHorizontal:
        return FHoverFrame >= 0 && send(FHoverFrame, aMsg, aLParam);
    case DocMsg::KeyDown:
    case DocMsg::KeyUp:
    case DocMsg::Character:
        return FFocusFrame >= 0 && send(FFocusFrame, aMsg, aLParam);
    case DocMsg::MouseLeave:
    case DocMsg::FocusLost:
        // Told to the frame as well as handled here.
        static_cast<void>(send(aMsg == DocMsg::MouseLeave ? FHoverFrame : FFocusFrame, aMsg, aLParam));
        if (aMsg == DocMsg::MouseLeave)
            FHoverFrame = -1;
        return false;
    default:
        return false;
    }
}

void TDocument::ReloadSubDocument(int32_t aDocID) {
    PostEngine(DocMsg::ReloadSubDocument, static_cast<plat::WPARAM>(aDocID), 0);
}

void TDocument::ReloadArrived(int32_t aDocID) {
    TSubDocumentHost* found = nullptr;
    ForEachSubDocumentHost([&](TSubDocumentHost& aHost) {
        if (found == nullptr && aHost.SubDocument() != nullptr && aHost.SubDocument()->KnowsDocID(aDocID))
            found = &aHost;
    });
    if (found != nullptr)
        found->ReloadSubDocument(aDocID);
}

// ---- Input, focus and links ----

TNodeExt* TDocument::SearchNode(TIntPoint aViewportPt) {
    TElement* html = HTMLNode();
    const TScrollBarInfo* bars = ViewportScrollBars();
    if (html == nullptr || FPipeline == nullptr || bars == nullptr || !bars->InsideContentRect(aViewportPt))
        return nullptr;
    return THitTest(FPipeline->StackingLists(), DeviceScrollBarSize(), &FHitIndex)
        .SearchNodeInViewPort(*html, aViewportPt);
}

bool TDocument::OnSizeGrip(QPoint aPoint) const {
    const std::lock_guard guard(FSizeGripCS);
    return FSizeGrip.contains(aPoint);
}

bool TDocument::InsideSizeGrip(TIntPoint aViewportPt) const {
    return InsideScrollBarSizeGripRect(aViewportPt);
}

void TDocument::UnFocusAllControls() {
    if (TElement* html = HTMLNode())
        html->UnFocusControl(-1);
    FControls.SetFocusedControl(nullptr);
}

void TDocument::FillControls() {
    FControls.ClearControls();
    TElement* html = HTMLNode();
    if (html == nullptr)
        return;
    // Document order; hidden and disabled controls are never reached by Tab.
    WalkChain(static_cast<TNode*>(html), [this](TNode* aNode) {
        auto* node = dynamic_cast<TNodeExt*>(aNode);
        if (node == nullptr || node->IsIgnored())
            return TWalkStep::Skip;
        if (auto* control = dynamic_cast<TControlElement*>(node); control != nullptr && !control->Disabled())
            FControls.AddControl(control);
        return TWalkStep::Descend;
    });
}

bool TDocument::NextDocControl(bool aBackward) {
    if (aBackward)
        FControls.PrevControl();
    else
        FControls.NextControl();
    TControlElement* control = FControls.FocusedControl();
    if (control == nullptr) {
        UnFocusAllControls();
        return false;
    }
    if (control->CanSelectText()) {
        if (control->TabSelectsAllText())
            control->SelectAllText();
        else
            control->ShowCaret();
    }
    ScrollNodeIntoView(*control);
    control->SetFocused(true);
    return true;
}

void TDocument::ScrollNodeIntoView(const TNodeExt& aNode) {
    TScrollBarInfo* bars = ViewportScrollBars();
    THTMLScrollBar* bar = bars != nullptr ? bars->Vert() : nullptr;
    if (bar == nullptr)
        return;
    // Only as far as the node shows: a node below the viewport ends at its bottom edge, one above
    // starts at its top edge.
    const TIntRect box = TNodeBoxes::GetFinalBorderRect(aNode);
    const TIntRect room = bars->ContentsRect();
    const float ratio = FViewport.PPIRatio();
    float move = 0;
    if (box.Bottom > room.Bottom)
        move = static_cast<float>(std::min(box.Bottom - room.Bottom, box.Top - room.Top)) / ratio;
    else if (box.Top < room.Top)
        move = static_cast<float>(box.Top - room.Top) / ratio;
    if (move == 0)
        return;
    bar->SetPosition(bar->Position() + move);
    ScrollChildren(*this);
    RedrawAll();
}

// ---- Selection, search, the context menu and its commands ----

void TDocument::SetSearchText(const QString& aText) {
    const std::lock_guard guard(FHostTextsCS);
    FSearchText = aText;
}

void TDocument::SetClipboardCopy(const QString& aText) {
    const std::lock_guard guard(FHostTextsCS);
    FClipboardCopy = aText;
}

void TDocument::SetMenuText(const QString& aText) {
    const std::lock_guard guard(FHostTextsCS);
    FMenuText = aText;
}

QString TDocument::TakeMenuText() {
    const std::lock_guard guard(FHostTextsCS);
    return std::exchange(FMenuText, QString());
}

bool TDocument::ClipboardText(QString& aText) {
    const std::lock_guard guard(FHostTextsCS);
    aText = FClipboardCopy;
    return !aText.isEmpty();
}

void TDocument::SetClipboardText(const QString& aText) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || aText.isEmpty())
        return;
    // The engine thread never waits for the interface thread: the text is handed over.
    QMetaObject::invokeMethod(
        application, [aText] { QGuiApplication::clipboard()->setText(aText); }, Qt::QueuedConnection);
    const std::lock_guard guard(FHostTextsCS);
    FClipboardCopy = aText;
}

TIntPoint TDocument::ScrollOffset() const {
    const TScrollBarInfo* bars = ViewportScrollBars();
    if (bars == nullptr)
        return {};
    const float ratio = FViewport.PPIRatio();
    return {DeviceRound(bars->HorzPos() * ratio), DeviceRound(bars->VertPos() * ratio)};
}

int32_t TDocument::ViewportHeight() const {
    const TScrollBarInfo* bars = ViewportScrollBars();
    return bars != nullptr ? bars->ContentsRect().Bottom + 1 : FViewport.DeviceHeight();
}

int32_t TDocument::LineHeight() const {
    // A line of the default font, 16 CSS pixels.
    return DeviceRound(16 * FViewport.PPIRatio());
}

void TDocument::SetTextSelection(TIntPoint aDownPt, TIntPoint aUpPt, int32_t aRootID) {
    TElement* html = HTMLNode();
    FHasSelectedNodes = false;
    if (html == nullptr || FFontMeasurer == nullptr)
        return;
    const TIntPoint offset = ScrollOffset();
    const TIntPoint down {aDownPt.X - offset.X, aDownPt.Y - offset.Y};
    const TIntPoint up {aUpPt.X - offset.X, aUpPt.Y - offset.Y};
    // The upper point starts the range; on one row the release does.
    TSetSelectionParams params;
    params.StartPt = down.Y < up.Y ? down : up;
    params.EndPt = down.Y < up.Y ? up : down;
    params.RootID = aRootID;
    const float ratio = FViewport.PPIRatio();
    const TTextMeasuring measuring(*FFontMeasurer);
    bool any = false;
    WalkChain(static_cast<TNode*>(html), [&](TNode* aNode) {
        if (auto* text = dynamic_cast<TTextNode*>(aNode)) {
            const TTextSelection selection(ratio, [&](const QString& aPrefix) {
                return DeviceRound(measuring.Width(*text, aPrefix) * ratio);
            });
            any = selection.SetSelection(*text, params) || any;
        }
        return TWalkStep::Descend;
    });
    FHasSelectedNodes = any;
    RedrawAll();
}

QString TDocument::SelectedText() const {
    if (const TControlElement* control = FocusedControl(); control != nullptr && control->HasSelectedText())
        return control->SelectedText();
    QString text;
    if (FHasSelectedNodes && HTMLNode() != nullptr)
        HTMLNode()->GetSelection(text);
    return text;
}

void TDocument::CopySelectedText() {
    SetClipboardText(SelectedText());
}

void TDocument::SearchText() {
    TElement* html = HTMLNode();
    QString needle;
    {
        const std::lock_guard guard(FHostTextsCS);
        needle = FSearchText;
    }
    if (html == nullptr || needle.isEmpty())
        return;
    // The laid-out runs, as found: a run that ends a line or lost its trailing space is followed by one.
    struct TRun {
        TTextNode* Node;
        qsizetype Start;
    };
    std::vector<TRun> runs;
    QString all;
    WalkChain(static_cast<TNode*>(html), [&](TNode* aNode) {
        auto* text = dynamic_cast<TTextNode*>(aNode);
        if (text == nullptr || text->IsIgnored())
            return TWalkStep::Descend;
        runs.push_back({text, all.size()});
        all += text->FTextString;
        if (text->FTrimmedRight || text->NextInLineSibling() == nullptr)
            all += QLatin1Char(' ');
        return TWalkStep::Descend;
    });
    // From one character after the last selection's start, then once more from the top.
    qsizetype from = 0;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (run->Node->IsSelected()) {
            from = run->Start + run->Node->FSelStart;
            break;
        }
    qsizetype at = all.indexOf(needle, from, Qt::CaseInsensitive);
    if (at < 0 && from > 0)
        at = all.indexOf(needle, 0, Qt::CaseInsensitive);
    const TTextNode* first = nullptr;
    for (const TRun& run : runs) {
        TTextNode& node = *run.Node;
        node.InitializeSelection();
        const qsizetype end = run.Start + node.FTextString.size();
        if (at < 0 || at >= end || at + needle.size() <= run.Start)
            continue;
        node.FSelStart = static_cast<int32_t>(std::max(at, run.Start) - run.Start + 1);
        node.FSelEnd = static_cast<int32_t>(std::min(at + needle.size(), end) - run.Start);
        if (first == nullptr)
            first = &node;
    }
    FHasSelectedNodes = first != nullptr;
    if (first != nullptr)
        ScrollNodeIntoView(*first);
    RedrawAll();
    PostHost(DocMsg::HostSearchResult, first != nullptr ? 1 : 0);
}

void TDocument::ShowContextMenu(TControlElement* aControl, TNodeExt& aNode) {
    TContextMenuFacts facts;
    facts.SelectedText = SelectedText();
    facts.Control = aControl;
    facts.HasImage = !ShownImageAddress(&aNode).isEmpty();
    facts.HasBackgroundImage = !BackgroundImageAddress(&aNode, *this).isEmpty();
    facts.IsFrame = FrameDepth() > 0;
    facts.HasMainResource = FText != nullptr && FText->Element() != nullptr;
    {
        const std::lock_guard guard(FHostTextsCS);
        FMenuText = facts.SelectedText.trimmed();
    }
    PostHost(DocMsg::HostContextMenu, static_cast<plat::LPARAM>(ContextMenuFlags(facts)));
}

void TDocument::RunCommand(int32_t aCommand) {
    TNodeExt* node = FInput.SelectedNode();
    auto* control = dynamic_cast<TControlElement*>(node);
    if (control == nullptr && node != nullptr)
        control = dynamic_cast<TControlElement*>(node->ParentControlNode());
    auto* link = dynamic_cast<TA_Element*>(control);
    const auto saveAddress = [this](const QString& aAddress) {
        TURI uri;
        uri.SetURI(aAddress.trimmed());
        uri.MergeBaseURI(&FLinkBase);
        TLinkActionInfo action;
        action.LinkAction = LinkAction::Save;
        action.URI = uri.URI();
        action.DocID = FDocID;
        SetLinkAction(action);
    };
    switch (aCommand) {
    case DocCommand::SaveImage:
        if (const QString address = ShownImageAddress(node); !address.isEmpty())
            saveAddress(address);
        break;
    case DocCommand::SaveBackgroundImage:
        if (const QString address = BackgroundImageAddress(node, *this); !address.isEmpty())
            saveAddress(address);
        break;
    case DocCommand::SaveLink:
        if (link != nullptr && link->CanOpenLink())
            link->OpenLink(TLinkOpen::Save);
        break;
    case DocCommand::OpenLinkNewTab:
    case DocCommand::OpenLinkBackgroundTab:
        if (link != nullptr && link->CanOpenLink())
            link->OpenLink(aCommand == DocCommand::OpenLinkNewTab ? TLinkOpen::NewTab
                                                                  : TLinkOpen::NewBackgroundTab);
        break;
    case DocCommand::CopyLink:
        if (link != nullptr && link->CanOpenLink()) {
            TURI uri;
            uri.SetURI(link->href());
            uri.MergeBaseURI(&FLinkBase);
            SetClipboardText(uri.URI());
        }
        break;
    case DocCommand::SaveSource:
        if (!FURI.isEmpty())
            saveAddress(FURI);
        break;
    case DocCommand::Copy:
        CopySelectedText();
        break;
    case DocCommand::Search:
        SearchText();
        break;
    case DocCommand::InspectNode:
        // The window's inspector opens on the element under the press, the page's root without one.
        for (TNode* at = node != nullptr ? static_cast<TNode*>(node) : HTMLNode(); at != nullptr;
             at = at->parentNode())
            if (const auto* element = dynamic_cast<const TElement*>(at)) {
                PostHost(DocMsg::HostInspectNode, element->InternalID);
                break;
            }
        break;
    case DocCommand::OpenFrameNewTab:
        // Only a frame's page opens itself in a tab of its own.
        if (FrameDepth() > 0 && !FURI.isEmpty()) {
            TLinkActionInfo action;
            action.LinkAction = LinkAction::NewTab;
            action.URI = FURI;
            action.DocID = FDocID;
            SetLinkAction(action);
        }
        break;
    default:
        if (control == nullptr)
            break;
        // The edit commands of the control under the press.
        switch (aCommand) {
        case DocCommand::Cut:
            control->CutText();
            break;
        case DocCommand::Paste:
            control->PasteText();
            break;
        case DocCommand::Undo:
            control->UndoText();
            break;
        case DocCommand::Redo:
            control->RedoText();
            break;
        case DocCommand::SelectAll:
            control->SelectAllText();
            break;
        case DocCommand::Delete:
            control->DeleteText();
            break;
        default:
            break;
        }
        break;
    }
}

void TDocument::UnHotNodes(int32_t aID) {
    if (aID != InternalID)
        SetHot(false);
    if (TElement* html = HTMLNode())
        html->UnHotNodes(aID);
}

void TDocument::RedrawNode(const TNodeExt& aNode) {
    if (IsPrinting())
        return;
    if (&aNode == this) {
        if (const std::optional<int32_t> down = std::exchange(FShiftedBy, std::nullopt);
            down && ShiftViewport(*down))
            return;
        SetDocStatus_DRAWING();
        return;
    }
    const TIntRect r = TNodeBoxes::GetClippingRect(aNode);
    SetDocStatus_DRAWING(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)));
}

void TDocument::ShowPointer(int32_t aKind, const QString& aLinkInfo) {
    // A frame's link bar is the top page's; the bar is measured in a font, which only a GUI
    // application has.
    if (FrameDepth() > 0)
        TopDocument().ShowFrameLinkInfo(aLinkInfo);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        SetLinkInfo(aLinkInfo);
    if (aKind == FPointerKind)
        return;
    FPointerKind = aKind;
    PostHost(DocMsg::HostPointer, aKind);
}

void TDocument::SetLinkAction(const TLinkActionInfo& aAction) {
    {
        const std::lock_guard guard(FLinkActionCS);
        FLinkAction = aAction;
        // A frame's action names the frame; the top document's its own.
        if (FLinkAction.DocID == 0)
            FLinkAction.DocID = FDocID;
    }
    PostHost(DocMsg::HostLinkAction, 0);
}

TLinkActionInfo TDocument::TakeLinkAction() {
    const std::lock_guard guard(FLinkActionCS);
    return std::exchange(FLinkAction, TLinkActionInfo());
}

void TDocument::ScrollToAnchor(const QString& aAnchor) {
    auto* node = dynamic_cast<TNodeExt*>(SearchAnchorNode(aAnchor));
    THTMLScrollBar* bar = ViewportScrollBars() != nullptr ? ViewportScrollBars()->Vert() : nullptr;
    if (node == nullptr || bar == nullptr)
        return;
    // The anchor's top at the top of the viewport, as far as the range allows.
    const float top = static_cast<float>(node->LayoutValues().FinalCoords.top) / FViewport.PPIRatio();
    bar->SetPosition(bar->Position() + top);
    ScrollChildren(*this);
    RedrawAll();
}
