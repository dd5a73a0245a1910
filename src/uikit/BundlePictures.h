#pragma once

#include <QPixmap>

// The interface pictures, one accessor per picture file of the resources folder. Each reads its
// file on first use and returns the same pixmap from then on; while the file is missing or
// unreadable it returns a null pixmap and tries again at the next call. The four markers draw
// nothing where they are white. Call them from the GUI thread only.

// Tool palette: the plain button faces, then each tool in its normal, mouse-over and selected
// state.
const QPixmap &icoButtonNormal();
const QPixmap &icoButtonOver();
const QPixmap &icoButtonSelected();
const QPixmap &icoDeleteNormal();
const QPixmap &icoDeleteOver();
const QPixmap &icoDeleteSelected();
const QPixmap &icoPointerNormal();
const QPixmap &icoPointerOver();
const QPixmap &icoPointerSelected();
const QPixmap &icoColorFadeNormal();
const QPixmap &icoColorFadeOver();
const QPixmap &icoColorFadeSelected();
const QPixmap &icoSoundNormal();
const QPixmap &icoSoundOver();
const QPixmap &icoSoundSelected();
const QPixmap &icoBackgroundNormal();
const QPixmap &icoBackgroundOver();
const QPixmap &icoBackgroundSelected();
const QPixmap &icoCameraNormal();
const QPixmap &icoCameraOver();
const QPixmap &icoCameraSelected();
const QPixmap &ico3DimageNormal();
const QPixmap &ico3DimageOver();
const QPixmap &ico3DimageSelected();
const QPixmap &icoHandNormal();
const QPixmap &icoHandOver();
const QPixmap &icoHandSelected();
const QPixmap &ico2DimageNormal();
const QPixmap &ico2DimageOver();
const QPixmap &ico2DimageSelected();

// Timeline: the zoom-out corner, the zoom-in button and the marker heads.
const QPixmap &lesszoom();
const QPixmap &morezoom();
const QPixmap &markergreen();
const QPixmap &markerred();
const QPixmap &markeryellowhorizontal();
const QPixmap &markeryellowvertical();

// File browser list: the default folder, file and application icons.
const QPixmap &foldico();
const QPixmap &fileico();
const QPixmap &appico();

// Splash and About windows: their 640 x 480 backdrop.
const QPixmap &loading();
