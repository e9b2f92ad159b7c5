// Media queries checked against Chromium: small pages whose sheets ask about the viewport (its
// width and height, their minimum and maximum, its orientation and resolution), with "and",
// "not", "only" and comma lists, in "@media" blocks, imports and the media attribute, laid out by
// the own engine and by Chromium in views of two widths. The boxes of HTML, BODY and every element
// with an id must agree within a pixel.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"

using namespace Qt::StringLiterals;

namespace {

struct TMediaPage {
    const char* Name;
    const char16_t* Head; // the content of HEAD
    const char16_t* Body;
};

// Each block is 10 px high by default; a query that holds changes its width or height.
const TMediaPage Pages[] = {
    {"max-width", u"<style>@media (max-width: 600px) { #a { width: 50px } }</style>",
     u"<div id=a style='height:10px'></div>"},
    {"min-width", u"<style>@media (min-width: 600px) { #a { width: 50px } }</style>",
     u"<div id=a style='height:10px'></div>"},
    {"width-boundary-is-inside",
     u"<style>@media (max-width: 800px) { #a { width: 50px } } @media (min-width: 500px) { #b { width: 60px "
     u"} }"
     u"</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"screen-and-width",
     u"<style>@media screen and (max-width: 700px) { #a { width: 50px } } "
     u"@media print and (max-width: 700px) { #b { width: 50px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"only-screen",
     u"<style>@media only screen { #a { width: 50px } } @media only print { #b { width: 50px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"not",
     u"<style>@media not screen and (min-width: 600px) { #a { width: 50px } } "
     u"@media not print { #b { width: 60px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"comma-list",
     u"<style>@media print, (max-width: 600px) { #a { width: 50px } } "
     u"@media (min-width: 2000px), screen and (min-width: 100px) { #b { width: 60px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"two-features",
     u"<style>@media (min-width: 400px) and (max-width: 700px) { #a { width: 50px } }</style>",
     u"<div id=a style='height:10px'></div>"},
    {"height-and-orientation",
     u"<style>@media (min-height: 500px) { #a { width: 50px } } @media (orientation: portrait) "
     u"{ #b { width: 60px } } @media (orientation: landscape) { #c { width: 70px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div><div id=c "
     u"style='height:10px'></div>"},
    {"em-and-other-units",
     u"<style>@media (max-width: 40em) { #a { width: 50px } } @media (min-width: 5in) { #b { width: 60px } }"
     u"</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"resolution",
     u"<style>@media (min-resolution: 2dppx) { #a { width: 50px } } "
     u"@media (max-resolution: 96dpi) { #b { width: 60px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"unknown-feature-holds-nowhere",
     u"<style>@media (max-wibble: 600px) { #a { width: 50px } } @media not (max-wibble: 600px) "
     u"{ #b { width: 60px } } @media (max-wibble: 1px), (min-width: 1px) { #c { width: 70px } }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div><div id=c "
     u"style='height:10px'></div>"},
    {"nested-blocks", u"<style>@media screen { @media (max-width: 600px) { #a { width: 50px } } }</style>",
     u"<div id=a style='height:10px'></div>"},
    {"media-attribute",
     u"<style media='(max-width: 600px)'>#a { width: 50px }</style>"
     u"<style media='screen and (min-width: 600px)'>#b { width: 60px }</style>",
     u"<div id=a style='height:10px'></div><div id=b style='height:10px'></div>"},
    {"later-rule-outside-wins",
     u"<style>@media (max-width: 600px) { #a { width: 50px; height: 20px } } #a { width: 70px }</style>",
     u"<div id=a style='margin:3px'></div>"},
    {"layout-change",
     u"<style>#s { float: left; width: 200px; height: 30px } #m { margin-left: 210px; height: 20px } "
     u"@media (max-width: 600px) { #s { float: none; width: auto } #m { margin-left: 0 } }</style>",
     u"<div id=s></div><div id=m></div>"},
};

QString PageText(const TMediaPage& aPage) {
    return u"<!DOCTYPE html><html><head><title>t</title>"_s + QString::fromUtf16(aPage.Head) +
           u"</head><body>"_s + QString::fromUtf16(aPage.Body) + u"</body></html>"_s;
}

// The lines of HTML, BODY and the elements with an id.
QStringList Compared(const QStringList& aLines) {
    QStringList lines;
    for (const QString& line : aLines)
        if (line.startsWith(u"html "_s) || line.startsWith(u"body "_s) || line.contains(u'#'))
            lines << line;
    return lines;
}

TEST(MediaQueryOracleTest, QueriesHoldWhereChromiumApplies) {
    QStringList texts;
    for (const TMediaPage& page : Pages)
        texts << PageText(page);
    // A wide view and a narrow one: each query holds in one of them and not in the other.
    for (const int width : {800, 500}) {
        SCOPED_TRACE(width);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QList<QStringList> chromium;
        QString error;
        ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error, width)) << error.toStdString();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(Pages[i].Name);
            const TBoxDump dump(texts[i], static_cast<float>(width));
            const QStringList own = Compared(dump.Lines());
            const QStringList other = Compared(chromium[i]);
            EXPECT_TRUE(TChromiumBoxes::Agree(own, other))
                << "own:      " << own.join(u"; "_s).toStdString()
                << "\nchromium: " << other.join(u"; "_s).toStdString();
        }
    }
}

} // namespace
