#pragma once

#include <cstdint>

#include "shell/settings/EngineConfigDlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The third engine's settings in six pages, a smaller sibling of the Chromium dialog: read from
// the hub when shown, written back on OK in a fixed order; Cancel writes nothing. The store buttons
// act at once. GUI thread.
class TTridentConfigDlg : public TEngineConfigDlg {
    Q_OBJECT

public:
    enum TPage : int32_t { GeneralTp, NetworkTp, DataBaseTp, SecurityTp, TabsTp, SpeedDialTp, PageCount };

    TTridentConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx);

    void AfterConstruction() override;
    void UpdateTranslation() override;

    void LoadValues() override;
    // The user-agent list or the default engine changed.
    void UserAgentCmbChange();

    // General
    QComboBox* RenderingEngCb = nullptr;
    QComboBox* PopupBlockerCb = nullptr;
    QCheckBox* EnableSearchSuggestionServiceChk = nullptr;
    // Network
    QCheckBox* UseProxySettingsChk = nullptr;
    QLineEdit* ProxyServerEdt = nullptr;
    QSpinBox* ProxyPortSpn = nullptr;
    QLineEdit* ProxyUsernameEdt = nullptr;
    QLineEdit* ProxyPasswordEdt = nullptr;

private:
    void CreateGeneralPage();
    void CreateNetworkPage();
    void CreateSecurityPage();
    void LoadProperties();
    void StoreValues() override;
    // The text box takes the user's text only with "Custom".
    void EnableUserAgent();
};
