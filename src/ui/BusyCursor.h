#pragma once

class QWidget;

// The busy cursor, in its two uses. A window that waits for an answer it posted shows it over
// itself only, since the rest of the program stays usable meanwhile; work that holds the interface
// thread shows it over the whole program for the life of a TBusyCursor.
void ShowBusyCursor(QWidget& aWindow, bool aBusy);

class TBusyCursor final {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
