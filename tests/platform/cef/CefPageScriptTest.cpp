#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "platform/cef/CefDomDocument.h"
#include "platform/cef/CefPageScript.h"

using namespace Qt::StringLiterals;
using plat::TCefDomDocument;
using plat::TCefDomNode;
using plat::TCefPageScript;

namespace {

// Answers its arguments as the JSON text of one array.
const QString EchoFunction =
    u"function () { return JSON.stringify(Array.prototype.slice.call(arguments)); }"_s;

TEST(CefPageScript, ArgumentsReachTheFunctionExactlyAndNeverRunAsCode) {
    struct TCase {
        const char* Name;
        QJsonArray Arguments;
    };
    const TCase cases[] = {
        {"none", QJsonArray()},
        {"quotes and a closing call", QJsonArray {u"\"); hit = true; (\""_s, u"'); hit = true; ('"_s}},
        {"backslashes and a script end tag", QJsonArray {u"\\\"</script><script>hit = true</script>"_s}},
        {"line and paragraph separators", QJsonArray {u"a\u2028b\u2029c\nd\re"_s}},
        {"template and format markers", QJsonArray {u"${hit = true}%1%2"_s}},
        {"non-Latin text", QJsonArray {u"\u00e9\u4e2d\U0001F600"_s}},
        {"numbers, flags and null", QJsonArray {0, -1.5, true, false, QJsonValue()}},
        {"nested values",
         QJsonArray {QJsonObject {{u"key"_s, QJsonArray {1, u"}]);hit=true;//"_s}}}, QJsonArray {}}},
    };
    for (const TCase& c : cases) {
        QJSEngine engine;
        engine.globalObject().setProperty(u"hit"_s, false);
        const QString script = TCefPageScript::Call(EchoFunction, c.Arguments);
        EXPECT_FALSE(script.contains(QChar(0x2028)) || script.contains(QChar(0x2029))) << c.Name;
        const QJSValue result = engine.evaluate(script);
        ASSERT_FALSE(result.isError()) << c.Name << ": " << result.toString().toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(result.toString().toUtf8()).array(), c.Arguments) << c.Name;
        EXPECT_FALSE(engine.globalObject().property(u"hit"_s).toBool()) << c.Name << ": an argument ran";
    }
}

// A document as a page might have it: a focused password field whose value is in its attribute,
// a selection, and a head with a script, an icon link and a meta element.
constexpr const char* FakeDocument = R"(
function element(aTag, aAttributes, aExtra) {
  var e = {tagName: aTag.toUpperCase(), attributes: aAttributes.map(function (a) { return {name: a[0], value: a[1]}; }),
           getBoundingClientRect: function () { return {left: 10.4, top: 20.6, width: 100, height: 18}; },
           innerText: 'text of ' + aTag, isContentEditable: false};
  for (var k in aExtra) e[k] = aExtra[k];
  return e;
}
var body = element('body', [], {});
var document = {
  title: 'Page', baseURI: 'https://example.test/dir/page.html', body: body, documentElement: {},
  activeElement: null,
  head: {children: [element('script', [['src', 'a.js']], {}),
                    element('link', [['rel', 'icon'], ['href', '/favicon.png'], ['sizes', '16x16']], {}),
                    element('meta', [['name', 'twitter:image'], ['content', 'https://img.test/a.png']], {})]},
  createElement: function () {
    return {parts: [], appendChild: function (p) { this.parts.push(p); },
            get innerHTML() { return this.parts.join(''); }};
  }
};
var selected = '';
var window = {getSelection: function () {
  return {rangeCount: selected ? 1 : 0, isCollapsed: !selected, toString: function () { return selected; },
          getRangeAt: function () { return {cloneContents: function () { return '<b>' + selected + '</b>'; }}; }};
}};
)";

TEST(CefDomDocument, AVisitReadsTheDocumentButNoPassword) {
    QJSEngine engine;
    ASSERT_FALSE(engine.evaluate(QString::fromLatin1(FakeDocument)).isError());
    struct TCase {
        const char* Name;
        QString Setup;
        bool Focused;
        QStringList FocusedAttributes;
        QString FocusedText;
        bool HasSelection;
        QString Markup;
    };
    const TCase cases[] = {
        {"nothing focused, nothing selected",
         u"document.activeElement = body; selected = '';"_s,
         false,
         {},
         {},
         false,
         {}},
        {"a password field with a value attribute",
         u"document.activeElement = element('input', [['name', 'pw'], ['type', 'password'], ['value', "
         u"'s3cret']],"
         " {type: 'password', disabled: false, readOnly: false}); selected = 'word';"_s,
         true,
         {u"name=pw"_s, u"type=password"_s},
         {},
         true,
         u"<b>word</b>"_s},
        {"a text field with an empty attribute",
         u"document.activeElement = element('input', [['name', 'q'], ['required', ''], ['value', 'x']],"
         " {type: 'text', disabled: false, readOnly: false}); selected = '';"_s,
         true,
         {u"name=q"_s, u"required"_s, u"value=x"_s},
         u"text of input"_s,
         false,
         {}},
    };
    for (const TCase& c : cases) {
        ASSERT_FALSE(engine.evaluate(c.Setup).isError()) << c.Name;
        const QJSValue value = engine.evaluate(TCefPageScript::Call(TCefDomDocument::VisitFunction()));
        ASSERT_FALSE(value.isError()) << c.Name << ": " << value.toString().toStdString();
        const std::optional<TCefDomDocument> document = TCefDomDocument::FromScriptValue(value.toVariant());
        ASSERT_TRUE(document.has_value()) << c.Name;
        EXPECT_EQ(document->Title, u"Page"_s) << c.Name;
        EXPECT_EQ(document->HasSelection, c.HasSelection) << c.Name;
        EXPECT_EQ(document->SelectionAsMarkup, c.Markup) << c.Name;
        ASSERT_EQ(document->FocusedNode.has_value(), c.Focused) << c.Name;
        if (c.Focused) {
            QStringList lines;
            EXPECT_EQ(document->FocusedNode->GetElementAttributes(lines), c.FocusedAttributes.size())
                << c.Name;
            EXPECT_EQ(lines, c.FocusedAttributes) << c.Name;
            EXPECT_EQ(document->FocusedNode->InnerText, c.FocusedText) << c.Name;
            EXPECT_EQ(document->FocusedNode->Bounds, QRect(10, 21, 100, 18)) << c.Name;
            EXPECT_TRUE(document->FocusedNode->IsEditable) << c.Name;
        }
        ASSERT_EQ(document->HeadElements.size(), 2) << c.Name << ": links and metas only";
        EXPECT_EQ(document->HeadElements[0].GetElementAttribute(u"HREF"_s), u"/favicon.png"_s);
        EXPECT_EQ(document->HeadElements[1].TagName, u"meta"_s);
        EXPECT_EQ(document->GetCompleteUrl(document->HeadElements[0].GetElementAttribute(u"href"_s)),
                  QUrl(u"https://example.test/favicon.png"_s));
    }
}

TEST(CefDomDocument, AttributeLinesAddressesAndUnreadableAnswers) {
    const TCefDomNode node {
        .TagName = u"a"_s,
        .Attributes = {{u"href"_s, u"x.html"_s}, {u"download"_s, u""_s}, {u""_s, u"bare"_s}, {u""_s, u""_s}}};
    QStringList lines {u"kept"_s};
    EXPECT_EQ(node.GetElementAttributes(lines), 3);
    EXPECT_EQ(lines, (QStringList {u"kept"_s, u"href=x.html"_s, u"download"_s, u"bare"_s}));
    EXPECT_TRUE(node.HasElementAttribute(u"DOWNLOAD"_s));
    EXPECT_FALSE(node.HasElementAttribute(u"title"_s));

    TCefDomDocument document {.BaseUrl = QUrl(u"https://example.test/a/b.html"_s)};
    struct TUrlCase {
        QString Partial;
        QUrl Expected;
    };
    const TUrlCase urls[] = {
        {u"c.html"_s, QUrl(u"https://example.test/a/c.html"_s)},
        {u"/feed.xml"_s, QUrl(u"https://example.test/feed.xml"_s)},
        {u"//cdn.test/x.png"_s, QUrl(u"https://cdn.test/x.png"_s)},
        {u"http://other.test/"_s, QUrl(u"http://other.test/"_s)},
        {u"  "_s, QUrl()},
    };
    for (const TUrlCase& u : urls)
        EXPECT_EQ(document.GetCompleteUrl(u.Partial), u.Expected) << u.Partial.toStdString();

    for (const QVariant& answer :
         {QVariant(), QVariant(u"text"_s), QVariant(QVariantMap {{u"title"_s, u"t"_s}})})
        EXPECT_FALSE(TCefDomDocument::FromScriptValue(answer).has_value()) << answer.toString().toStdString();
}

} // namespace
