#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The border box of one element with an id, in CSS pixels relative to the viewport.
struct TOracleBox {
    QString Id;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};
using TOracleBoxes = QList<TOracleBox>;

// Chromium's layout of test pages, for comparing the own engine's boxes with it: runs the oracle
// probe (a Qt WebEngine view of 800 x 600 in a process of its own) on the page files.
class TLayoutOracle {
public:
    static constexpr int ViewWidth = 800;
    static constexpr int ViewHeight = 600;

    // The boxes of every page, keyed by the page's path as given; false with aError when the probe
    // cannot run or a page does not load.
    [[nodiscard]] static bool Run(const QStringList& aPages, QHash<QString, TOracleBoxes>& aResult,
                                  QString& aError);
    // One line for each box of aExpected that aActual lacks or places with an edge more than
    // aTolerance pixels away; empty when they agree.
    [[nodiscard]] static QStringList Differences(const TOracleBoxes& aExpected, const TOracleBoxes& aActual,
                                                 double aTolerance = 1.0);
};
