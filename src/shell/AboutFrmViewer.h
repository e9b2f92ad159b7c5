#pragma once

#include <cstdint>

#include <QPointer>

class QWidget;
class TAboutFrm;

// Shows the About box modally; afterwards ShowWebPage is the number of the link the user clicked,
// 0 when none.
class TAboutFrmViewer {
public:
    explicit TAboutFrmViewer(QWidget* aOwner = nullptr) : FOwner(aOwner) {}
    TAboutFrmViewer(const TAboutFrmViewer&) = delete;
    TAboutFrmViewer& operator=(const TAboutFrmViewer&) = delete;

    // False when the box could not be shown.
    [[nodiscard]] bool Execute();
    [[nodiscard]] int32_t ShowWebPage() const { return FShowWebPage; }
    void SetShowWebPage(int32_t aValue) { FShowWebPage = aValue; }
    // While the box shows.
    [[nodiscard]] TAboutFrm* Dialog() const { return FDialog; }

private:
    QWidget* FOwner = nullptr;
    QPointer<TAboutFrm> FDialog;
    int32_t FShowWebPage = 0;
};
