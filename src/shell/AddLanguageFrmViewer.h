#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class QWidget;

// Asks for a new interface language and the translation it starts from. The answer stands in the
// fields once Execute returned true; otherwise they keep -1, 0 and empty.
class TAddLanguageFrmViewer {
public:
    // False at once without translation names to start from (aLanguagesList null); true when the
    // user confirmed a language that differs from its source.
    [[nodiscard]] bool Execute(const QStringList* aLanguagesList, QWidget* aParent = nullptr);

    // Called by the dialog on a valid confirmation.
    void Confirmed(int32_t aLangIdx, int32_t aLangCode, int32_t aLangSubCode, const QString& aLangName);

    // The row of the source translation in the caller's list.
    [[nodiscard]] int32_t LangIdx() const { return FLangIdx; }
    [[nodiscard]] int32_t LangCode() const { return FLangCode; }
    [[nodiscard]] int32_t LangSubCode() const { return FLangSubCode; }
    [[nodiscard]] const QString& LangName() const { return FLangName; }

private:
    int32_t FLangIdx {-1};
    int32_t FLangCode {0};
    int32_t FLangSubCode {0};
    QString FLangName;
    bool FFormResult {false};
};
