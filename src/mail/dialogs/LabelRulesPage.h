#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "core/MessageConfigRecords.h"

class QPushButton;
class QTableWidget;

// The sixteen label rules of a settings dialog in a table (field, text looked for, description,
// picture), the chosen one edited in the label editor or cleared. Works on its own copy.
class TLabelRulesPage : public QWidget {
    Q_OBJECT

public:
    // Edits aLabel in place; false when the user cancelled.
    using TEditor = std::function<bool(TArticlesFlagsCfg& aLabel)>;

    // aFieldNames name the rule's Field values from 0 (none) on.
    explicit TLabelRulesPage(QStringList aFieldNames, QWidget* aParent = nullptr);

    void SetLabels(const TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] const TArticlesFlagsCfgArray& Labels() const { return FLabels; }
    void UpdateTranslation();
    // Instead of the label editor; a seam for the tests.
    void SetEditor(TEditor aEditor) { FEditor = std::move(aEditor); }

    void EditLabel();
    void DeleteLabel();
    [[nodiscard]] QTableWidget* Grid() const { return FGrid; }

private:
    void ShowLabels();

    QStringList FFieldNames;
    TArticlesFlagsCfgArray FLabels {};
    TEditor FEditor;
    QTableWidget* FGrid = nullptr;
    QPushButton* FEditBtn = nullptr;
    QPushButton* FDeleteBtn = nullptr;
};
