#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include "contacts/VCardViewer.h"

class TContactsImageLink;
class TVCard;
class TVCardScrollBox;

// The contact editor: a header card over six tabs of property groups. It edits its own copy of
// the contact; every change is written into the copy at once and reported through OnModified,
// whose handler stores the copy (SaveToVcard) and then clears Modified.
class TVCardEditor : public QWidget {
public:
    static constexpr int TabCount = 6;

    explicit TVCardEditor(QWidget* aParent = nullptr);
    ~TVCardEditor() override;

    // Takes a copy of aVCard (none for null); shows nothing yet.
    void LoadFromVcard(const TVCard* aVCard);
    // Fills the header and the tabs from the copy; false, and the editor cleared, without one.
    bool ShowInfo();
    // Frees the copy and empties every group.
    void ResetInfo();
    // Copies the editor's copy into aVCard; false without copy.
    bool SaveToVcard(TVCard& aVCard) const;
    [[nodiscard]] bool HasVCard() const { return FVCard != nullptr; }

    [[nodiscard]] bool Modified() const { return FModified; }
    // True writes every changed row into the copy and reports it; false clears the rows' flags.
    void SetModified(bool aValue);
    void UpdateTranslation();

    [[nodiscard]] TVCardViewer* Viewer() const { return FVCardViewer; }
    [[nodiscard]] QTabWidget* Pages() const { return FVCardPc; }
    [[nodiscard]] TVCardScrollBox* Page(int aIndex) const;

    // Where the picture rows fetch a picture from an address; none leaves them without download.
    void SetImageLink(TContactsImageLink* aLink) { FImageLink = aLink; }
    [[nodiscard]] TContactsImageLink* ImageLink() const { return FImageLink; }

    std::function<void()> OnModified;

private:
    void CommitChanges();
    void ShowPropertyKind(TVCardScrollBox& aBox, int32_t aCode);
    void ChildPanelAdded(int32_t aCode, int32_t& aID);
    void ChildPanelRemoved(int32_t aID);

    std::unique_ptr<TVCard> FVCard;
    QPointer<TVCardViewer> FVCardViewer;
    QPointer<QTabWidget> FVCardPc;
    std::array<TVCardScrollBox*, TabCount> FBoxes {};
    TContactsImageLink* FImageLink = nullptr;
    bool FModified = false;
    bool FCommitting = false;
};
