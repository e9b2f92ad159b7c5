#pragma once

#include <memory>

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class QByteArray;
class QLabel;
class THubAccess;
class TVCard;

// A contact as a card: its photo (or a placeholder), its full name in bold, its e-mail address
// and its telephone number, and, when asked, buttons that copy the card's text and add the
// contact to the address book. It keeps its own copy and never writes back.
class TVCardViewer : public QWidget {
public:
    explicit TVCardViewer(QWidget* aParent = nullptr);
    ~TVCardViewer() override;

    // A viewer with buttons showing a card's text, as a page of its own; null when aBytes hold
    // no card.
    [[nodiscard]] static QWidget* NewCardPage(QWidget* aParent, THubAccess* aHub, const QByteArray& aBytes);

    // Shows a copy of aVCard.
    void LoadFromVCard(const TVCard& aVCard);
    // Reads vCard text and shows it; false, and the card emptied, when it holds no card.
    bool LoadFromBytes(const QByteArray& aBytes);
    // Copies the card shown into aVCard; false when none was loaded.
    bool CopyToVCard(TVCard& aVCard) const;
    // Empties the card; the copy stays.
    void ResetInfo();

    // The hub the add-contact button opens the address book with.
    void SetHub(THubAccess* aHub);
    // Shows the copy and add-contact buttons; the add-contact button only with a hub.
    void SetVisibleButtons(bool aVisible);
    [[nodiscard]] bool VisibleButtons() const { return FVisibleButtons; }
    [[nodiscard]] QToolButton* CopyButton() const;
    [[nodiscard]] QToolButton* AddContactButton() const;

    // Puts the card's text on the clipboard, a CR LF after every content line.
    void CopyBtnClick();
    // Opens the address book offering a copy of the card as a new contact.
    void AddContactBtnClick();

    [[nodiscard]] QString UserFullName() const;
    [[nodiscard]] QString UserEmail() const;
    [[nodiscard]] QString UserTelephone() const;

    void UpdateTranslation();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void ShowVCard();
    void ShowPicture(const QImage& aImage);
    void ArrangeControls();
    void UpdateButtons();
    // Tells the log what the card shows, and where its add-contact button is when shown.
    void LogShown() const;

    std::unique_ptr<TVCard> FVCard;
    THubAccess* FHub = nullptr;
    bool FVisibleButtons = false;
    QPointer<QLabel> FImage;
    QPointer<QLabel> FFullNameLbl;
    QPointer<QLabel> FEmailLbl;
    QPointer<QLabel> FTelephoneLbl;
    QPointer<QToolButton> FCopyBtn;
    QPointer<QToolButton> FAddContactBtn;
};
