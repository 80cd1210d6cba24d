#include "ui/GUIFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/math.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/windowid.h>

#include "ui/KeyboardOrder.h"

namespace
{
// The layout's fixed sizes in device-independent pixels. On Windows FromDIP
// scales them to the monitor's DPI (150 % makes the 600 x 500 window 900 x 750
// pixels); GTK scales whole windows by itself, so there FromDIP keeps them.
const wxSize MIN_SIZE_DIP(600, 500);
constexpr int BORDER_DIP = 5;

// Every item of the layout has the same border.
void SetBorders(wxSizer* sizer, int border)
{
    for (wxSizerItem* item : sizer->GetChildren())
    {
        item->SetBorder(border);
        if (wxSizer* inner = item->GetSizer())
            SetBorders(inner, border);
    }
}
} // namespace

// The size given is in device-independent pixels as well. Before the window
// exists it is scaled for the primary monitor, where it opens.
GUIFrame::GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
{
    Create(parent, id, title, pos, FromDIP(size, nullptr), style, "frame");
    SetSizeHints(FromDIP(MIN_SIZE_DIP), wxDefaultSize);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    BuildMenus();
    m_statusBar = CreateStatusBar(1, wxST_SIZEGRIP, wxID_ANY, "status_line");
    BuildControls();
    WireEvents(true);
#ifdef __WXMSW__
    // GTK lays windows out in DIPs itself and sends no such event.
    Bind(wxEVT_DPI_CHANGED, &GUIFrame::OnDpiChanged, this);
#endif
}

GUIFrame::~GUIFrame()
{
    WireEvents(false);
}

void GUIFrame::BuildMenus()
{
    m_menuBar = new wxMenuBar(0);

    m_serverMenu = new wxMenu();
    wxMenuItem* connectItem =
        new wxMenuItem(m_serverMenu, wxID_ANY, "Connect\tF3", wxEmptyString, wxITEM_NORMAL);
    m_serverMenu->Append(connectItem);
    wxMenuItem* disconnectItem =
        new wxMenuItem(m_serverMenu, wxID_ANY, "Disconnect\tF4", wxEmptyString, wxITEM_NORMAL);
    m_serverMenu->Append(disconnectItem);
    m_serverMenu->Append(new wxMenuItem(m_serverMenu, ID_MENU_QUIT, "&Quit\tAlt+F4",
                                        "Quit the application", wxITEM_NORMAL));
    m_menuBar->Append(m_serverMenu, "&Server");
    m_connectId = connectItem->GetId();
    m_disconnectId = disconnectItem->GetId();

    // Between Server and Actions: Find and Clear act on the answers pane.
    m_editMenu = new wxMenu();
    m_editMenu->Append(new wxMenuItem(m_editMenu, ID_MENU_FIND, "&Find...\tCtrl+F",
                                      "Find text in the answers", wxITEM_NORMAL));
    m_editMenu->Append(new wxMenuItem(m_editMenu, ID_MENU_CLEAR, "C&lear answers\tCtrl+L",
                                      "Empty the answers pane", wxITEM_NORMAL));
    m_menuBar->Append(m_editMenu, "&Edit");

    m_actionsMenu = new wxMenu();
    m_actionsMenu->Append(new wxMenuItem(m_actionsMenu, ID_MENU_GET_STATUS, "GetStatus\tF5",
                                         "Get server status", wxITEM_NORMAL));
    m_menuBar->Append(m_actionsMenu, "Actions");

    m_helpMenu = new wxMenu();
    m_helpMenu->Append(new wxMenuItem(m_helpMenu, ID_MENU_ABOUT, "&About\tF1",
                                      "Show info about this application", wxITEM_NORMAL));
    m_menuBar->Append(m_helpMenu, "&Help");

    SetMenuBar(m_menuBar);
}

// Moved to a monitor of another scale. The toolkit scales the fonts, and the
// borders and the minimum size by the ratio of the two scales; they are set
// again from their DIPs at the new DPI here, so that moving to and fro does
// not let rounding drift them. Skipped, the event lets the toolkit then resize
// the window to the size Windows proposes and lay it out.
void GUIFrame::OnDpiChanged(wxDPIChangedEvent& event)
{
    const wxSize dpi = event.GetNewDPI();
    const double standard = wxDisplay::GetStdPPIValue();
    auto pixels = [standard](int dips, int at) { return wxRound(dips * at / standard); };
    SetSizeHints(wxSize(pixels(MIN_SIZE_DIP.x, dpi.x), pixels(MIN_SIZE_DIP.y, dpi.y)),
                 wxDefaultSize);
    SetBorders(GetSizer(), pixels(BORDER_DIP, dpi.x));
    event.Skip();
}

int GUIFrame::AddConnectToMenu(const std::vector<wxString>& labels)
{
    if (labels.empty())
        return wxID_NONE;
    const int firstId = wxIdManager::ReserveId(static_cast<int>(labels.size()));
    auto* connectTo = new wxMenu();
    for (size_t i = 0; i < labels.size(); ++i)
        connectTo->Append(firstId + static_cast<int>(i), labels[i]);
    m_serverMenu->Insert(1, wxID_ANY, "Connect &to", connectTo);
    return firstId;
}

void GUIFrame::BuildControls()
{
    const int border = FromDIP(BORDER_DIP);
#ifdef __WXMSW__
    // The controls are the frame's children beside their group boxes, not the
    // boxes' children. A box's flicker-free painting strips such siblings of
    // their clipping and paints its inside around them, and under Wine the
    // empty player drop-down was then never drawn: a black box. The classic
    // painting draws the box transparently, first, and the controls over it.
    wxSystemOptions::SetOption("msw.staticbox.optimized-paint", 0);
#endif

    // Grid sizers are given their column count only: the rows follow from the
    // number of items (three groups; three rows of two cells; one row of buttons).
    auto* topSizer = new wxFlexGridSizer(0, 1, 0, 0);
    topSizer->AddGrowableCol(0);
    topSizer->AddGrowableRow(1);
    topSizer->SetFlexibleDirection(wxBOTH);
    topSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    // Server Info: three fact labels, a spare cell, the player list and kick/ban.
    auto* infoBox = new wxStaticBox(this, wxID_ANY, "Server Info", wxDefaultPosition, wxDefaultSize,
                                    0, "groupBox");
    auto* infoSizer = new wxStaticBoxSizer(infoBox, wxVERTICAL);
    auto* infoGrid = new wxGridSizer(0, 2, 0, 0);
    infoSizer->Add(infoGrid, 1, wxEXPAND, border);

    auto makeLabel = [this](const wxString& text)
    {
        return new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                "staticText");
    };
    m_hostnameLabel = makeLabel("hostname: ?");
    infoGrid->Add(m_hostnameLabel, 0, wxALL, border);
    m_mapLabel = makeLabel("map: ?");
    infoGrid->Add(m_mapLabel, 0, wxALL, border);
    m_playersLabel = makeLabel("players: ?");
    infoGrid->Add(m_playersLabel, 0, wxALL, border);
    m_spareLabel = makeLabel(wxEmptyString);
    infoGrid->Add(m_spareLabel, 0, wxALL, border);

    m_playerChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
    infoGrid->Add(m_playerChoice, 0, wxALL | wxEXPAND, border);

    auto* buttonGrid = new wxGridSizer(0, 2, 0, 0);
    m_kickButton = new wxButton(this, wxID_ANY, "kick", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_kickButton->Enable(false);
    buttonGrid->Add(m_kickButton, 0, wxALL, border);
    m_banButton = new wxButton(this, wxID_ANY, "ban", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    m_banButton->Enable(false);
    buttonGrid->Add(m_banButton, 0, wxALL, border);
    infoGrid->Add(buttonGrid, 1, wxEXPAND, border);
    topSizer->Add(infoSizer, 1, wxALL | wxEXPAND, border);

    // Server Answers: the only group that takes extra height.
    auto* answersBox = new wxStaticBox(this, wxID_ANY, "Server Answers", wxDefaultPosition,
                                       wxDefaultSize, 0, "groupBox");
    auto* answersSizer = new wxStaticBoxSizer(answersBox, wxVERTICAL);
    m_answerText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    // Status tables and player lists line up in columns only in a font of
    // fixed width; the size stays the one the other controls use.
    m_answerText->SetFont(wxFont(wxFontInfo(m_answerText->GetFont().GetFractionalPointSize())
                                     .Family(wxFONTFAMILY_TELETYPE)));
    answersSizer->Add(m_answerText, 1, wxEXPAND, border);
    topSizer->Add(answersSizer, 1, wxALL | wxEXPAND, border);

    // Server Commands: command word, argument (the part that stretches), Send.
    auto* commandsBox = new wxStaticBox(this, wxID_ANY, "Server Commands", wxDefaultPosition,
                                        wxDefaultSize, 0, "groupBox");
    auto* commandsSizer = new wxStaticBoxSizer(commandsBox, wxHORIZONTAL);
    m_commandCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    0, nullptr, 0, wxDefaultValidator, "comboBox");
    KeepOneTabStop(m_commandCombo);
    commandsSizer->Add(m_commandCombo, 0, wxALL, border);
    m_argumentText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "text");
    commandsSizer->Add(m_argumentText, 1, wxALL, border);
    m_sendButton = new wxButton(this, wxID_ANY, "Send", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_sendButton->Enable(false);
    commandsSizer->Add(m_sendButton, 0, wxALL, border);
    topSizer->Add(commandsSizer, 1, wxALL | wxEXPAND, border);

    SetSizer(topSizer, true);
    Layout();
}

template <class Event>
void GUIFrame::Wire(bool connect, wxEvtHandler* source, const wxEventTypeTag<Event>& type,
                    void (GUIFrame::*handler)(Event&), int id)
{
    if (connect)
        source->Bind(type, handler, this, id);
    else
        source->Unbind(type, handler, this, id);
}

// Key events do not travel up to the parent, so the command box and the
// argument field need connections of their own for OnKeyDown. The same table
// makes the connections and, in the destructor, removes them again.
void GUIFrame::WireEvents(bool connect)
{
    Wire(connect, this, wxEVT_CLOSE_WINDOW, &GUIFrame::OnClose);
    Wire(connect, this, wxEVT_KEY_DOWN, &GUIFrame::OnKeyDown);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnConnect, m_connectId);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnDisconnect, m_disconnectId);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnQuit, ID_MENU_QUIT);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnFind, ID_MENU_FIND);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnClearAnswers, ID_MENU_CLEAR);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnGetStatus, ID_MENU_GET_STATUS);
    Wire(connect, this, wxEVT_MENU, &GUIFrame::OnAbout, ID_MENU_ABOUT);
    Wire(connect, m_playerChoice, wxEVT_CHOICE, &GUIFrame::OnPlayerSelected);
    Wire(connect, m_kickButton, wxEVT_BUTTON, &GUIFrame::OnKick);
    Wire(connect, m_banButton, wxEVT_BUTTON, &GUIFrame::OnBan);
    Wire(connect, m_answerText, wxEVT_KILL_FOCUS, &GUIFrame::OnAnswerKillFocus);
    Wire(connect, m_answerText, wxEVT_SET_FOCUS, &GUIFrame::OnAnswerSetFocus);
    Wire(connect, m_commandCombo, wxEVT_COMBOBOX, &GUIFrame::OnCommandSelected);
    Wire(connect, m_commandCombo, wxEVT_KEY_DOWN, &GUIFrame::OnKeyDown);
    Wire(connect, m_argumentText, wxEVT_KEY_DOWN, &GUIFrame::OnKeyDown);
    Wire(connect, m_sendButton, wxEVT_BUTTON, &GUIFrame::OnSend);
}
