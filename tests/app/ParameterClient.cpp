#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "app/ParameterHandOver.h"

// Hands its parameters to the server at the path given first, as a second start does; exit code 0
// when the server took them.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    arguments.removeFirst();
    const QString path = arguments.takeFirst();
    const bool taken = SendParametersMessage(path, GetParametersText(arguments));
    std::puts(taken ? "taken" : "refused");
    return taken ? 0 : 1;
}
