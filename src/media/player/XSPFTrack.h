#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// One track of an XSPF playlist; Duration is in milliseconds as the file gives it.
class TXSPFTrack {
public:
    void AddLocation(const QString& aLocation) { FLocations.append(aLocation); }
    void AddLocations(const QStringList& aLocations) { FLocations.append(aLocations); }
    // Empty outside the list.
    QString GetLocation(qsizetype aIdx) const {
        return aIdx >= 0 && aIdx < FLocations.size() ? FLocations[aIdx] : QString();
    }
    qsizetype LocationCount() const { return FLocations.size(); }

    QString Identifier, Title, Creator, Annotation, Info, Image, Album, Link, Meta;
    int32_t TrackNum = 0;
    int32_t Duration = 0;

private:
    QStringList FLocations;
};
