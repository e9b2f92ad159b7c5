#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "webtabs/CEFCertErrors.h"
#include "webtabs/CEFPageDialogs.h"

namespace plat {
class TChromium;
}

// The questions a page asks the window that shows it, a tab's or a pop-up's alike: its alert,
// confirm and prompt boxes, whether to leave it, and whether to go on past a certificate error. The
// engine's event records the question and the window's thread shows its box later, so no engine
// thread waits for the user; a question nobody could show is answered as cancelled at once.
class TCEFPageQuestions {
public:
    struct TOwner {
        // The window goes: scripts' questions are suppressed and certificate errors refused.
        std::function<bool()> Going;
        // A certificate error came: the padlock goes.
        std::function<void()> CertificateError;
        // The boxes' owner; a question is cancelled once it has gone.
        QPointer<QWidget> DialogParent;
    };

    TCEFPageDialogs Dialogs;
    TCEFCertErrors CertErrors;
};

// Binds the browser's question events; the window keeps the answer's records while it lives.
std::shared_ptr<TCEFPageQuestions> BindPageQuestions(plat::TChromium& aBrowser,
                                                     TCEFPageQuestions::TOwner aOwner);
