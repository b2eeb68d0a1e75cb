#pragma once
// Our own pictures, drawn with QPainter: the toolbar cells the icon theme has nothing for, stand-ins
// for the theme's icons when it is not installed, and the few pictures that are not toolbar cells.
#include <QImage>
#include <QString>
#include <QStringList>

namespace drawings {

constexpr int kIconSize = 22;

// The toolbar picture of that name on a transparent 22 x 22 canvas. Every drawing keeps to the
// inner 20 x 20 pixels, so that a one-pixel mark round the canvas never covers it.
// An unknown name gives a null image.
QImage Icon(const QString& name);
QStringList IconNames();

// Whole pictures of a given size: "left-arrow" (a small arrow pointing left, transparent) and
// "no-image" (the image browser's card for a picture it cannot show, opaque). Null for other names.
QImage Picture(const QString& name, int width, int height);
QStringList PictureNames();

// The placeholder thumbnail of files that are no pictures, opaque.
QImage NoImageThumbnail(int width, int height);

} // namespace drawings
