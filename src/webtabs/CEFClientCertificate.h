#pragma once

class QString;
class QWidget;
class TCEFCertSelectionInfo;

// Shows the certificate selector for aRequest over aParent and answers the server's request: the
// certificate the user chose, or none when the user cancelled or none could be offered. aLogName
// names the asking window in the log ("tab 3", "pop-up 4"). GUI thread.
void AnswerClientCertificate(TCEFCertSelectionInfo& aRequest, QWidget* aParent, const QString& aLogName);
