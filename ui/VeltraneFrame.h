#pragma once
// The main window: the layout of GUIFrame, rendered from the controller's
// window state in one place (Render), with every user event handed to the
// console controller, which decides. The answers pane and Find in it are the
// window's own.

#include <wx/fdrepdlg.h>

#include <memory>
#include <vector>

#include "config/StartupFiles.h"
#include "controller/ConsoleController.h"
#include "controller/ConsoleView.h"
#include "controller/UserDialogs.h"
#include "ui/AnswersPaneControl.h"
#include "ui/GUIFrame.h"

class wxFindDialogEvent;
class wxFindReplaceDialog;

class VeltraneFrame : public GUIFrame, public ConsoleView
{
public:
    // `dialogs` answers the modal questions (the toolkit's dialogs when null);
    // `startupDir` is where config.txt, commands.txt and servers.txt are looked for.
    explicit VeltraneFrame(wxWindow* parent, UserDialogs* dialogs = nullptr,
                           const wxString& startupDir = StartupDirectory());
    ~VeltraneFrame() override;

    // ConsoleView: what the controller shows and reads.
    void Render(const WindowState& state) override;
    CommandLine TypedLine() const override;
    void ShowLine(const CommandLine& line, bool focusArgument) override;
    void ClearArgument() override;
    void SetCommandWords(const std::vector<wxString>& words) override;
    void ListServers(const std::vector<wxString>& labels) override;
    void AppendAnswer(const wxString& text) override;
    void StreamText(const wxString& text) override;
    void StreamLines(const wxString& text) override;
    void StartOnNewLine() override;
    void SetQuestionOpen(bool open) override;
    wxWindow* DialogParent() override { return this; }
    void EndProgram() override;

protected:
    // What Render last put on screen.
    const WindowState& Shown() const { return m_shown; }

    void OnClose(wxCloseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnConnect(wxCommandEvent& event) override;
    void OnDisconnect(wxCommandEvent& event) override;
    void OnQuit(wxCommandEvent& event) override;
    void OnGetStatus(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event) override;
    void OnPlayerSelected(wxCommandEvent& event) override;
    void OnKick(wxCommandEvent& event) override;
    void OnBan(wxCommandEvent& event) override;
    void OnAnswerKillFocus(wxFocusEvent& event) override;
    void OnAnswerSetFocus(wxFocusEvent& event) override;
    void OnCommandSelected(wxCommandEvent& event) override;
    void OnSend(wxCommandEvent& event) override;
    void OnFind(wxCommandEvent& event) override;
    void OnClearAnswers(wxCommandEvent& event) override;

private:
    void OnConnectTo(wxCommandEvent& event);
    void OnFindNext(wxFindDialogEvent& event);
    void OnFindClose(wxFindDialogEvent& event);
    void ShowStatus(const wxString& message);
    void ShowServerInfo(const WindowState& state);

    std::unique_ptr<UserDialogs> m_ownDialogs;

protected:
    AnswersPaneControl m_pane;

private:
    ConsoleController m_controller;
    WindowState m_shown; // what Render last put on screen
    bool m_renderedOnce = false;
    int m_firstListedId = wxID_NONE; // the menu item of the first listed server
    wxFindReplaceData m_findData;
    wxFindReplaceDialog* m_findDialog = nullptr; // while open
};
