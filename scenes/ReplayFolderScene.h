#pragma once

#include <cstdint>

#include "engine/core/String.h"
#include "engine/graphics/SpriteCollection.h"
#include "game/ReplayList.h"
#include "scenes/SlideScene.h"

class ImageButton;
class ImageDialog;
class ImageEditBox;
class Label;
class ListBox;
class Sprite;
class SpriteLayer;
class Window;

// What the stage result and the replay list share: both show the "Replay"
// folder in a list with an information panel beside it, and slide in from
// the right and out to the left.
class ReplayFolderScene : public SlideScene
{
public:
    enum
    {
        INFO_LABEL_COUNT = 5,
        LIST_ROW_HEIGHT = 30
    };

    // nBackgroundSprite: this screen's sprite of "data\BG1.kvp"; pszSceneSet:
    // its own collection; nPanelId: the information panel's id (its labels
    // take the next five); the panel's two heights inside its dialog.
    ReplayFolderScene(int nBackgroundSprite, const char* pszSceneSet, int nPanelId, int nPanelLowY, int nPanelHighY);
    ~ReplayFolderScene() override;

    // The folder's listing, as ReplayList gives it.
    virtual int ScanReplayFolder();
    virtual int AddReplayFile(const String& strPath);
    virtual int ClearReplayList();

    SpriteCollection m_SceneSet;
    ReplayList m_Replays;
    ImageDialog* m_pInfoPanel;
    Label* m_apInfoLabels[INFO_LABEL_COUNT];

protected:
    // The folder made and scanned, the clocks at 0, the cursor taken over,
    // the three collections loaded.
    void EnterCommon();
    // The music stopped, the cursor handed on, the collections, the list
    // and every control gone. Safe after an Enter that built nothing.
    void LeaveCommon();
    // The leaving click: the last one decides where to.
    void StartSlideOut();
    // In from the right, out to the left; the background's time is the
    // running clock.
    void GetSlide(Vector2* pMove, int* pAction, float* pTime) const override;

    // Layer nLayer of action 0 of a sprite of the scene set; null when missing.
    SpriteLayer* GetPlace(const char* pszSprite, int nLayer) const;
    Sprite* GetSkin(const char* pszName) const;
    ImageButton* MakeButton(int nID, const char* pszNormal, const char* pszHover, const char* pszPressed,
                            SpriteLayer* pPlace, const char* pszText);
    // The list box skinned by sprites 0-12 of the scene set, with one row per
    // listed replay.
    ListBox* MakeReplayListBox(int nID, SpriteLayer* pPlace);
    void FillReplayRows(ListBox* pList);
    // An edit box on sprite "EDITBOX" with its box and text area from the two layers.
    ImageEditBox* MakeNameEdit(int nID, SpriteLayer* pBox, SpriteLayer* pTextArea);
    // The hidden information panel with its five labels, added to pParent.
    void BuildInfoPanel(WindowContainerVZ* pParent);
    // The entry's mode, stage gain and summary score, the panel moved away
    // from the cursor; null empties the labels and hides the panel.
    void ShowReplayInfo(const ReplayEntry* pEntry);
    // A row chosen in the list: its name into the edit box (selected, with
    // the focus) and the panel shown; no row (-1) hides the panel.
    void ShowChosenReplay(int nRow, ImageEditBox* pNameEdit);
    // Null is no window.
    static void ShowWindow(Window* pWindow, int bShow);
    // The control pointers forgotten (the root container owns the controls).
    virtual void ForgetControls();

private:
    const char* const m_pszSceneSet;
    const int m_nPanelId;
    const int m_nPanelLowY;
    const int m_nPanelHighY;
};
