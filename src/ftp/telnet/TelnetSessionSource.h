#pragma once

#include <cstdint>

#include <QString>

// The server of a Telnet session: host name or address, and port.
struct TTelnetServerInfo {
    QString Address;
    int32_t Port = 0;
};

// What a Telnet worker reads from and writes to its tab: the server to connect to, the line to
// send, and the text received. The tab implements it under its own locks; the worker calls it
// from its threads.
class TTelnetSessionSource {
public:
    [[nodiscard]] virtual TTelnetServerInfo ConnectionInfo() const = 0;
    [[nodiscard]] virtual QString Command() const = 0;
    // Received text waiting for the tab; the tab takes all of it at once.
    virtual void AddDataString(const QString& aText) = 0;

protected:
    ~TTelnetSessionSource() = default;
};
