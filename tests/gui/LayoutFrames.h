#pragma once
// Main-window layouts for the window tests: the members opened up for
// inspection, and a frame that records which handler each event reached.

#include <wx/event.h>
#include <wx/statbox.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "ui/GUIFrame.h"

// The layout with the base handlers only, built from the values the program uses.
class OpenGUIFrame : public GUIFrame
{
public:
    OpenGUIFrame()
        : GUIFrame(nullptr, wxID_ANY, "Veltrane", wxDefaultPosition, wxSize(600, 500),
                   wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
    {
    }

    using GUIFrame::m_actionsMenu;
    using GUIFrame::m_answerText;
    using GUIFrame::m_argumentText;
    using GUIFrame::m_banButton;
    using GUIFrame::m_commandCombo;
    using GUIFrame::m_editMenu;
    using GUIFrame::m_helpMenu;
    using GUIFrame::m_hostnameLabel;
    using GUIFrame::m_kickButton;
    using GUIFrame::m_mapLabel;
    using GUIFrame::m_menuBar;
    using GUIFrame::m_playerChoice;
    using GUIFrame::m_playersLabel;
    using GUIFrame::m_sendButton;
    using GUIFrame::m_serverMenu;
    using GUIFrame::m_spareLabel;
    using GUIFrame::m_statusBar;

    // The group box with this label; the boxes are not members of the layout.
    wxStaticBox* GroupBox(const wxString& label) const
    {
        for (wxWindow* child : GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == label)
                return box;
        return nullptr;
    }
};

// Records every handler call with the event's source. Key events are skipped
// afterwards so that the toolkit's default processing (typing, menu
// accelerators) goes on as it does with the base handlers.
class RecordingFrame : public OpenGUIFrame
{
public:
    struct Call
    {
        std::string handler;
        wxObject* source;
    };
    std::vector<Call> calls;

    bool Received(const std::string& handler, wxObject* source) const
    {
        for (const Call& call : calls)
            if (call.handler == handler && call.source == source)
                return true;
        return false;
    }

protected:
    void OnClose(wxCloseEvent& event) override { Record("OnClose", event); }
    void OnKeyDown(wxKeyEvent& event) override
    {
        Record("OnKeyDown", event);
        event.Skip();
    }
    void OnConnect(wxCommandEvent& event) override { Record("OnConnect", event); }
    void OnDisconnect(wxCommandEvent& event) override { Record("OnDisconnect", event); }
    void OnQuit(wxCommandEvent& event) override { Record("OnQuit", event); }
    void OnFind(wxCommandEvent& event) override { Record("OnFind", event); }
    void OnClearAnswers(wxCommandEvent& event) override { Record("OnClearAnswers", event); }
    void OnGetStatus(wxCommandEvent& event) override { Record("OnGetStatus", event); }
    void OnAbout(wxCommandEvent& event) override { Record("OnAbout", event); }
    void OnPlayerSelected(wxCommandEvent& event) override { Record("OnPlayerSelected", event); }
    void OnKick(wxCommandEvent& event) override { Record("OnKick", event); }
    void OnBan(wxCommandEvent& event) override { Record("OnBan", event); }
    void OnAnswerKillFocus(wxFocusEvent& event) override { Record("OnAnswerKillFocus", event); }
    void OnAnswerSetFocus(wxFocusEvent& event) override { Record("OnAnswerSetFocus", event); }
    void OnCommandSelected(wxCommandEvent& event) override { Record("OnCommandSelected", event); }
    void OnSend(wxCommandEvent& event) override { Record("OnSend", event); }

private:
    void Record(const char* handler, wxEvent& event)
    {
        calls.push_back({handler, event.GetEventObject()});
    }
};

// One test's frame: destroyed when the test ends, unless it already went.
template <class Frame> class FrameUnderTest
{
public:
    FrameUnderTest() : m_frame(new Frame) {}
    ~FrameUnderTest()
    {
        if (m_frame)
            m_frame->Destroy();
    }
    FrameUnderTest(const FrameUnderTest&) = delete;
    FrameUnderTest& operator=(const FrameUnderTest&) = delete;

    Frame* operator->() const { return m_frame; }
    Frame& operator*() const { return *m_frame; }
    bool Gone() const { return !m_frame; }

private:
    wxWeakRef<Frame> m_frame;
};
