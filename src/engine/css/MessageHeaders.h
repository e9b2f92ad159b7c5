#pragma once

#include <QString>
#include <QStringList>

// The header lines of a mail or news message that a printed page lists above its body; all empty
// for a web page.
struct TMessageHeaders {
    QString From;
    QString To;
    QString Subject;
    QString Date;
    QStringList Newsgroups;
};
