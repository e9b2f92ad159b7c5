#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <QRect>
#include <QString>
#include <QStringList>

#include "broker/hub/HubDocument.h"
#include "core/URI.h"
#include "engine/css/StyleSheetLoader.h"
#include "core/images/ImageResource.h"
#include "core/DocumentRecords.h"
#include "engine/css/DocumentFontNames.h"
#include "engine/document/DocumentAnimations.h"
#include "engine/document/DocumentHeadLinks.h"
#include "engine/document/DocumentHost.h"
#include "engine/document/DocumentInput.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/DocStatusMachine.h"
#include "engine/document/DevToolsAnswers.h"
#include "engine/document/PageSource.h"
#include "engine/document/PrintJob.h"
#include "engine/document/DocumentPainter.h"
#include "engine/document/DocumentTimers.h"
#include "engine/document/DocumentViewport.h"
#include "engine/document/EngineWorkingThread.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/SelectElements.h"
#include "engine/elements/SubDocumentHost.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/paint/BoxPainter.h"
#include "engine/elements/ControlList.h"
#include "engine/elements/LinkElement.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/parser/ParseResource.h"

class TArrivingText;
class TContentType;
class TDocumentHub;
class TFormDataSetList;
class TImageResourceElement;
class TResourceElement;
class TScratchBitmap;
class TDocumentStyle;
class TDrawnText;
class TLayoutPipeline;
class TQtFontMeasurer;
class TStackingContextNodeList;
class TStyleDocument;
class TTextFlow;
class TTextResourceElement;

// What a sub-document tells the document above it, and asks of it.
class TSubDocumentParent {
public:
    // The sub-document aID (or one below it) is waited for, completed, drawn or gone.
    virtual void AddSubDoc(int32_t aID) = 0;
    virtual void SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) = 0;
    virtual void SetDrawnSubDoc(int32_t aID) = 0;
    virtual void RemoveSubDoc(int32_t aID) = 0;

protected:
    ~TSubDocumentParent() = default;
};

// One document of the own engine: the root of its node tree and the owner of its pipeline. With a
// hub it loads its text through it and runs every step on its engine thread, in the order its
// status machine says, posting what the host must know to the host's window; it paints into the
// host's back buffer. Without a hub it is a parser only: no thread, no timers, no messages.
//
// Its FRAME, IFRAME and OBJECT elements show sub-documents (SubDocument.h), each with an engine
// thread of its own. A sub-document calls up into its parent with its own locks held; the parent
// never calls a sub-document's status machine with its own held. So the locks are always taken
// child before parent: status, resources, tick of the child, then those of the parent.
class TDocument : public TDocumentProcessor,
                  public THubDocument,
                  public TControlHost,
                  public TLinkActionSink,
                  public TScrollingDocument,
                  public TSubDocumentFactory,
                  public TSubDocumentParent,
                  private TInputDocument,
                  private TEngineThreadClient,
                  protected TDocStatusSink,
                  private TStyleSheetLoader,
                  private TImageLoader,
                  public TDropDownHost {
public:
    // Frames nest at most this deep below the top document, and a page holds at most this many
    // sub-documents at a time: a page that frames itself under ever new addresses stops there.
    static constexpr int32_t MaxFrameDepth = 8;
    static constexpr int32_t MaxSubDocuments = 64;

    // Either aURI names the text, or aDataString is the text (already decoded): aDataStrType 1 is
    // plain text, anything else HTML.
    TDocument(const TDocParameters& aParameters, const TDocHost& aHost, TDocumentHub* aHub,
              const QString& aURI, int32_t aPageID = 0, const QString& aDataString = {},
              int32_t aDataStrType = 0, const QString& aDataCharSet = {});
    ~TDocument() override;

    // The content type a data string is given: "text/plain;charset=US-ASCII" for plain text without
    // a character set, "text/html" for HTML without one.
    [[nodiscard]] static QString DataContentType(int32_t aDataStrType, const QString& aDataCharSet);

    // Stops the engine thread, the timers and the requests of a top document the window no longer
    // shows, so that it may be freed on any thread.
    void Retire() { StopEngine(); }
    // With a hub: starts the engine thread, which starts the timers; the pipeline begins once all
    // four reported ready.
    void CreateThreads();

    [[nodiscard]] int32_t DocStatus() const { return FMachine.Status(); }
    [[nodiscard]] uint32_t EngineThreadID() const { return FEWThreadID.load(); }
    [[nodiscard]] QString ThreadsInfo() const;
    [[nodiscard]] const QString& URIText() const { return FURI; }
    [[nodiscard]] const TDocumentViewport& Viewport() const { return FViewport; }
    // The number of paints done and skipped (the mutex was busy or missing).
    [[nodiscard]] int32_t PaintCount() const { return FPainter.PaintCount(); }
    [[nodiscard]] int32_t SkippedPaints() const { return FPainter.SkippedCount(); }
    // The address shown in the link-information bar; a change asks for a redraw of the old and the
    // new bar. Engine thread.
    void SetLinkInfo(const QString& aLinkInfo);
    [[nodiscard]] TLinkInfoBar LinkInfo() const;
    // The page's title once its text is parsed; empty before, or without one. Any thread.
    [[nodiscard]] QString Title() const;
    // The main text as the document parsed it; empty before.
    [[nodiscard]] QString HTMLSource() const;
    // The content type of the main text: the server's, or the one a given text is typed with.
    [[nodiscard]] QString ResourceContentType() const;
    // What the media player is handed when the settings give it the main resource: its type and,
    // for a play list the hub fetched, the list's text (empty for a stream the player fetches
    // itself). Any thread.
    struct TMediaHandOff {
        QString ContentType;
        QString Playlist;
    };
    [[nodiscard]] TMediaHandOff MediaHandOff() const;
    // The page's site icon once it is in (DocMsg::HostFavIcon); null before. Any thread.
    [[nodiscard]] QImage FavIcon() const { return FHeadLinks.Icon(); }
    // The key a bookmark finds that icon under in the icon store; 0 without one. Any thread.
    [[nodiscard]] uint64_t FavIconHash() const { return FHeadLinks.IconHash(); }
    // The feeds the page's head announces, titles and addresses. Any thread.
    void Feeds(QStringList& aTitles, QStringList& aURIs) const { FHeadLinks.Feeds(aTitles, aURIs); }
    // Commands of the host's menus (DocCommand) to the engine thread; false without a thread. View
    // source and server information hand their data over (TakeSource, TakeServerInfo) and tell the
    // host (DocMsg::HostSource, DocMsg::HostServerInfo).
    bool PostCommand(int32_t aCommand);
    [[nodiscard]] bool TakeSource(QString& aSource);
    [[nodiscard]] bool TakeServerInfo(TPageServerInfo& aInfo);
    // The main text's bytes as they came: into the file aFileName (the user chose it and agreed to
    // replace one that was there), or under a free, cleaned name made from the address into
    // aFolder. False without a main text from the hub or while the document is busy. Any thread.
    [[nodiscard]] bool SaveToFile(const QString& aFileName) const;
    [[nodiscard]] bool SaveSourceToDirectory(const QString& aFolder, QString* aSavedName = nullptr) const;
    // An element's background image, once it arrived, saved under a free, cleaned name made from
    // its address into aFolder, never over a file there; false without one. Any thread.
    [[nodiscard]] static bool HasBackgroundImage(const TElement& aElement);
    [[nodiscard]] static bool SaveBackgroundImage(const TElement& aElement, const QString& aFolder,
                                                  QString* aSavedName = nullptr);
    // The node the DOM inspector shows is highlighted on the page; NoID clears it. Any thread.
    void SetInspectedNode(int32_t aInternalID);
    [[nodiscard]] int32_t InspectedNode() const { return FInspectedNode.load(); }
    // Every paint from now on notes the text runs it draws into aDrawn (none: nullptr), which must
    // outlive the document's paints. Any thread.
    void RecordDrawnText(TDrawnText* aDrawn) { FDrawnText.store(aDrawn); }
    // Asks the engine thread for the DOM inspector's data aRequest (TDevToolsAnswers); false
    // without a thread.
    bool RequestInspectorData(int32_t aRequest);
    // The inspector's table of the last answer, taken: the document's lists are empty afterwards.
    bool TakeInspectorResults(QStringList& aNames, QStringList& aValues) {
        return FInspector.TakeResults(aNames, aValues);
    }
    [[nodiscard]] std::vector<std::shared_ptr<const TImageFrame>> TakeInspectorImageFrames() {
        return FInspector.TakeImageFrames();
    }
    // The page as RTF text (TRTFExport); empty without an HTML element. Engine thread, or any
    // thread once the document is idle.
    [[nodiscard]] QString AsRTFString() const;
    // Prints the page with aSettings: once the document is idle, its engine thread lays it out for
    // the page, finds the page breaks and paints the pages of the range one by one, each handed to
    // the host before the next (DocMsg::HostPrintPage), then tells the host how the run ended
    // (DocMsg::HostPrinterStatus); the page is then laid out for the window again. A request while
    // the document is busy waits for it to be idle.
    bool StartPrinting(const TPrintSettings& aSettings);

    // Host calls, from any thread.
    void StartDrawing(int32_t aDocID, bool aDoDraw);
    void Refreshed(int32_t aDocID);
    void SetDocStatus_RESIZING() { FMachine.SetDocStatus_RESIZING(); }
    void SetDocStatus_DRAWING(const QRect& aRect = {}) { FMachine.SetDocStatus_DRAWING(aRect); }
    // The host's busy animation step (see TDocStatusMachine::IncWaitStatus).
    [[nodiscard]] bool IncWaitStatus() { return FMachine.IncWaitStatus(); }
    [[nodiscard]] uint8_t WaitStatus() const { return FMachine.WaitStatus(); }
    [[nodiscard]] bool FinishedDownloading() const { return FMachine.FinishedDownloading(); }
    // The host stopped the load: status ERROR, and the host hears "idle".
    void SetDocStatus_ABORTED() { FMachine.SetDocStatus_ABORTED(); }
    // The main timer's interval while resources load: 50 to 2000 ms, and only once it exists.
    [[nodiscard]] bool SetTimerInterval(uint32_t aValue);
    [[nodiscard]] bool StopRequested() const override;

    // Drop-downs: a SELECT asks for its menu on the engine thread; the host takes the option tree
    // it was told of (nullptr once taken) and hands the packed choice back from any thread.
    [[nodiscard]] uint32_t DropDownDocID() const override { return static_cast<uint32_t>(FDocID); }
    void ShowDropDown(TSELECT_Element& aSelect, uint32_t aDocID) override;
    [[nodiscard]] std::unique_ptr<TComboBoxItem> TakeComboBoxTree();
    void SelectedOption(uint32_t aWParam, uint32_t aLParam);
    // The feeds the page's head links to: titles and full addresses, in order. Engine thread, or
    // any thread once the document is idle.
    void GetFeedInfo(QStringList& aTitles, QStringList& aURIs) const;
    // The head's refresh instruction: the delay in seconds and the full address to load (the
    // page's own for none). False without one, or when the page may not go there: only network
    // addresses, and local files only from a local page.
    [[nodiscard]] bool SearchForMetaRefresh(float& aDelay, QString& aURI) const;
    // Saves the image a node shows as its content (IMG, an image INPUT or OBJECT) into aDirectory
    // under a name made from its address that never overwrites a file; aSavedName receives the path.
    // False without an image. The host picks the folder (the downloads folder, or one the user
    // chose). Engine thread, or once idle.
    [[nodiscard]] bool SaveNodeImage(const TNodeExt& aNode, const QString& aDirectory,
                                     QString* aSavedName = nullptr) const;
    // The link action an activated link left for the host, which takes it once; LinkAction None
    // when there is none. Any thread.
    [[nodiscard]] TLinkActionInfo TakeLinkAction();
    // The control that has the keyboard focus; nullptr for none. Engine thread.
    [[nodiscard]] TControlElement* FocusedControl() const override { return FControls.FocusedControl(); }
    void SetFocusedControl(TControlElement* aControl) override { FControls.SetFocusedControl(aControl); }
    // The page's focusable controls in tab order, refilled by every style pass.
    [[nodiscard]] const TControlList& Controls() const { return FControls; }
    [[nodiscard]] const TDocumentInput& Input() const { return FInput; }
    // The host's search text, read by the next search key; any thread.
    void SetSearchText(const QString& aText);
    // The clipboard's text as the host read it before handing on a key or a paste; any thread.
    void SetClipboardCopy(const QString& aText);
    // The selection the last right click found (what "go to", "send e-mail" and "search the
    // Internet" act on), taken; any thread.
    [[nodiscard]] QString TakeMenuText();
    // A frame's page hands up the text of its menu, which the window then takes from this one.
    void SetMenuText(const QString& aText);
    // A message to the host window in the name of document aDocID (a frame's page below this one).
    void PostHostFor(int32_t aDocID, plat::UINT aMsg, plat::LPARAM aLParam);
    // The page's selected text: a focused control's (never a password's), else the page's.
    // Engine thread.
    [[nodiscard]] QString SelectedText() const;
    // TControlHost: the clipboard is the interface thread's; a copy is handed over without waiting.
    [[nodiscard]] bool HasSelectedNodes() const override { return FHasSelectedNodes; }
    void SetHasSelectedNodes(bool aValue) override { FHasSelectedNodes = aValue; }
    // TControlHost: the host window's chooser, on its own thread; this thread waits for it.
    [[nodiscard]] bool SelectFile(QString& aPath) override;
    // TControlHost: the press went to the browse button of the file input under the pointer.
    [[nodiscard]] bool MouseOnBrowseButton() const override;
    [[nodiscard]] QString DefaultButtonLabel(uint8_t aInputType) const override;
    [[nodiscard]] bool ClipboardText(QString& aText) override;
    void SetClipboardText(const QString& aText) override;

    // The viewport's size grip (shown with both bars) holds the host's client point; any thread.
    [[nodiscard]] bool OnSizeGrip(QPoint aPoint) const;
    // The viewport's scroll bars; nullptr before the first layout.
    [[nodiscard]] TScrollBarInfo* ViewportScrollBars() const { return ScrollBarsOf(*this); }
    // TScrollingDocument.
    [[nodiscard]] float PPIRatio() const override { return FViewport.PPIRatio(); }
    [[nodiscard]] TIntPoint DeviceScrollBarSize() const override { return FDeviceBarSize; }
    void ScrollChildren(TElement& aOwner) override;

    void RedrawNode(const TNodeExt& aNode) override;
    // TLinkActionSink: outside programs are the host's to ask for, so no scheme has one here.
    [[nodiscard]] QString ExternalApplicationFor(const QString& /*aScheme*/) const override { return {}; }
    [[nodiscard]] const TURI* LinkBaseURI() const override { return &FLinkBase; }
    [[nodiscard]] bool InsideBrowserTab() const override { return FInsideBrowserTab; }
    void SetLinkAction(const TLinkActionInfo& aAction) override;
    void ScrollToAnchor(const QString& aAnchor) override;

    // A parser-only document: parse, select rules and estimate minimum widths on the calling
    // thread; true when all three succeeded.
    [[nodiscard]] bool ParseAndSelectRules(const QString& aHTMLString);

    // THubDocument.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    [[nodiscard]] int32_t PageID() const override { return FPageID; }
    [[nodiscard]] plat::DWORD OwnerThreadID() const override { return FEWThreadID.load(); }
    [[nodiscard]] bool IsReloading() const override { return FIsReloading; }
    [[nodiscard]] QString BaseURIHost() const override { return FAddress.Host(); }
    [[nodiscard]] bool StopProcessing() const override { return FMachine.StopProcessing(); }
    [[nodiscard]] bool IsPrinting() const override { return FIsPrinting.load(); }
    [[nodiscard]] bool LoadExternalLinks() const override { return FLoadExternalLinks; }
    [[nodiscard]] bool HasFormDataToSubmit() const override { return FFormDataSetList != nullptr; }
    [[nodiscard]] bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                           std::unique_ptr<TContentType>& aEncType,
                                           int32_t& aCodePage) const override;
    // The form submission this document's text answers: its text is asked for with POST, the body
    // made from a copy of aData in aEncType, texts encoded in aCodePage. Before CreateThreads.
    void SetFormSubmission(const TFormDataSetList& aData, const QString& aEncType, int32_t aCodePage);

    // TControlHost: the form controls of the page measure with the document's fonts, are redrawn
    // by its status machine and encode their data in its code page. Engine thread.
    void RedrawControl(TControlElement& aControl) override;
    [[nodiscard]] bool FontMetrics(const TNodeExt& aNode, TControlFontMetrics& aMetrics) const override;
    [[nodiscard]] float TextWidth(const TNodeExt& aNode, const QString& aText) const override;
    [[nodiscard]] int32_t FormCodePage() const override;
    [[nodiscard]] std::optional<TURI> DocumentURI() const override;
    [[nodiscard]] std::optional<TURI> ParentDocumentURI() const override { return std::nullopt; }
    void AddText(uint32_t aResourceID) override;
    void AddImage(uint32_t aResourceID) override;
    void AddStyle(uint32_t aResourceID) override;
    void SetCanChangeCodePage(bool aValue) override;

    // TSubDocumentParent: every document above a sub-document keeps an entry for it.
    void AddSubDoc(int32_t aID) override;
    void SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) override;
    void SetDrawnSubDoc(int32_t aID) override;
    void RemoveSubDoc(int32_t aID) override;
    // aDocID is this document or a sub-document below it.
    [[nodiscard]] bool KnownDocID(int32_t aDocID) const;
    // Sub-documents waiting to complete.
    [[nodiscard]] int32_t PendingSubDocs() const {
        return FMachine.Pending(TPendingResources::TKind::SubDoc);
    }
    // aURI is this document's address or, for a sub-document, an ancestor's.
    [[nodiscard]] virtual bool RecursiveURI(const TURI& aURI) const;
    // How the viewport scrolls when its content overflows: 1 auto, 2 always, 3 never (a frame's
    // "scrolling"); a top document scrolls as needed.
    [[nodiscard]] virtual uint8_t ViewportScrolling() const { return 1; }
    // How many documents lie above this one: 0 for a top document.
    [[nodiscard]] virtual int32_t FrameDepth() const { return 0; }
    // Where the document's content starts in its host's client area: at its origin for a page of
    // its own.
    [[nodiscard]] TIntPoint FinalClientCoords() const override { return {}; }
    // The top document of the tab; this one for a top document.
    [[nodiscard]] virtual TDocument& TopDocument() { return *this; }
    // The sub-documents alive below the top document; counted there.
    [[nodiscard]] int32_t LiveSubDocuments() const { return FLiveSubDocuments.load(); }
    // A place for one more sub-document below this top document; false when the page is full.
    [[nodiscard]] bool ReserveSubDocument();
    void ReleaseSubDocument() { FLiveSubDocuments.fetch_sub(1); }
    // The frame named aTarget, in this document or below, loads aURI (on the engine threads).
    void OpenInFrame(const QString& aTarget, const QString& aURI);
    // The sub-document aDocID, below this one, loads its address again (on the engine threads).
    void ReloadSubDocument(int32_t aDocID);
    // The names of the frames in this document and below it, for the links that target them; a
    // name stays known while one frame of that name exists. Any thread.
    void AddTargetName(const QString& aName) override;
    virtual void RemoveTargetName(const QString& aName);
    [[nodiscard]] bool ExistsTargetName(const QString& aName) const;
    // The host's part of a link a frame's page opened in place: a named target that a frame of this
    // tab carries, or no target (or "_self", "_parent") from a link inside a frame, loads in that
    // frame (on the engine threads); true then. False when the host loads it as a page or a tab.
    [[nodiscard]] bool RouteLinkToFrame(const TLinkActionInfo& aAction);
    // The pointer shape a frame's page asks for.
    void ShowFramePointer(int32_t aKind);
    // The link-bar text a frame's page asks for: the top page shows it at the foot of the window.
    // Any thread.
    void ShowFrameLinkInfo(const QString& aLinkInfo);

    // TSubDocumentFactory.
    [[nodiscard]] std::unique_ptr<TSubDocumentView>
    CreateSubDocument(TSubDocumentHost& aHost, const QString& aURI, bool aIsReloading) override;
    [[nodiscard]] QString SubDocumentAddress(const QString& aAddress) const override;

protected:
    // Stops the engine thread and the timers, frees the sub-documents and has the hub forget this
    // document; once, first thing in the most derived destructor.
    void StopEngine();
    // The sub-document's hooks: a new host size (0x8020), the text asked for (false when the
    // request was refused), the parse done.
    virtual void SubDocChangedSize() {}
    virtual void TextRequested(bool /*aAccepted*/) {}
    virtual void DocumentParsed() {}
    // TDocStatusSink, for the sub-document to extend.
    void PostEngine(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    void PostHost(plat::UINT aMsg, plat::LPARAM aLParam) override;
    void UpdateViewPortSize() override;
    void DocumentFailed(int32_t) override {}
    // The first time the document is idle or aborted, its resources are in the cache: the hub is
    // asked to keep the cache within its size.
    void DocumentFinished() override;

    TDocumentHub* Hub() const { return FHub; }
    const TDocParameters& Parameters() const { return FParameters; }
    const TDocHost& HostSide() const { return FHostSide; }
    TDocStatusMachine& Machine() { return FMachine; }
    TDocumentViewport& MutableViewport() { return FViewport; }
    // What the DOM inspector is shown of this document and its frames; engine thread.
    [[nodiscard]] TDevToolsAnswers::TSource InspectorSource();

private:
    // The main text as the parser reads it: the hub's element, or the data string.
    class TTextSource;

    // TEngineThreadClient: the timers start with the engine thread and end with it.
    [[nodiscard]] bool EngineThreadStarted() override;
    void HandleEngineMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    void EngineThreadEnding() override;

    // TDocStatusSink.
    [[nodiscard]] bool HasMainTimer() const override { return FTimers.Exists(); }
    void StartPulse(uint32_t aDelayMs) override { FTimers.StartPulse(aDelayMs); }
    void StartTicking(uint32_t aIntervalMs) override { FTimers.StartTicking(aIntervalMs); }
    void StopTimer() override { FTimers.StopTimer(); }
    [[nodiscard]] uint32_t DecisionTick() override { return FTimers.DecisionTick(); }
    void AfterIdle(bool aFirstIdle) override;
    // Keeps what the player is handed and tells the host to open it (0x8027, 3).
    void HandToMediaPlayer(TMediaHandOff aHandOff);
    // The refresh instruction's delay ran out: the host loads its address, as for a link.
    void MetaRefreshDue();
    // The hosts of sub-documents in this document's tree, in document order.
    template <class TVisit> void ForEachSubDocumentHost(TVisit&& aVisit);
    void FreeSubDocuments();
    void FrameLinkArrived(int32_t aLinkID);
    // A link for a frame, named by its target or by the id of the sub-document it replaces.
    struct TFrameLink {
        QString Target;
        int32_t DocID = 0;
        QString URI;
    };
    void PostFrameLink(TFrameLink aLink);
    // Pointer, wheel and key messages over a frame's content box, or for the frame that took the
    // press or the focus, go to the frame's document, with points relative to its viewport; true
    // when the message went there only.
    [[nodiscard]] bool RouteInputToFrame(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] TSubDocumentHost* HostOfSubDocument(int32_t aDocID);
    void ReloadArrived(int32_t aDocID);

    // TStyleSheetLoader.
    [[nodiscard]] TStyleSheetAnswer LoadStyle(const TURI& aURI, const TURI& aReferer) override;
    // TImageLoader.
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool aIsBackground, bool aIsObject) override;
    // Asks for the background and list-style images the computed styles name and that were not
    // asked for yet.
    void RequestStyleImages();
    // An image completed: an animated one joins the animation timer's round.
    void ImageArrived(uint32_t aID, bool aError);
    void AnimationTick();
    // The device area where the images aIDs are shown; empty when nowhere.
    [[nodiscard]] QRect ImagesArea(const std::vector<uint32_t>& aIDs);
    // The first BASE element's address resolved against the document's own, else its own.
    [[nodiscard]] QString BaseAddress() const;

    // TInputDocument.
    [[nodiscard]] TNodeExt* SearchNode(TIntPoint aViewportPt) override;
    [[nodiscard]] TElement& DocumentElement() override { return *this; }
    void UnFocusAllControls() override;
    bool NextDocControl(bool aBackward) override;
    void UnHotNodes(int32_t aID) override;
    void RedrawAll() override { SetDocStatus_DRAWING(); }
    void StartHeldButtonTimer() override { FTimers.StartHeldButton(); }
    void StopHeldButtonTimer() override { FTimers.StopHeldButton(); }
    void ShowPointer(int32_t aKind, const QString& aLinkInfo) override;
    void FocusLeavesPage() override { PostHost(DocMsg::HostFocusLeaves, 0); }
    [[nodiscard]] bool Busy() const override { return !FinishedDownloading(); }
    [[nodiscard]] bool InsideSizeGrip(TIntPoint aViewportPt) const override;
    void SetTextSelection(TIntPoint aDownPt, TIntPoint aUpPt, int32_t aRootID) override;
    [[nodiscard]] TIntPoint ScrollOffset() const override;
    [[nodiscard]] int32_t ViewportHeight() const override;
    [[nodiscard]] int32_t LineHeight() const override;
    void ShowContextMenu(TControlElement* aControl, TNodeExt& aNode) override;
    void CopySelectedText() override;
    void SearchText() override;
    // A command of the host's menu (DocCommand) for the node and control of the last press.
    void RunCommand(int32_t aCommand);
    // After a layout run: the viewport's bars for the laid-out content; true when the room of the
    // content changed with them, which calls for another run.
    [[nodiscard]] bool DecideViewportBars();
    // The room of the content: the viewport less the bars it shows.
    void UpdateViewportRoom();
    // The controls in tab order, after a style pass.
    void FillControls();
    // Scrolls the viewport just so far that aNode shows.
    void ScrollNodeIntoView(const TNodeExt& aNode);

    // The steps, each answering success.
    void RunStep(bool aSucceeded, int32_t aErrorCode);
    [[nodiscard]] bool LoadDocumentText();
    [[nodiscard]] bool ParseStep(bool& aWait);
    [[nodiscard]] bool ReDecodeText();
    [[nodiscard]] bool AfterParse();
    // An http or https page enters the history with its title.
    void ReportVisit();
    [[nodiscard]] bool SelectRulesStep(bool aReRun);
    // The first part of a long page, parsed alone, is styled, laid out and drawn; then the whole
    // page is parsed in its place for the steps that follow, or, while its text still arrives, as
    // far as it has come, and aWait tells that the text is waited for again.
    [[nodiscard]] bool DrawFirstScreen(bool& aWait);
    // A chunk of the page's text arrived: a long page's first part is drawn from it, and after that
    // each chunk is parsed as it comes.
    void TextArriving(uint32_t aID);
    // Parses what has arrived of the text beyond the chunks before; a chunk that went wrong leaves
    // the whole text to be parsed once it is in.
    void ParseArrived();
    // The whole text after a first part drawn from the arriving text: the chunks completed, or the
    // text parsed from its start.
    [[nodiscard]] bool ParseWholeAfterPart(bool& aWait);
    // The first part's sheets are read by the whole page by now.
    void ForgetFirstPartSheets();
    // After a first part drawn from the arriving text: the whole text parsed when it is in, else
    // the text waited for again, with what came parsed so far.
    void AwaitRestOfText();
    // The whole text is in: it is parsed, without telling the host of a parse again.
    void TakeWholeText();
    [[nodiscard]] bool EstimateMinWidthsStep();
    // Images arrived: a new layout when they size their elements, else only the repaint after.
    [[nodiscard]] bool ImagesArrivedStep();
    [[nodiscard]] bool ProcessHTML();
    // Before a layout for a new viewport size: the boxes go back to their defaults.
    [[nodiscard]] bool ResetAllValues();
    // The layout for a new viewport size, none when only a height nothing depends on changed.
    [[nodiscard]] bool ResizeLayout();
    // The media queries asked about the viewport as it is now; true when a result changed.
    bool UpdateMediaViewport();
    // On a new viewport size: the rules chosen again when a media query's result changed.
    [[nodiscard]] bool SelectRulesForViewport();
    [[nodiscard]] bool CalculateBkgPos();
    // The viewport and resolution the used values are computed for.
    void UpdateUsedDocument();
    // The laid-out nodes in paint order into aBuffer, the runs drawn noted in aDrawn when given;
    // nothing before a layout.
    void PaintNodes(QImage& aBuffer, TDrawnText* aDrawn);
    void DrawingStep(int32_t aDocID, bool aDoDraw);
    // Paints the laid-out page into the host's back buffer; false when the buffer was busy.
    [[nodiscard]] bool DrawPage(const QRect& aClip, bool aUseClip);
    // After a viewport scroll that moved every box aDown whole device pixels, with nothing else
    // waiting to be drawn: moves the pixels drawn before and asks to paint only what the move
    // uncovered and the link bar's carried pixels. False, with nothing asked, otherwise.
    [[nodiscard]] bool ShiftViewport(int32_t aDown);
    void AnswerInspector(int32_t aRequest);
    // The document's own rows of the inspector, after those of its element.
    void GetDocumentPropertiesAsText(QStringList& aNames, QStringList& aValues) const;
    // Commands 15 and 16: the source text and the server information for the host.
    void HandOverSource();
    void HandOverServerInfo();
    // Rules selected again for aMedia, and minimum widths estimated for them.
    [[nodiscard]] bool SelectRulesForMedia(uint32_t aMedia);
    void PrintStep();
    // Hands the pages of the run's range to the host one by one, the document laid out on pages
    // aDeviceSize big; false when the host did not take a page, or the run was stopped.
    [[nodiscard]] bool PrintPages(const TPrintSettings& aSettings, QSize aDeviceSize);
    // Paints what the viewport, aViewport big, shows of the laid-out page into aImage, for
    // printing; the image's pixel ratio gives the printer's finer dots.
    void PaintForPrint(QImage& aImage, QSize aViewport, bool aPrintBackground);
    void TextArrived(int64_t aID, bool aError);
    void ResourceCompleted(uint32_t aID, uint8_t aStatus);
    void MakeStyle();

    TDocumentHub* FHub;
    bool FCacheSizeChecked = false;
    // The history has this document's visit.
    bool FVisitReported = false;
    // A sub-document was asked for: the stop looks for sub-documents to free.
    bool FMadeSubDocuments = false;
    // The parsed tree is the first part of a long page, to be drawn before the whole is parsed.
    bool FFirstScreenOnly = false;
    // The page's text while it streams in, once its first part is taken from it; the chunks
    // parsed from it are the tree, unless FChunksLost.
    std::unique_ptr<TArrivingText> FArriving;
    bool FChunksLost = false;
    // The steps of a first part drawn from the arriving text run (or ran): the text's completion
    // waits for them to end.
    bool FPartFromArrivingText = false;
    // Those steps ended: what arrives next is parsed chunk by chunk.
    bool FArrivingPartEnded = false;
    // The text ended (with this error flag) while those steps ran.
    std::optional<bool> FTextEndedDuringPart;
    // Those steps took the whole text before its completion was told: the completion moves nothing.
    bool FWholeTextTaken = false;
    TDocParameters FParameters;
    TDocHost FHostSide;
    TDocStatusMachine FMachine {*this};
    TDocumentTimers FTimers;
    TDocumentViewport FViewport;
    TDocumentPainter FPainter;
    std::unique_ptr<TEngineWorkingThread> FEngineWorkingThread;
    std::atomic<uint32_t> FEWThreadID = 0;
    int32_t FDocID = 0;
    int32_t FPageID = 0;
    QString FURI;
    TURI FAddress;
    QString FReferer;
    QString FDataString;
    int32_t FDataStrType = 0;
    QString FDataCharSet;
    bool FIsReloading = false;
    bool FLoadExternalLinks = true;
    uint32_t FTimerInterval = 500;
    uint32_t FMaxCSSImportLevel = 50;
    plat::HWND FHostWindow = 0;
    std::function<QSize()> FHostViewPortSize;
    TDocumentFontNames FFonts;
    TSystemColorSnapshot FSystemColors;
    std::atomic<bool> FIsStopping = false;

    // Engine thread only.
    std::unique_ptr<TTextSource> FText;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FDocStyle;
    // Made with the style, which it works on; goes before it.
    std::unique_ptr<TLayoutPipeline> FPipeline;
    // The fonts text is measured in and the in-line layout the pipeline uses.
    std::unique_ptr<TQtFontMeasurer> FFontMeasurer;
    float FMeasurerRatio = 0;
    std::unique_ptr<TTextFlow> FTextFlow;
    // The canvas painting and printing measure text on, in the default font; its font cache lasts
    // from one paint to the next. Engine thread.
    std::unique_ptr<TScratchBitmap> FTempBitmap;
    // Style sheets asked for, by resource number; the hub keeps the elements.
    std::map<uint32_t, TResourceElement*> FStyleElements;
    // The sheets a long page's first part read, by address (and the addresses of those under way),
    // which the whole page reads again without asking the hub anew.
    std::map<QString, TStyleSheetAnswer> FFirstPartSheets;
    std::map<uint32_t, QString> FFirstPartSheetAddresses;
    // Images asked for, by resource number; the hub keeps them while the document owns them.
    std::map<uint32_t, TImageResource*> FImages;
    // The same images by the address they were asked for, resolved: an address is one picture on
    // the page.
    std::map<QString, TImageResourceElement*> FImagesByAddress;
    TDocumentAnimations FAnimations;
    TDocumentHeadLinks FHeadLinks;
    // The images that arrived since the last step that took them in; engine thread.
    std::vector<uint32_t> FArrivedImages;
    TInspectorHost* FInspectorHost = nullptr;
    std::atomic<bool> FIsPrinting = false;
    bool FPendingPrinting = false;
    std::mutex FPrintCS;
    TPrintSettings FPrintSettings;
    TDevToolsAnswers FInspector;
    std::atomic<int32_t> FInspectedNode = TInspectorTreeItem::NoID;
    std::atomic<TDrawnText*> FDrawnText = nullptr;
    // What commands 15 and 16 hand over, until the host takes it.
    std::mutex FHandOverCS;
    std::optional<QString> FSource;
    std::optional<TPageServerInfo> FServerInfo;

    // What a paint keeps for the next one while the layout stands still.
    TPaintIndex FPaintIndex;
    // How far the last viewport scroll moved the page's pixels, until its redraw is asked for.
    std::optional<int32_t> FShiftedBy;
    // What a hit test keeps for the next one, likewise.
    TNodeRunIndex FHitIndex;
    // The form data a POST of the main text sends; set before the threads start, then only read.
    std::unique_ptr<TFormDataSetList> FFormDataSetList;
    std::unique_ptr<TContentType> FEncType;
    int32_t FPrevCodePage = 0xFFFF;

    // Read by the host while the engine thread parses.
    mutable std::mutex FTitleCS;
    QString FTitle;
    // Stored on the engine thread before the host is told, read by the host.
    mutable std::mutex FMediaHandOffCS;
    TMediaHandOff FMediaHandOff;
    // Read by the paint while the engine thread may change it.
    mutable std::mutex FLinkInfoCS;
    TLinkInfoBar FLinkInfo;
    // A frame's text, until this engine thread shows it.
    QString FFrameLinkInfo;
    // The option tree of the drop-down that asked last, until the host takes it.
    std::mutex FComboBoxItemCS;
    std::unique_ptr<TComboBoxItem> FRootComboBoxItem;
    // The engine thread's end of a choice: the SELECT picks the option and is painted again.
    void ChooseOption(uint32_t aWParam, uint32_t aLParam);

    // Counted at the top document only.
    std::atomic<int32_t> FLiveSubDocuments = 0;
    // Links aimed at frames, by number, until the engine thread routes them.
    std::mutex FFrameLinksCS;
    std::map<int32_t, TFrameLink> FFrameLinks;
    int32_t FNextFrameLink = 1;
    mutable std::mutex FTargetNamesCS;
    QStringList FTargetNames;
    // Engine thread: the frames that hold the press, the keyboard and the pointer (-1: none).
    int32_t FPressedFrame = -1;
    int32_t FFocusFrame = -1;
    int32_t FHoverFrame = -1;
    std::atomic<bool> FEngineStopped = false;

    // Input, engine thread only.
    bool FInsideBrowserTab = false;
    TDocumentInput FInput {static_cast<TInputDocument&>(*this)};
    TControlList FControls;
    int32_t FPointerKind = -1;
    TIntPoint FDeviceBarSize;
    // The viewport's size grip as the last layout left it, for the host's thread.
    mutable std::mutex FSizeGripCS;
    QRect FSizeGrip;
    TURI FLinkBase;
    // Where the head's refresh instruction goes once its delay ran out; engine thread.
    QString FRefreshTarget;
    bool FHasSelectedNodes = false;
    // Handed over by the host.
    std::mutex FHostTextsCS;
    QString FSearchText;
    QString FClipboardCopy;
    QString FMenuText;
    // Taken by the host on the interface thread.
    std::mutex FLinkActionCS;
    TLinkActionInfo FLinkAction;
};
