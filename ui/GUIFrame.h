#pragma once
// Layout of the main window: menus, status bar, the three groups of controls,
// and the wiring of every user event to a handler. No behaviour lives here; the
// base handlers only let their events pass on.

#include <wx/containr.h>
#include <wx/frame.h>

#include <vector>

class wxButton;
class wxChoice;
class wxComboBox;
class wxDPIChangedEvent;
class wxMenu;
class wxMenuBar;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

constexpr int ID_MENU_QUIT = 1000;
constexpr int ID_MENU_GET_STATUS = 1001;
constexpr int ID_MENU_ABOUT = 1002;
constexpr int ID_MENU_FIND = 1003;
constexpr int ID_MENU_CLEAR = 1004;

// GTK moves the focus with Tab among a frame's controls by itself; on Windows
// the toolkit does that only for a window that is a control container, so
// there the frame is made one and Tab follows the creation order.
#ifdef __WXMSW__
using GUIFrameBase = wxNavigationEnabled<wxFrame>;
#else
using GUIFrameBase = wxFrame;
#endif

class GUIFrame : public GUIFrameBase
{
public:
    GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
             const wxSize& size, long style);
    ~GUIFrame() override;

    // Identifiers the toolkit allocated for the Connect and Disconnect items.
    int ConnectMenuId() const { return m_connectId; }
    int DisconnectMenuId() const { return m_disconnectId; }

    // The Server menu's "Connect to" list, one item a label, placed after
    // Connect; the items' identifiers are consecutive, and the first is
    // returned. Without labels there is no such list.
    int AddConnectToMenu(const std::vector<wxString>& labels);

protected:
    wxMenuBar* m_menuBar;
    wxMenu* m_serverMenu;
    wxMenu* m_editMenu;
    wxMenu* m_actionsMenu;
    wxMenu* m_helpMenu;
    wxStatusBar* m_statusBar;
    wxStaticText* m_hostnameLabel;
    wxStaticText* m_mapLabel;
    wxStaticText* m_playersLabel;
    wxStaticText* m_spareLabel;
    wxChoice* m_playerChoice;
    wxButton* m_kickButton;
    wxButton* m_banButton;
    wxTextCtrl* m_answerText;
    wxComboBox* m_commandCombo;
    wxTextCtrl* m_argumentText;
    wxButton* m_sendButton;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnConnect(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDisconnect(wxCommandEvent& event) { event.Skip(); }
    virtual void OnQuit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGetStatus(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbout(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPlayerSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnKick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBan(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAnswerKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnAnswerSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnCommandSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearAnswers(wxCommandEvent& event) { event.Skip(); }

private:
    void BuildMenus();
    void BuildControls();
    void WireEvents(bool connect);
    template <class Event>
    void Wire(bool connect, wxEvtHandler* source, const wxEventTypeTag<Event>& type,
              void (GUIFrame::*handler)(Event&), int id = wxID_ANY);
    void OnDpiChanged(wxDPIChangedEvent& event);

    int m_connectId = wxID_NONE;
    int m_disconnectId = wxID_NONE;
};
