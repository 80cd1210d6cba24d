/*
 * Builds the console's main frame in the order the constructor runs: the menu bar, then the status
 * bar and the three control groups, then the event connections. BuildMenus and BuildControls store
 * menu ids and control pointers in members. WireEvents reads those members, and the destructor
 * calls it again with false to remove the same connections. Menu commands and frame events are
 * connected on the frame itself. Control events are connected on each control with the frame as
 * sink.
 */
#include "gui/GUIFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

GUIFrame::GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
{
    // The base class is default-constructed, so the window exists only after this Create and every
    // later call depends on it. The size hints stop the frame shrinking below 600 by 500 pixels
    // and set no maximum.
    Create(parent, id, title, pos, size, style, "frame");
    SetSizeHints(wxSize(600, 500), wxDefaultSize);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    BuildMenus();
    m_statusBar = CreateStatusBar(1, wxST_SIZEGRIP, wxID_ANY, "status_line");
    BuildControls();
    // Must come last, since the connections read m_connectId, m_disconnectId and the control
    // pointers set by the two build calls above.
    WireEvents(true);
}

GUIFrame::~GUIFrame()
{
    // Runs before the base destructor destroys the child windows, so the controls named in
    // WireEvents still exist while their connections are removed.
    WireEvents(false);
}

void GUIFrame::BuildMenus()
{
    m_menuBar = new wxMenuBar(0);

    m_serverMenu = new wxMenu();
    // Connect and Disconnect are created with wxID_ANY, so the toolkit picks their ids, which are
    // read back below for WireEvents. Quit, GetStatus and About use fixed ids, and the text after
    // each tab becomes the accelerator key.
    wxMenuItem* connectItem = new wxMenuItem(m_serverMenu, wxID_ANY, "Connect\tF3", wxEmptyString,
                                             wxITEM_NORMAL);
    m_serverMenu->Append(connectItem);
    wxMenuItem* disconnectItem = new wxMenuItem(m_serverMenu, wxID_ANY, "Disconnect\tF4",
                                                wxEmptyString, wxITEM_NORMAL);
    m_serverMenu->Append(disconnectItem);
    m_serverMenu->Append(new wxMenuItem(m_serverMenu, ID_MENU_QUIT, "&Quit\tAlt+F4",
                                        "Quit the application", wxITEM_NORMAL));
    m_menuBar->Append(m_serverMenu, "&Server");
    m_connectId = connectItem->GetId();
    m_disconnectId = disconnectItem->GetId();

    m_actionsMenu = new wxMenu();
    m_actionsMenu->Append(new wxMenuItem(m_actionsMenu, ID_MENU_GET_STATUS, "GetStatus\tF5",
                                         "Get server status", wxITEM_NORMAL));
    m_menuBar->Append(m_actionsMenu, "Actions");

    m_helpMenu = new wxMenu();
    m_helpMenu->Append(new wxMenuItem(m_helpMenu, ID_MENU_ABOUT, "&About\tF1",
                                      "Show info about this application", wxITEM_NORMAL));
    m_menuBar->Append(m_helpMenu, "&Help");

    // The frame takes ownership of the menu bar and, through it, of the three menus.
    SetMenuBar(m_menuBar);
}

void GUIFrame::BuildControls()
{
    // Grid sizers are given their column count only: the rows follow from the
    // number of items (three groups; three rows of two cells; one row of buttons).
    auto* topSizer = new wxFlexGridSizer(0, 1, 0, 0);
    // Column 0 takes the extra width and row 1, the Server Answers group, the extra height.
    topSizer->AddGrowableCol(0);
    topSizer->AddGrowableRow(1);
    topSizer->SetFlexibleDirection(wxBOTH);
    topSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    // Server Info: three fact labels, a spare cell, the player list and kick/ban.
    auto* infoBox = new wxStaticBox(this, wxID_ANY, "Server Info", wxDefaultPosition,
                                    wxDefaultSize, 0, "groupBox");
    auto* infoSizer = new wxStaticBoxSizer(infoBox, wxVERTICAL);
    auto* infoGrid = new wxGridSizer(0, 2, 0, 0);
    infoSizer->Add(infoGrid, 1, wxEXPAND, 5);

    // Each label is a child of the frame, not of its static box, and is placed only through the
    // sizer.
    auto makeLabel = [this](const wxString& text) {
        return new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                "staticText");
    };
    m_hostnameLabel = makeLabel("hostname: ?");
    infoGrid->Add(m_hostnameLabel, 0, wxALL, 5);
    m_mapLabel = makeLabel("map: ?");
    infoGrid->Add(m_mapLabel, 0, wxALL, 5);
    m_playersLabel = makeLabel("players: ?");
    infoGrid->Add(m_playersLabel, 0, wxALL, 5);
    // The empty label fills the fourth cell, so the player list lands in the first column of the
    // third row.
    m_spareLabel = makeLabel(wxEmptyString);
    infoGrid->Add(m_spareLabel, 0, wxALL, 5);

    m_playerChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
    infoGrid->Add(m_playerChoice, 0, wxALL | wxEXPAND, 5);

    auto* buttonGrid = new wxGridSizer(0, 2, 0, 0);
    m_kickButton = new wxButton(this, wxID_ANY, "kick", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_kickButton->Enable(false);
    buttonGrid->Add(m_kickButton, 0, wxALL, 5);
    m_banButton = new wxButton(this, wxID_ANY, "ban", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    m_banButton->Enable(false);
    buttonGrid->Add(m_banButton, 0, wxALL, 5);
    // The button pair is nested as a single cell, the sixth of infoGrid, so kick and ban sit side
    // by side next to the player list.
    infoGrid->Add(buttonGrid, 1, wxEXPAND, 5);
    topSizer->Add(infoSizer, 1, wxALL | wxEXPAND, 5);

    // Server Answers: the only group that takes extra height.
    auto* answersBox = new wxStaticBox(this, wxID_ANY, "Server Answers", wxDefaultPosition,
                                       wxDefaultSize, 0, "groupBox");
    auto* answersSizer = new wxStaticBoxSizer(answersBox, wxVERTICAL);
    m_answerText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    answersSizer->Add(m_answerText, 1, wxEXPAND, 5);
    topSizer->Add(answersSizer, 1, wxALL | wxEXPAND, 5);

    // Server Commands: command word, argument (the part that stretches), Send.
    auto* commandsBox = new wxStaticBox(this, wxID_ANY, "Server Commands", wxDefaultPosition,
                                        wxDefaultSize, 0, "groupBox");
    auto* commandsSizer = new wxStaticBoxSizer(commandsBox, wxHORIZONTAL);
    m_commandCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "comboBox");
    // Proportion 0 keeps the combo box and Send at their natural width.
    commandsSizer->Add(m_commandCombo, 0, wxALL, 5);
    m_argumentText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "text");
    commandsSizer->Add(m_argumentText, 1, wxALL, 5);
    m_sendButton = new wxButton(this, wxID_ANY, "Send", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_sendButton->Enable(false);
    commandsSizer->Add(m_sendButton, 0, wxALL, 5);
    topSizer->Add(commandsSizer, 1, wxALL | wxEXPAND, 5);

    // Passing true deletes any sizer set before, and the frame then owns topSizer and every nested
    // sizer. Layout sizes the controls at once instead of waiting for the first resize.
    SetSizer(topSizer, true);
    Layout();
}

// Key events do not travel up to the parent, so the command box and the
// argument field need connections of their own for OnKeyDown. The same table
// makes the connections and, in the destructor, removes them again.
void GUIFrame::WireEvents(bool connect)
{
    // Disconnect removes only a connection whose id, event type, handler and sink all match, so
    // both directions go through this one lambda with identical arguments.
    auto wire = [connect](wxEvtHandler* source, int id, wxEventType type,
                          wxObjectEventFunction handler, wxEvtHandler* sink) {
        if (connect)
            source->Connect(id, type, handler, nullptr, sink);
        else
            source->Disconnect(id, type, handler, nullptr, sink);
    };
    // A null sink makes the handler run on the source, which for these entries is the frame.
    wire(this, wxID_ANY, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(GUIFrame::OnClose), nullptr);
    wire(this, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(GUIFrame::OnKeyDown), nullptr);
    // Menu selections reach the frame, so they are connected there by item id.
    wire(this, m_connectId, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(GUIFrame::OnConnect),
         nullptr);
    wire(this, m_disconnectId, wxEVT_COMMAND_MENU_SELECTED,
         wxCommandEventHandler(GUIFrame::OnDisconnect), nullptr);
    wire(this, ID_MENU_QUIT, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(GUIFrame::OnQuit),
         nullptr);
    wire(this, ID_MENU_GET_STATUS, wxEVT_COMMAND_MENU_SELECTED,
         wxCommandEventHandler(GUIFrame::OnGetStatus), nullptr);
    wire(this, ID_MENU_ABOUT, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(GUIFrame::OnAbout),
         nullptr);
    // For events connected on a control the sink must be this. With a null sink the GUIFrame
    // handler would run with the control as its object.
    wire(m_playerChoice, wxID_ANY, wxEVT_COMMAND_CHOICE_SELECTED,
         wxCommandEventHandler(GUIFrame::OnPlayerSelected), this);
    wire(m_kickButton, wxID_ANY, wxEVT_COMMAND_BUTTON_CLICKED,
         wxCommandEventHandler(GUIFrame::OnKick), this);
    wire(m_banButton, wxID_ANY, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(GUIFrame::OnBan),
         this);
    // Focus events do not travel up to the parent either, so the answer box gets connections of
    // its own.
    wire(m_answerText, wxID_ANY, wxEVT_KILL_FOCUS, wxFocusEventHandler(GUIFrame::OnAnswerKillFocus),
         this);
    wire(m_answerText, wxID_ANY, wxEVT_SET_FOCUS, wxFocusEventHandler(GUIFrame::OnAnswerSetFocus),
         this);
    wire(m_commandCombo, wxID_ANY, wxEVT_COMMAND_COMBOBOX_SELECTED,
         wxCommandEventHandler(GUIFrame::OnCommandSelected), this);
    wire(m_commandCombo, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(GUIFrame::OnKeyDown), this);
    wire(m_argumentText, wxID_ANY, wxEVT_KEY_DOWN, wxKeyEventHandler(GUIFrame::OnKeyDown), this);
    wire(m_sendButton, wxID_ANY, wxEVT_COMMAND_BUTTON_CLICKED,
         wxCommandEventHandler(GUIFrame::OnSend), this);
}
