/*
 * Stands in for real tab contents: the panel stores what it is told in public fields and answers
 * from others that the test sets. The second class puts factories for such panels into the global
 * registry, so code that asks the registry for a page kind gets a fake. Its destructor puts the
 * earlier factories back, so it has to outlive the code that creates pages through it.
 */
#pragma once

// A contents panel that records what its page hands it, for every kind of tab, and the registry
// entries that make it for the kinds a test names.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "shell/PageContents.h"
#include "shell/PageKindRegistry.h"
#include "shell/TabContentsPanel.h"

class TFakePanel : public TTabContentsPanel, public TPageContents {
public:
    enum class TAnswer { Yes, No, Throw };

    TFakePanel(int32_t aKind, QWidget* aParent) : TTabContentsPanel(aParent), Kind(aKind) {}

    void AfterCreation() override {
        // The base class finishes its own part first; the counter then shows how often a panel was
        // completed.
        TTabContentsPanel::AfterCreation();
        ++Creations;
    }
    [[nodiscard]] bool OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) override {
        Opened.append(aURI);
        Address = aURI;
        return true;
    }
    // Page number, referer and flags are dropped, and the address ends up in Opened and Address
    // just as with OpenURI.
    [[nodiscard]] bool OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                                  bool /*aBkgTab*/, bool /*aDelayed*/) override {
        return OpenURI(aURI, false);
    }
    [[nodiscard]] QString URI() const override { return Address; }
    [[nodiscard]] QString TabCaption(int32_t /*aPageID*/) const override { return Caption; }
    [[nodiscard]] QString Domain() const override { return DomainValue; }
    void SetDomain(const QString& aValue) override { DomainValue = aValue; }
    void QueryDomain() override { ++Queries; }
    [[nodiscard]] bool SetMailToURI(const QString& aURI) override {
        MailTo = aURI;
        return true;
    }
    void SetPrivateMode(bool aValue) override { PrivateMode = aValue; }
    void UpdatePanelJob(int32_t aJobID, int32_t aNewItems) override { Jobs.push_back({aJobID, aNewItems}); }
    void SetClosingTab(bool aValue) override { ClosingTab = aValue; }
    void Stop() override { ++Stops; }
    [[nodiscard]] bool CanClose() override {
        // Counted before Decide, which may throw, so a failed question is counted too.
        ++CanCloseAsked;
        return Decide(CanCloseAnswer);
    }
    [[nodiscard]] bool CloseQuery(bool /*aMustClose*/) override {
        ++CloseQueryAsked;
        return Decide(CloseQueryAnswer);
    }

    // The defaulted comparison lets a test compare the whole Jobs list with an expected one.
    struct TJob {
        int32_t JobID = 0;
        int32_t NewItems = 0;
        bool operator==(const TJob&) const = default;
    };

    int32_t Kind;
    int32_t Creations = 0;
    QStringList Opened;
    QString Address;
    QString Caption;
    QString DomainValue;
    int32_t Queries = 0;
    QString MailTo;
    bool PrivateMode = false;
    std::vector<TJob> Jobs;
    bool ClosingTab = false;
    int32_t Stops = 0;
    TAnswer CanCloseAnswer = TAnswer::Yes;
    TAnswer CloseQueryAnswer = TAnswer::Yes;
    int32_t CanCloseAsked = 0;
    int32_t CloseQueryAsked = 0;

private:
    // Turns the answer a test has set into a result, or into an exception to show how callers cope
    // with a failing panel.
    static bool Decide(TAnswer aAnswer) {
        if (aAnswer == TAnswer::Throw)
            throw std::runtime_error("panel failed");
        return aAnswer == TAnswer::Yes;
    }
};

// Registers the fake panel for the kinds given while it lives; the global registry is empty again
// afterwards.
class TFakeKinds {
public:
    explicit TFakeKinds(const std::vector<int32_t>& aKinds) : FKinds(aKinds) {
        for (int32_t kind : FKinds) {
            // The old factory must be read before the next statement replaces it. FPrevious grows
            // in step with FKinds, so equal indexes belong together.
            FPrevious.push_back(TPageKindRegistry::Global().Factory(kind));
            TPageKindRegistry::Global().Register(
                kind, [kind](QWidget* aParent) { return new TFakePanel(kind, aParent); });
        }
    }
    // The kinds registered before (the shell's chooser) come back.
    ~TFakeKinds() {
        // Each kind should be given once: for a repeated one the second saved factory would be the
        // fake's own, and this loop would put it back last.
        for (size_t i = 0; i < FKinds.size(); ++i)
            TPageKindRegistry::Global().Register(FKinds[i], FPrevious[i]);
    }
    // A copy would restore the registry a second time from its own destructor.
    TFakeKinds(const TFakeKinds&) = delete;
    TFakeKinds& operator=(const TFakeKinds&) = delete;

    // Every kind from 1 to 26.
    [[nodiscard]] static std::vector<int32_t> All() {
        std::vector<int32_t> kinds;
        for (int32_t kind = 1; kind <= 26; ++kind)
            kinds.push_back(kind);
        return kinds;
    }

private:
    std::vector<int32_t> FKinds;
    std::vector<TPageKindRegistry::TPanelFactory> FPrevious;
};
