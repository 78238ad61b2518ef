// Access keys (an underlined letter, Alt+letter) taken from the texts in force, so the
// keys follow the language and no two in a window are alike.
#pragma once

#include <QString>
#include <QStringList>

class QPainter;
class QRect;
class QWidget;

// The captions of one window with their access keys marked ('&' before the letter; a '&'
// of a caption itself doubled). Each caption takes the first of its letters or digits
// that no caption before it took; where a caption has none left, captions before it move
// to another letter of their own, so that as many captions as can have a key, none alike.
QStringList WithAccessKeys(const QStringList& captions);
// The caption as shown, without the access key's mark ("&&" back to "&").
QString WithoutAccessKey(const QString& text);
// Draws the focus frame the style gives a focused field into `rect` of `widget` (a
// control whose own painting shows no focus), in the platform's highlight colour.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QWidget* widget);
