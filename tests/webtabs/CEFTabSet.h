#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "broker/hub/DownloadManager.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/PageKinds.h"
#include "shell/WebTabPage.h"
#include "webtabs/HTTPCEFPanel.h"
#include "webtabs/WebTabKinds.h"

// A Chromium tab in a tab page of the main window's tab set; the body's requests to the main window
// core are recorded unless the test hands them elsewhere (Body()->OnRequestURL).
class TCEFTabSet {
public:
    explicit TCEFTabSet(TDownloadManager* aHub) {
        RegisterWebTabKinds();
        FWindow.resize(800, 500);
        auto* layout = new QVBoxLayout(&FWindow);
        FHeader = new TBrowserTabHeader(&FWindow);
        FBody = new TBrowserTabBody(&FWindow);
        layout->addWidget(FHeader);
        layout->addWidget(FBody, 1);
        FHeader->SetTabBody(FBody);
        FBody->SetTabHeader(FHeader);
        FHeader->SetDownloadManager(aHub);
        FBody->SetDownloadManager(aHub);
        FBody->OnRequestURL = [this](const QString& aURL, int32_t aPageID) {
            Requests.emplace_back(aURL, aPageID);
            return true;
        };
        FWindow.show();
        FHeader->AfterConstruction();
        FHeader->AfterCreation();
        FBody->AfterConstruction();
        FBody->AfterCreation();
        const int32_t id = FBody->AddPageType(PageType::HTTPCEF, -1, true, QString(), 0, false);
        // The selected tab's page, as the header shows it.
        (void)FBody->ShowPageID(id);
        Page = qobject_cast<TWebTabPage*>(FBody->PageOfID(id));
        Panel = Page != nullptr ? qobject_cast<THTTPCEFPanel*>(Page->Panel()) : nullptr;
        // Laid out as in a shown main window, so that the status bar has its panels.
        if (Panel != nullptr)
            Panel->resize(FWindow.size());
    }
    ~TCEFTabSet() {
        // Pages go before the hub they observe.
        delete FHeader;
        delete FBody;
    }
    TCEFTabSet(const TCEFTabSet&) = delete;
    TCEFTabSet& operator=(const TCEFTabSet&) = delete;

    [[nodiscard]] TBrowserTabBody* Body() const { return FBody; }

    std::vector<std::pair<QString, int32_t>> Requests;
    TWebTabPage* Page = nullptr;
    THTTPCEFPanel* Panel = nullptr;

private:
    QWidget FWindow;
    TBrowserTabHeader* FHeader = nullptr;
    TBrowserTabBody* FBody = nullptr;
};
