#pragma once

// What the file download manager may do with a download the web engine runs: the engine hands one
// with every progress report, and the manager's entry keeps the latest while the download runs so
// that the downloads window's pause, resume and cancel reach it. Any thread: the engine's side
// carries each request over to its own thread.
class TCEFDownloadCallback {
public:
    TCEFDownloadCallback(const TCEFDownloadCallback&) = delete;
    TCEFDownloadCallback& operator=(const TCEFDownloadCallback&) = delete;
    virtual ~TCEFDownloadCallback() = default;

    virtual void Cancel() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

protected:
    TCEFDownloadCallback() = default;
};
