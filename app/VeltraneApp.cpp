/*
 * Creates the main window at start-up, gives it its icons and shows it.
 */
#include "app/VeltraneApp.h"

#include "ui/VeltraneFrame.h"
#include "resources/Icon.h"

wxIMPLEMENT_APP(VeltraneApp);

bool VeltraneApp::OnInit()
{
    VeltraneFrame* frame = new VeltraneFrame(nullptr);
    frame->SetIcons(VeltraneIconBundle());
    frame->Show(true);
    // Returning false here would end the program before the event loop starts.
    return true;
}
