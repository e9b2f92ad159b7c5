#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

class QLabel;
class TVCard;

// A contact as a card: its photo (or a placeholder), its full name in bold, its e-mail address
// and its telephone number. It keeps its own copy and never writes back.
class TVCardViewer : public QWidget {
public:
    explicit TVCardViewer(QWidget* aParent = nullptr);
    ~TVCardViewer() override;

    // Shows a copy of aVCard.
    void LoadFromVCard(const TVCard& aVCard);
    // Empties the card.
    void ResetInfo();

    [[nodiscard]] QString UserFullName() const;
    [[nodiscard]] QString UserEmail() const;
    [[nodiscard]] QString UserTelephone() const;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void ShowPicture(const QImage& aImage);
    void ArrangeControls();

    std::unique_ptr<TVCard> FVCard;
    QPointer<QLabel> FImage;
    QPointer<QLabel> FFullNameLbl;
    QPointer<QLabel> FEmailLbl;
    QPointer<QLabel> FTelephoneLbl;
};
