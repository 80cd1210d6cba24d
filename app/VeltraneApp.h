#pragma once
// The application object: creates and shows the one main window. Command-line
// arguments are accepted and ignored, since the base OnInit (which parses
// them) is never called.

#include <wx/app.h>

class VeltraneApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(VeltraneApp);
