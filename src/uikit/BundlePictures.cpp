/*
 * Defines every interface picture accessor from one macro. Each expansion is a function holding a
 * function-local static BundlePicture with the file name and transparency choice, and it returns
 * that object's pixmap reference. The static is built at the first call and lives until the
 * program exits, so the reference the caller receives does not dangle. All the loading, and any
 * retry while the file cannot be read, happens inside BundlePicture::picture(). The macro is
 * undefined at the end, so its name does not leak past this file.
 */
#include "BundlePictures.h"

#include "BundlePicture.h"

// Each accessor owns its picture: loaded at most once per run, never released before exit.
#define LUMIVOX_BUNDLE_PICTURE(name, fileName, transparency)                                       \
    const QPixmap &name()                                                                          \
    {                                                                                              \
        static BundlePicture picture(QStringLiteral(fileName),                                     \
                                     BundlePicture::Transparency::transparency);                   \
        return picture.picture();                                                                  \
    }

// The first argument becomes the function's name and must match the declaration in the header. The
// file name must match the resources folder's file exactly, spaces and parentheses included, or
// the accessor keeps returning a null pixmap. The three names without an extension are read by
// content. Only the four marker files are given WhiteIsTransparent; every other file keeps its
// white pixels opaque.
LUMIVOX_BUNDLE_PICTURE(icoButtonNormal, "ButtonBackground.png", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoButtonOver, "ButtonBackground (Over).png", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoButtonSelected, "ButtonBackground (Selected).png", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoDeleteNormal, "Delete (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoDeleteOver, "Delete (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoDeleteSelected, "Delete (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoPointerNormal, "Pointer (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoPointerOver, "Pointer (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoPointerSelected, "Pointer (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoColorFadeNormal, "ColorFade (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoColorFadeOver, "ColorFade (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoColorFadeSelected, "ColorFade (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoSoundNormal, "Sound (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoSoundOver, "Sound (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoSoundSelected, "Sound (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoBackgroundNormal, "Background (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoBackgroundOver, "Background (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoBackgroundSelected, "Background (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoCameraNormal, "Camera (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoCameraOver, "Camera (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoCameraSelected, "Camera (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico3DimageNormal, "3Dimage (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico3DimageOver, "3Dimage (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico3DimageSelected, "3Dimage (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoHandNormal, "Hand (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoHandOver, "Hand (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(icoHandSelected, "Hand (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico2DimageNormal, "2Dimage (Normal).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico2DimageOver, "2Dimage (Over).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(ico2DimageSelected, "2Dimage (Selected).bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(lesszoom, "less zoom.bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(morezoom, "more zoom.bmp", Opaque)
LUMIVOX_BUNDLE_PICTURE(markergreen, "markergreen.tiff", WhiteIsTransparent)
LUMIVOX_BUNDLE_PICTURE(markerred, "markerred.tiff", WhiteIsTransparent)
LUMIVOX_BUNDLE_PICTURE(markeryellowhorizontal, "markeryellowhorizontal.tiff", WhiteIsTransparent)
LUMIVOX_BUNDLE_PICTURE(markeryellowvertical, "markeryellowvertical.tiff", WhiteIsTransparent)
LUMIVOX_BUNDLE_PICTURE(foldico, "foldico", Opaque)
LUMIVOX_BUNDLE_PICTURE(fileico, "fileico", Opaque)
LUMIVOX_BUNDLE_PICTURE(appico, "appico", Opaque)
LUMIVOX_BUNDLE_PICTURE(loading, "loading.bmp", Opaque)

#undef LUMIVOX_BUNDLE_PICTURE
