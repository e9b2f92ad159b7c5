// Flex layout beyond what the Chromium oracle pages show: containers nested deep enough that laying
// every item out again at its final width, inside each item laid out again, would take 2^depth
// item layouts.

#include <gtest/gtest.h>

#include "BoxDump.h"

using namespace Qt::StringLiterals;

namespace {

// Level k holds a 10 px box and level k + 1, which grows into the rest of the row.
QString NestedRows(int aDepth) {
    QString html = u"<div id=l0 style='display:flex;width:600px'>"_s;
    for (int level = 1; level <= aDepth; ++level)
        html += u"<div style='width:10px;height:10px'></div><div id=l%1 style='display:flex;flex:1'>"_s.arg(
            level);
    html += u"<div id=leaf style='height:10px;flex:1'></div>"_s;
    for (int level = 0; level <= aDepth; ++level)
        html += u"</div>"_s;
    return u"<!DOCTYPE html><html><body style='margin:0'>"_s + html + u"</body></html>"_s;
}

TEST(FlexLayoutTest, DeeplyNestedGrowingRowsAreLaidOut) {
    // The deeper page stands for pages whose nesting would hold the engine thread without a bound.
    for (const int depth : {4, 16}) {
        SCOPED_TRACE(depth);
        const TBoxDump dump(NestedRows(depth));
        // The levels near the top take their final widths exactly.
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(dump.Line(u"l%1"_s.arg(level)),
                      u"div#l%1 %2 0 %3 10"_s.arg(level).arg(level * 10).arg(600 - level * 10));
        EXPECT_FALSE(dump.Line(u"leaf"_s).isEmpty());
    }
}

} // namespace
