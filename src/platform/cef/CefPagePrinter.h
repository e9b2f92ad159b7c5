#pragma once

#include <memory>

#include <QObject>

class QPrinter;
class QWebEnginePage;

namespace plat {

// Prints a browser's page on the printer the user picks in the print dialog, as Ctrl+P, the menus
// and the page's own window.print() ask. One job at a time: the engine keeps the printer until it
// has drawn the pages. The page owns its printer. GUI thread.
class TCefPagePrinter : public QObject {
    Q_OBJECT

public:
    // aPage's printer, made the first time it is asked for; from then on it answers the page's
    // window.print().
    [[nodiscard]] static TCefPagePrinter& Of(QWebEnginePage& aPage);
    ~TCefPagePrinter() override;

    // Printing turned off refuses every print of aPage, the page's window.print() included; on
    // again, only a page that has a printer prints.
    static void EnablePrinting(QWebEnginePage& aPage, bool aEnabled);

    // False when nothing is printed: printing is off, no view shows the page, a job is still under
    // way, or the user cancelled the dialog.
    bool Print();
    [[nodiscard]] bool Printing() const { return FPrinter != nullptr; }

private:
    explicit TCefPagePrinter(QWebEnginePage& aPage);

    QWebEnginePage& FPage;
    std::unique_ptr<QPrinter> FPrinter;
    bool FEnabled {true};
};

} // namespace plat
