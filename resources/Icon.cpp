#include "resources/Icon.h"

#ifdef __WXMSW__

#include <wx/icon.h>

wxIconBundle VeltraneIconBundle()
{
    // No desired size: the group's image of the system's standard icon size.
    return wxIconBundle(wxIcon("aaaa", wxBITMAP_TYPE_ICO_RESOURCE));
}

#else

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "IconImages.h"

namespace
{
wxIcon IconFromPng(const unsigned char* bytes, size_t length)
{
    // The program installs no image handlers of its own at start.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(bytes, length);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG)));
    return icon;
}
} // namespace

wxIconBundle VeltraneIconBundle()
{
    wxIconBundle bundle;
    bundle.AddIcon(IconFromPng(veltrane_icon_16_png, sizeof veltrane_icon_16_png));
    bundle.AddIcon(IconFromPng(veltrane_icon_32_png, sizeof veltrane_icon_32_png));
    bundle.AddIcon(IconFromPng(veltrane_icon_48_png, sizeof veltrane_icon_48_png));
    return bundle;
}

#endif
