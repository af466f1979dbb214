#pragma once

#include <cstdint>

#include "scenes/ReplayFolderScene.h"

// The saved replays of "Replay": lists them with their mode, what the stage
// earned and the game's summary score, plays one through the play scene's
// any-file replay (which comes back here), deletes one after a question, or
// goes back to the main menu.
class LoadReplayScene : public ReplayFolderScene
{
public:
    enum ControlId
    {
        ID_DIALOG = 0,
        ID_LIST = 1,
        ID_NAME_EDIT = 2,
        ID_VIEW = 3,
        ID_CANCEL = 4,
        ID_DELETE = 5,
        ID_DELETE_CONFIRM = 6,
        ID_DELETE_CANCEL = 7,
        ID_INFO_PANEL = 0x10001
    };

    LoadReplayScene();
    ~LoadReplayScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Which dialogs react. 1.
    virtual int UpdateButtons();

    ImageDialog* m_pViewDialog;
    ListBox* m_pReplayList;
    ImageEditBox* m_pNameEdit;
    ImageDialog* m_pDeleteDialog;

protected:
    void ForgetControls() override;

private:
    void BuildControls();
    // The path of the name in the edit box when that file opens; else empty.
    String GetOpeningPath() const;
    void DeleteChosen();
};
