#pragma once

#include <memory>

#include <QString>

// Turns a message's HTML into the RTF the editor reads. The program registers the HTML engine's
// converter at start; without one the editor reads HTML through the toolkit. GUI thread.
class THTMLToRTF {
public:
    virtual ~THTMLToRTF() = default;
    // Empty when the HTML could not be converted. A signature keeps its signature block.
    [[nodiscard]] virtual QString AsRTF(const QString& aHTML, bool aIsSignature) const = 0;

    // Replaces the registered converter; none unregisters it.
    static void Register(std::unique_ptr<THTMLToRTF> aConverter);
    // Null while none is registered.
    [[nodiscard]] static const THTMLToRTF* Registered();

private:
    static std::unique_ptr<THTMLToRTF>& Slot();
};
