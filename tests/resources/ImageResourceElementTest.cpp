#include "resources/ImageResourceElement.h"

#include <memory>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"
#include "support/FakeResourceOwner.h"

namespace {

using TOwnerClass = TResourceOwner::TOwnerClass;

struct TReceived {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    bool operator==(const TReceived&) const = default;
};

void PrintTo(const TReceived& aReceived, std::ostream* aStream) {
    *aStream << std::hex << "{0x" << aReceived.Msg << ", 0x" << aReceived.WParam << ", 0x" << aReceived.LParam
             << "}";
}

// The test thread's queue (a document's engine thread) and a window on it (the panels'), both
// drained after processing.
class ImageElementOwners : public ::testing::Test {
protected:
    ImageElementOwners() {
        plat::MSG msg;
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        static_cast<void>(DrainThread());
    }

    std::vector<TReceived> DrainThread() {
        std::vector<TReceived> received;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE))
            received.push_back({msg.message, msg.wParam, msg.lParam});
        return received;
    }
    std::vector<TReceived> DrainWindow() {
        QCoreApplication::sendPostedEvents(FWindow.get());
        std::vector<TReceived> received;
        received.swap(FWindowMessages);
        return received;
    }

    std::vector<TReceived> FWindowMessages;
    std::unique_ptr<plat::TMessageReceiver> FWindow =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
            FWindowMessages.push_back({aMsg, aW, aL});
            return plat::LRESULT(0);
        });
    const plat::DWORD FThread = plat::GetCurrentThreadId();
};

// A panel that asked for a site icon waits for this notice; before, a processed image told no one.
TEST_F(ImageElementOwners, ProcessingTellsDocumentsAndPanelsTheOutcome) {
    constexpr uint32_t id = 0x00010009;
    constexpr plat::UINT ready = TImageResourceElement::ImageReadyMsg;
    constexpr plat::UINT failed = TImageResourceElement::ImageFailedMsg;
    constexpr plat::UINT document = TImageResourceElement::ImageCompletedMsg;
    struct TCase {
        const char* Name;
        QByteArray Body;
        bool FromObject = false;
        bool Stopping = false;
        uint8_t Status;
        std::vector<TReceived> AtThread;
        std::vector<TReceived> AtWindow;
    };
    const TCase cases[] = {
        {.Name = "Bytes",
         .Body = "GIF89a",
         .Status = TResourceElement::OK,
         .AtThread = {{document, id, 0}},
         .AtWindow = {{ready, id, 0}, {ready, id, 0}}},
        {.Name = "BytesForAnObject",
         .Body = "GIF89a",
         .FromObject = true,
         .Status = TResourceElement::OK,
         .AtThread = {{document, id, 1}},
         .AtWindow = {{ready, id, 0}, {ready, id, 0}}},
        {.Name = "NoBytes",
         .Status = TResourceElement::PROCESSING_ERROR,
         .AtThread = {{document, id, 0x100}},
         .AtWindow = {{failed, id, 0}, {failed, id, 0}}},
        {.Name = "Stopping", .Body = "GIF89a", .Stopping = true, .Status = TResourceElement::OK},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageResourceElement element(id, false);
        element.SetStatus(TResourceElement::PROCESSING);
        element.SetLoadedFromObject(c.FromObject);
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        TFakeResourceOwner page(TOwnerClass::Document, 4, 0, FThread, 0);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
        TFakeResourceOwner contact(TOwnerClass::WinControl, 4, 3, 0, FWindow->Handle());
        TFakeResourceOwner player(TOwnerClass::MediaPlayer, 4, 0, 0, FWindow->Handle());
        ASSERT_TRUE(element.AddDocument(&page));
        ASSERT_TRUE(element.AddHTMLPanel(&panel));
        ASSERT_TRUE(element.AddVCardChildPanel(&contact));
        ASSERT_TRUE(element.AddMultiMediaPlayer(&player));
        if (c.Stopping)
            element.StopThreadUsage(false);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.HasContents(), c.Status == TResourceElement::OK);
        EXPECT_EQ(DrainThread(), c.AtThread);
        // The player asks for its image itself and hears nothing.
        EXPECT_EQ(DrainWindow(), c.AtWindow);
    }
}

// The hub answers a request it cannot serve (no worker for the scheme, a failed fetch) through the
// same notice, without processing.
TEST_F(ImageElementOwners, AFailedFetchReachesThePanelAsAFailure) {
    TImageResourceElement element(7, false);
    TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 4, 0, 0, FWindow->Handle());
    ASSERT_TRUE(element.AddHTMLPanel(&panel));
    element.SetStatus(TResourceElement::DOWNLOAD_ERROR);
    element.OwnerSetCompleted();
    EXPECT_EQ(DrainWindow(), (std::vector<TReceived> {{TImageResourceElement::ImageFailedMsg, 7, 0}}));
}

} // namespace
