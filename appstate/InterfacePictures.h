#pragma once

#include "platform/core/Picture.h"

#include <QList>
#include <QString>

// The pictures of the user interface, one accessor per picture file in the
// resources folder. An accessor reads its file on the first call that finds it
// readable and hands the same picture to every later caller for the rest of
// the run; while the file is missing or unreadable it gives nullptr and looks
// again at the next call. Main thread only.
#define TAMBLORIN_INTERFACE_PICTURES(X)                                         \
    X(ADog, "A Dog.jpg")                                                        \
    X(ArrowDownOrange32x32, "ArrowDownOrange32x32.jpg")                         \
    X(ArrowDownOrange32x32Disabled, "ArrowDownOrange32x32Disabled.jpg")         \
    X(CircleNoSmoothing, "CircleNoSmoothing.jpg")                               \
    X(CircleWithSmoothing, "CircleWithSmoothing.jpg")                           \
    X(Crop, "Crop.jpg")                                                         \
    X(FileOpen32x32, "FileOpen32x32.jpg")                                       \
    X(Icon128, "Icon128.jpg")                                                   \
    X(Icon32, "Icon32.jpg")                                                     \
    X(IconColorize, "IconColorize.jpg")                                         \
    X(IconeBlur28x28, "IconeBlur28x28.jpg")                                     \
    X(IconeClock32x32, "IconeClock32x32.jpg")                                   \
    X(IconeEraseMask32x32, "IconeEraseMask32x32.jpg")                           \
    X(IconeMirror, "IconeMirror.jpg")                                           \
    X(IconeQuestionMark32x32, "IconeQuestionMark32x32.jpg")                     \
    X(IconeSaveAs, "IconeSaveAs.bmp")                                           \
    X(IconeSharper28x28, "IconeSharper28x28.jpg")                               \
    X(IconeTouch20x20, "IconeTouch20x20.jpg")                                   \
    X(IconeUntouch20x20, "IconeUntouch20x20.jpg")                               \
    X(LineBottom, "LineBottom.png")                                             \
    X(LineHorM, "LineHorM.png")                                                 \
    X(LineLeft, "LineLeft.png")                                                 \
    X(LineRight, "LineRight.png")                                               \
    X(LineTop, "LineTop.png")                                                   \
    X(LineVerM, "LineVerM.png")                                                 \
    X(Mask, "Mask.jpg")                                                         \
    X(PaintBucket_32x32, "Paint Bucket_32x32.png")                              \
    X(PointeurDown, "PointeurDown.png")                                         \
    X(PointeurDownOn, "PointeurDownOn.png")                                     \
    X(PointeurLeft, "PointeurLeft.png")                                         \
    X(PointeurLeftOn, "PointeurLeftOn.png")                                     \
    X(PointeurRight, "PointeurRight.png")                                       \
    X(PointeurRightOn, "PointeurRightOn.png")                                   \
    X(PointeurUp, "PointeurUp.png")                                             \
    X(PointeurUpOn, "PointeurUpOn.png")                                         \
    X(Preferences32x32, "Preferences32x32.jpg")                                 \
    X(ZazizIrud20x20, "ZazizIrud20x20.jpg")                                     \
    X(Redo32x15, "Redo32x15.jpg")                                               \
    X(SquareNoSmoothing, "SquareNoSmoothing.jpg")                               \
    X(SquareWithSmoothing, "SquareWithSmoothing.jpg")                           \
    X(Tools_DoWorkOff_Icon32x32, "Tools_DoWorkOff_Icon32x32.jpg")               \
    X(Tools_DoWorkOn_Icon32x32, "Tools_DoWorkOn_Icon32x32.jpg")                 \
    X(Tools_Eraser_Icon, "Tools_Eraser_Icon.jpg")                               \
    X(Tools_Picker, "Tools_Picker.tiff")                                        \
    X(Tools_Picker_Icon, "Tools_Picker_Icon.jpg")                               \
    X(Tools_UnEraser_Icon, "Tools_UnEraser_Icon.jpg")                           \
    X(Transparent32x32, "Transparent32x32.jpg")                                 \
    X(TransparentCanvasSizex512, "Transparent512x512.jpg")                      \
    X(Undo32x15, "Undo32x15.jpg")                                               \
    X(UnMask, "UnMask.jpg")                                                     \
    X(Update32x32, "Update32x32.jpg")                                           \
    X(Vignette, "Vignette.jpg")                                                 \
    X(XTools_Line_Icon32x32, "XTools_Line_Icon32x32.jpg")                       \
    X(XTools_ShapeOval_Icon32x32, "XTools_ShapeOval_Icon32x32.jpg")             \
    X(XTools_ShapeRectangle_Icon32x32, "XTools_ShapeRectangle_Icon32x32.jpg")

#define TAMBLORIN_DECLARE_PICTURE(name, file) platform::PictureRef name();
TAMBLORIN_INTERFACE_PICTURES(TAMBLORIN_DECLARE_PICTURE)
#undef TAMBLORIN_DECLARE_PICTURE

// One row of the table: the accessor's name, the file it reads and the accessor.
struct InterfacePictureEntry {
    QString name;
    QString fileName;
    platform::PictureRef (*accessor)();
};
const QList<InterfacePictureEntry>& InterfacePictureTable();

// The folder the pictures are read from, formed afresh for every load:
// "Resources" beside the folder of the executable. Raises NilObjectException
// when there is no application object to tell where the executable is.
QString InterfacePicturesFolder();

// Tests read the pictures from a folder of their own; an empty path restores
// the folder beside the executable.
void SetInterfacePicturesFolderForTests(const QString& folder);
