#pragma once

#include <functional>

#include <QGuiApplication>
#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"

// The main of the engine benches that lay out and paint without a display: an offscreen GUI
// application and the engine's lookup tables around RunWithRatios on the CPU clock.
inline int RunEngineBench(int aArgc, char** aArgv, const std::function<void(const TRatioReporter&)>& aPrint) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(aArgc, aArgv);
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    const int result = RunWithRatios(aArgc, aArgv, TRatioReporter::TClock::CPU, aPrint);
    FreeGlobalLookupLists();
    return result;
}
