#pragma once

#include <cstdint>

#include <QString>

#include "ui/TabPage.h"

// A page of a settings dialog's tab set; its tab shows TabCaption as caption and hint.
class TGenericTabPage : public TTabPage {
    Q_OBJECT

public:
    explicit TGenericTabPage(QWidget* aParent = nullptr);

    [[nodiscard]] const QString& TabCaption() const { return FTabCaption; }
    void SetTabCaption(const QString& aValue);

    [[nodiscard]] QString GetTabCaption(int32_t aPageID) const override;

private:
    QString FTabCaption;
};
