/*
 * Turns HTML into RTF by parsing it into a temporary TDocument and exporting that; an empty string
 * is the answer both when parsing fails and when a standard exception is thrown, so a caller has
 * one failure to handle.
 */
#include "compose/composer/EngineHTMLToRTF.h"

#include <exception>

#include <QFontDatabase>
#include <QGuiApplication>

#include "core/DocumentRecords.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHost.h"

QString TEngineHTMLToRTF::AsRTF(const QString& aHTML, bool aIsSignature) const {
    try {
        TDocParameters parameters;
        parameters.IsGlovalVarsOwner = true;
        parameters.IsSignatureHTML = aIsSignature;
        // The editor's own font stands for a family the mail names but the desktop lacks.
        parameters.DefaultFont = QGuiApplication::font().family();
        // Declared before the document that is given it, so it is destroyed after it.
        TDocHost host;
        host.FontNameList = QFontDatabase::families();
        host.FontNameList.sort(Qt::CaseInsensitive);
        TDocument document(parameters, host, nullptr, QString());
        if (!document.ParseAndSelectRules(aHTML))
            return {};
        return document.AsRTFString();
    } catch (const std::exception&) {
        return {};
    }
}
