// Block flow end to end: boxes of small pages laid out with the fake font.
#include <gtest/gtest.h>

#include "BoxDump.h"

using namespace Qt::StringLiterals;

namespace {

TEST(BoxDumpTest, BorderBoxesInDocumentOrderRelativeToTheViewport) {
    const TBoxDump dump(u"<body style='margin:0'><div id=a style='height:10px;border:2px solid'></div>"
                        u"<div style='display:none'><p id=hidden></p></div>"
                        u"<div id=b style='margin:20px 5px;height:5.5px'></div></body>"_s,
                        640, 480);
    // The last margin collapses through BODY's bottom: it is below BODY, inside HTML.
    const QStringList expected {u"html 0 0 640 59.5"_s, u"body 0 0 640 39.5"_s, u"div#a 0 0 640 14"_s,
                                u"div#b 5 34 630 5.5"_s};
    EXPECT_EQ(dump.Lines(), expected);
    EXPECT_EQ(dump.Line(u"b"_s), u"div#b 5 34 630 5.5"_s);
    EXPECT_TRUE(dump.Line(u"hidden"_s).isEmpty());
}

} // namespace
