#pragma once

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

// Runs aAction on the modal window once the event loop of the dialog about to be shown is running:
// call it right before the call that blocks in the dialog.
inline void WhenModal(std::function<void(QWidget*)> aAction) {
    QTimer::singleShot(0, [action = std::move(aAction)] { action(QApplication::activeModalWidget()); });
}

// A key as the keyboard would give it to aTarget, with its text for typed characters.
inline void PressKey(QWidget* aTarget, int aKey, const QString& aText = QString()) {
    QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier, aText);
    QCoreApplication::sendEvent(aTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, Qt::NoModifier, aText);
    QCoreApplication::sendEvent(aTarget, &release);
}

inline void TypeText(QWidget* aTarget, const QString& aText) {
    for (const QChar c : aText)
        PressKey(aTarget, c.toUpper().unicode(), QString(c));
}
