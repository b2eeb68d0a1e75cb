#pragma once
// The system's own small pictures, drawn in code: the splash picture, the pointing-hand mouse pointers
// and the tree pictures of the main window's image list.
#include <QCursor>
#include <QImage>
#include <QPoint>

class ImageList;

class QIcon;

namespace pictures {

// The program's icon (the woven logo of the splash), for every window of the program.
QIcon ApplicationIcon();

// The splash picture, 480 x 400 pixels.
QImage SplashPicture();

// The 32 x 32 pointing hand; its fingertip covers row 0 from column 5 to 8.
QImage PointingHandImage();
// The hand as a mouse pointer with the given hot spot: (5, 0) on the splash, (6, 0) on the drawn strips.
QCursor PointingHandCursor(const QPoint& hotSpot);

// The tree pictures, 15 x 10 pixels: 1 open yellow folder, 2 white document page with a folded corner,
// 3 closed yellow folder, 4 small blue diagram of linked boxes. Any other number gives a null image.
QImage TreePicture(int number);
constexpr int kTreePictureCount = 4;
// Replaces the image list's pictures with the four tree pictures, in their order.
void FillTreeImageList(ImageList& list);

} // namespace pictures
