/*
 * Builds Qt mouse and key events and sends them synchronously, so a widget's handlers have run by
 * the time a helper returns.
 */
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Mouse and key events delivered straight to a widget, as the window system would deliver them.
inline void SendMouse(QWidget* aWidget, QEvent::Type aType, QPoint aPos,
                      Qt::MouseButton aButton = Qt::NoButton) {
    // Only a press counts its button as held; by the time of a release the button is already up.
    const Qt::MouseButtons held =
        aType == QEvent::MouseButtonPress ? Qt::MouseButtons(aButton) : Qt::NoButton;
    QMouseEvent event(aType, aPos, aWidget->mapToGlobal(aPos), aButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(aWidget, &event);
}

inline void MoveMouse(QWidget* aWidget, QPoint aPos) {
    SendMouse(aWidget, QEvent::MouseMove, aPos);
}

inline void ClickMouse(QWidget* aWidget, Qt::MouseButton aButton, QPoint aPos) {
    SendMouse(aWidget, QEvent::MouseButtonPress, aPos, aButton);
    SendMouse(aWidget, QEvent::MouseButtonRelease, aPos, aButton);
}

// The events carry no text, so a line edit reacts to shortcuts and cursor keys sent this way but
// inserts no characters.
inline void SendKey(QWidget* aWidget, int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, aKey, aModifiers);
    QCoreApplication::sendEvent(aWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers);
    QCoreApplication::sendEvent(aWidget, &release);
}
