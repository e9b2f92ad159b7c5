#pragma once

#include <QString>

// Where the hub's job and service requests go. An empty address switches its request off. The hub
// starts with none, so that nothing leaves the machine unless the program names the services.
struct TJobAddresses {
    // Scheme and host of the public-suffix list; the path "/list/effective_tld_names.dat" follows.
    QString PublicSuffixList;
    // The whole address the version check is posted to.
    QString VersionCheck;
    // Host of the time servers, asked over SNTP.
    QString TimeServer;
    // Scheme and host of the dictionary downloads; "/spellchk/" and the file name follow.
    QString Dictionaries;
    // Scheme and host of the external-address service; "/ip.php" follows.
    QString ExternalIP;
    // Scheme and host of the search suggestions; "/complete/search?output=toolbar&q=" follows.
    QString Suggestions;

    // The public services the program uses. No version, dictionary or external-address service
    // is published for it; those requests stay off. The phishing list, handed out only under a
    // registered key, is the user's setting.
    [[nodiscard]] static TJobAddresses Published() {
        TJobAddresses addresses;
        addresses.PublicSuffixList = QStringLiteral("https://publicsuffix.org");
        addresses.TimeServer = QStringLiteral("pool.ntp.org");
        addresses.Suggestions = QStringLiteral("https://www.google.com");
        return addresses;
    }
};
