#pragma once

#include <cstdint>

#include <QString>

#include "shell/BrowserTabPage.h"

// The tab that stands while the hub starts (type 26): it shows the start-up's progress and text
// through its panel; its caption is the product's name in every language.
class TLoaderTabPage : public TBrowserTabPage {
    Q_OBJECT

public:
    explicit TLoaderTabPage(QWidget* aParent);

    void UpdateProgressBar(int32_t aValue);
    void ShowLoaderText(const QString& aText);
};
