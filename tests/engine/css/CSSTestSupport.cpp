#include "CSSTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/tables/GlobalLookupLists.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/dom/EngineLookupLists.h"

namespace {

// The name tables every test of this program reads (colour names, link types, schemes, and the
// content types that LINK elements name).
class TEngineTablesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
    }
    void TearDown() override { FreeGlobalLookupLists(); }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TEngineTablesEnvironment);

QString Number(float aValue) {
    return QString::number(static_cast<double>(aValue));
}

QString RawValue(const TCSSStyleProperty& aProperty) {
    if (const auto* p = dynamic_cast<const TCSSStyleByteProperty*>(&aProperty))
        return QString::number(p->Value());
    if (const auto* p = dynamic_cast<const TCSSStyleIntegerProperty*>(&aProperty))
        return u'i' + QString::number(p->Value());
    if (const auto* p = dynamic_cast<const TCSSStyleDoubleTypeProperty*>(&aProperty))
        return Number(p->Value()) + u'/' + QString::number(p->ValueType());
    if (const auto* p = dynamic_cast<const TCSSStyleColorProperty*>(&aProperty))
        return QStringLiteral("#%1").arg(static_cast<uint32_t>(p->Value()), 8, 16, QLatin1Char('0')) +
               (p->ValueType() == 1 ? QString() : QStringLiteral("k%1").arg(p->ValueType()));
    if (const auto* p = dynamic_cast<const TCSSStyleDoubleDoubleTypeProperty*>(&aProperty))
        return Number(p->ValueH()) + u'/' + QString::number(p->ValueHType()) + u' ' + Number(p->ValueV()) +
               u'/' + QString::number(p->ValueVType());
    if (const auto* p = dynamic_cast<const TCSSStyleStringTypeProperty*>(&aProperty))
        return QString::number(p->ValueType()) + u'\'' + p->Value() + u'\'';
    if (const auto* p = dynamic_cast<const TCSSStyleStringProperty*>(&aProperty))
        return u'\'' + p->Value() + u'\'';
    return QStringLiteral("?");
}

} // namespace

TDocumentFontNames TestFonts() {
    TDocumentFontNames::TGenericFonts generic;
    generic.Serif = QStringLiteral("Times New Roman");
    generic.SansSerif = QStringLiteral("Arial");
    generic.Cursive = QStringLiteral("Comic Sans MS");
    generic.Fantasy = QStringLiteral("Impact");
    generic.Monospace = QStringLiteral("Courier New");
    generic.ShellDlg = QStringLiteral("Tahoma");
    generic.ShellDlg2 = QStringLiteral("Verdana");
    return TDocumentFontNames({QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                               QStringLiteral("Courier New"), QStringLiteral("Comic Sans MS"),
                               QStringLiteral("Impact"), QStringLiteral("Tahoma"), QStringLiteral("Verdana")},
                              QStringLiteral("Times New Roman"), generic);
}

TCSSOwnerDocument TestDocument(bool aLoose) {
    return TCSSOwnerDocument(aLoose, TSystemColorSnapshot([](int32_t aIndex) { return uint32_t(aIndex); }),
                             TestFonts());
}

const TURI& TestBaseURI() {
    static const TURI base = [] {
        TURI uri;
        uri.SetURI(QStringLiteral("http://example.org/dir/page.html"));
        return uri;
    }();
    return base;
}

QString RawDump(const TCSSStylePropertiesDebugger& aList) {
    QStringList parts;
    for (const auto& property : aList.PropList) {
        QString part = QString::number(property->PropertyNumber()) + u'=' + RawValue(*property);
        if (property->Important())
            part += u'!';
        if (property->Inherit())
            part += u'^';
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

QString InspectorDump(const TCSSStylePropertiesDebugger& aList) {
    QStringList names;
    QStringList values;
    aList.GetAllPropertiesAsText(names, values, TestFonts());
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts.append(names[i] + QStringLiteral(": ") + values[i]);
    return parts.join(QStringLiteral("; "));
}

std::unique_ptr<TCSSStylePropertiesManager> ReadBlock(const QString& aBlock, bool aLoose, int32_t aScore) {
    auto list = std::make_unique<TCSSStylePropertiesManager>();
    list->ReadProperties(aBlock, &TestBaseURI(), aScore, TestDocument(aLoose));
    return list;
}
