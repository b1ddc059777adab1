#pragma once

#include <QImage>
#include <QtGlobal>

// The scroll bar's images: one picture and where each image lies in it. The host fills these in
// before it calls GUI; each X, Y pair is the top left corner of an image within PictureData, each
// Nvrina × ViBuna pair a size. The pressed variants end in D. Until the host sets them they are
// all 0 and the picture is empty.
struct ScrollerSkin
{
    QImage PictureData;
    // The track tile; the width is also the strip's width.
    qint16 GUI_SSOzadjeNvrina = 0;
    qint16 GUI_SSOzadjeViBuna = 0;
    qint16 GUI_SSOzadjeX = 0;
    qint16 GUI_SSOzadjeY = 0;
    // Kept for the host; nothing reads them.
    qint16 GUI_SSOzadjeXD = 0;
    qint16 GUI_SSOzadjeYD = 0;
    // The thumb's middle tile, normal and pressed.
    qint16 GUI_SSDrsnikOzadjeNvrina = 0;
    qint16 GUI_SSDrsnikOzadjeViBuna = 0;
    qint16 GUI_SSDrsnikOzadjeX = 0;
    qint16 GUI_SSDrsnikOzadjeY = 0;
    qint16 GUI_SSDrsnikOzadjeXD = 0;
    qint16 GUI_SSDrsnikOzadjeYD = 0;
    // The thumb's top cap.
    qint16 GUI_SSDrsnikGorNvrina = 0;
    qint16 GUI_SSDrsnikGorViBuna = 0;
    qint16 GUI_SSDrsnikGorX = 0;
    qint16 GUI_SSDrsnikGorY = 0;
    qint16 GUI_SSDrsnikGorXD = 0;
    qint16 GUI_SSDrsnikGorYD = 0;
    // The thumb's bottom cap.
    qint16 GUI_SSDrsnikDolNvrina = 0;
    qint16 GUI_SSDrsnikDolViBuna = 0;
    qint16 GUI_SSDrsnikDolX = 0;
    qint16 GUI_SSDrsnikDolY = 0;
    qint16 GUI_SSDrsnikDolXD = 0;
    qint16 GUI_SSDrsnikDolYD = 0;
    // The up button.
    qint16 GUI_SSGorNvrina = 0;
    qint16 GUI_SSGorViBuna = 0;
    qint16 GUI_SSGorX = 0;
    qint16 GUI_SSGorY = 0;
    qint16 GUI_SSGorXD = 0;
    qint16 GUI_SSGorYD = 0;
    // The down button.
    qint16 GUI_SSDolNvrina = 0;
    qint16 GUI_SSDolViBuna = 0;
    qint16 GUI_SSDolX = 0;
    qint16 GUI_SSDolY = 0;
    qint16 GUI_SSDolXD = 0;
    qint16 GUI_SSDolYD = 0;
    // The thumb's length, which the host passes on to SetScroller.
    qint16 GUI_SSDrsnikMiniViBuna = 0;
    // Kept for the host; the control reads neither.
    bool GUI_SSDrsnikScale = false;
    bool GUI_SSVednoKaQiang = false;
};
