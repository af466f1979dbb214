#pragma once

#include <cstdint>

#include "game/GameProgress.h"
#include "scenes/ReplayFolderScene.h"

// After every stage the play scene ends: tells from the mode folder's saved
// files whether the stage was cleared or the game is over, shows what the
// stage earned and the game's summary score, offers to save the stage as a
// named replay in "Replay", and slides on to the shop (a cleared stage) or to
// the high scores with the name entry (a game over).
class ShowResultScene : public ReplayFolderScene
{
public:
    enum ControlId
    {
        ID_DIALOG = 0,
        ID_LIST = 1,
        ID_NAME_EDIT = 2,
        ID_SAVE = 3,
        ID_CANCEL = 4,
        ID_REPLACE = 6,
        ID_REPLACE_CANCEL = 7,
        ID_OK = 0x10000,
        ID_SAVE_REPLAY = 0x10001,
        ID_RESULT_TEXT = 0x20000,
        ID_INFO_PANEL = 0x30001
    };

    ShowResultScene();
    ~ShowResultScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // The result text and which dialogs react. 1.
    virtual int UpdateResultText();
    // Copies the stage's saved file to the typed name's replay; 1 when it was
    // written. bFailIfExists: Save (an existing file asks to be replaced).
    virtual int SaveReplay(int bFailIfExists);

    // Only money and summary score: what the stage earned.
    GameProgress m_Gain;
    // The game as the stage ended.
    GameProgress m_Progress;
    ImageEditBox* m_pResultText;
    ImageDialog* m_pResultDialog;
    ImageDialog* m_pSaveDialog;
    ListBox* m_pReplayList;
    ImageEditBox* m_pNameEdit;
    ImageDialog* m_pOverwriteDialog;

protected:
    void ForgetControls() override;

private:
    // The mode folder's saved file that tells the outcome; empty when none loads.
    String FindSourceFile(int* pbCleared);
    void BuildControls();
};
