/*
 * Binds each of the six section types handled here to a factory that returns the shared instance
 * of its editor window, so that SectionEditors can hand the timeline the right window for a
 * section by its type.
 */
#include "registerSectionEditors.h"

#include "editing/SectionEditors.h"
#include "model/classSections.h"
#include "wnd2DImage.h"
#include "wnd3DImage.h"
#include "wndBackground.h"
#include "wndCamera.h"
#include "wndColorFader.h"
#include "wndSound.h"

void registerSectionEditors()
{
    SectionEditors::setEditor(classSections::ColorFader, [] { return wndColorFader::instance(); });
    SectionEditors::setEditor(classSections::Sound, [] { return wndSound::instance(); });
    SectionEditors::setEditor(classSections::Background, [] { return wndBackground::instance(); });
    SectionEditors::setEditor(classSections::Camera, [] { return wndCamera::instance(); });
    SectionEditors::setEditor(classSections::Image3D, [] { return wnd3DImage::instance(); });
    SectionEditors::setEditor(classSections::Image2D, [] { return wnd2DImage::instance(); });
}
