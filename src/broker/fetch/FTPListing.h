#pragma once

#include <vector>

#include <QByteArray>

#include "broker/fetch/FolderListingPage.h"

// The entries of an FTP server's LIST answer, in the Unix "ls -l" form
// ("drwxr-xr-x 2 0 0 4096 Jan 02 03:04 name", a link as "name -> target") or the DOS form of IIS
// ("01-02-24  03:04PM  <DIR>  name"); lines of another form, "." and ".." are left out.
class TFTPListing {
public:
    [[nodiscard]] static std::vector<TFolderListingPage::TEntry> Parse(const QByteArray& aListing);
};
