/*
 * Tells how a stage ended and lets the player keep it as a replay. Enter picks one saved file from
 * the mode folder; which file it is decides the scene that follows, and its contents fill
 * m_Progress and m_Gain. The screen is then three dialogs, built together and shown or hidden as
 * OnEvent answers clicks. Update advances the slide and then refreshes the text and the enabled
 * flags, so a click handler only has to change what is visible. OK and a successful save both end
 * in the slide-out, after which the pending scene becomes the next one.
 */
#include "scenes/ShowResultScene.h"

#include "engine/core/Log.h"
#include "game/GameShareData.h"
#include "game/SceneNames.h"
#include "game/StageRecords.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/TextAlign.h"
#include "platform/Files.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const RESULT_SET_FILE = "data\\ShowResult.kvp";
const int RESULT_BACKGROUND_SPRITE = 2;
const int RESULT_MUSIC = 3;
// That this file loads is the sign of a cleared stage, and it is also the file SaveReplay copies
// in that case.
const char* const CLEARED_STAGE_FILE = "Replay.Opt";
const char* const LAST_GAME_FILE = "LastGame.Opt";
const char* const DEFAULT_REPLAY_NAME = "Replay";
// The information panel's height inside the save dialog: low while the cursor
// is in the upper part of the screen, high otherwise.
const int PANEL_LOW_Y = 267;
const int PANEL_HIGH_Y = 63;

// Windows left out here, such as the name edit and the information panel, make no sound when the
// mouse enters them.
int IsHoverSounding(int nID)
{
    switch (nID)
    {
    case ShowResultScene::ID_OK:
    case ShowResultScene::ID_SAVE_REPLAY:
    case ShowResultScene::ID_LIST:
    case ShowResultScene::ID_SAVE:
    case ShowResultScene::ID_CANCEL:
    case ShowResultScene::ID_REPLACE:
    case ShowResultScene::ID_REPLACE_CANCEL:
        return 1;
    default:
        return 0;
    }
}
}

// The control pointers must start null: Enter can return before BuildControls, and
// UpdateResultText and SaveReplay test them.
ShowResultScene::ShowResultScene()
    : ReplayFolderScene(RESULT_BACKGROUND_SPRITE, RESULT_SET_FILE, ID_INFO_PANEL, PANEL_LOW_Y, PANEL_HIGH_Y),
      m_pResultText(nullptr), m_pResultDialog(nullptr), m_pSaveDialog(nullptr),
      m_pReplayList(nullptr), m_pNameEdit(nullptr), m_pOverwriteDialog(nullptr)
{
}

ShowResultScene::~ShowResultScene() {}

// Tests each candidate by really loading it into a scratch object, so a file that exists but does
// not load is passed over. If both load, the result is the Replay.Opt path with *pbCleared at 1;
// if only the other loads, its path with 0. The flag is 0 for an empty result too, so callers must
// check the path first.
String ShowResultScene::FindSourceFile(int* pbCleared)
{
    GameShareData* pData = GetGameShareData(this);
    *pbCleared = 0;
    if (!pData)
        return String();
    const String strFolder = pData->GetModeDirectory(pData->m_nGameMode);
    // The cleared stage first: a last game left from an earlier game must
    // not hide it.
    GameProgress scratch;
    if (scratch.LoadFromFile(strFolder + CLEARED_STAGE_FILE))
    {
        *pbCleared = 1;
        return strFolder + CLEARED_STAGE_FILE;
    }
    if (scratch.LoadFromFile(strFolder + LAST_GAME_FILE))
        return strFolder + LAST_GAME_FILE;
    return String();
}

int ShowResultScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_Gain.Reset();
    m_Progress.Reset();
    EnterCommon();
    // Assumes a cleared stage until the source file says otherwise. It follows the common entry
    // work because EnterSlide empties the pending scene.
    m_strPendingScene = SCENE_NAME_UPGRADE_OPTION;

    int bCleared = 0;
    const String strSource = FindSourceFile(&bCleared);
    if (strSource.IsEmpty())
    {
        // Nothing tells how the stage ended: the player goes back to the menu
        // rather than out of the game.
        Log("Error : no saved stage tells the stage's result; back to the main menu");
        // Set as the next scene directly, not as the pending one, so no slide-out is waited for.
        // No controls exist on this path.
        m_strNextScene = SCENE_NAME_MAIN_MENU;
        return 1;
    }
    // Read again because FindSourceFile loaded it only into its scratch object.
    m_Progress.LoadFromFile(strSource);
    if (!bCleared)
    {
        // Game over: the flag is kept in the shared data, so it is still there once this scene has
        // been left.
        m_strPendingScene = SCENE_NAME_HIGH_SCORE;
        if (pData)
            pData->m_bHighScoreEntry = 1;
    }
    // The records come from the same file as m_Progress, so the stage's gain and the game's total
    // belong to the same moment. Only the gain record is kept.
    GameProgress aRecords[STAGE_RECORD_COUNT];
    ReadStageRecordsFromFile(strSource, aRecords);
    m_Gain = aRecords[STAGE_RECORD_GAIN];

    BuildControls();
    // Run once here so that the text and the enabled flags are already right before the first
    // Update.
    UpdateResultText();
    PlayFrontEndMusic(pData, RESULT_MUSIC);
    return 1;
}

// Creates all three dialogs at once, with only the result dialog visible. They share ID_DIALOG, so
// code tells them apart by pointer and not by id. Each is handed to AddChild, and this class never
// deletes them; the members are just references for later use.
void ShowResultScene::BuildControls()
{
    m_pResultDialog = new ImageDialog;
    m_pResultDialog->m_nID = ID_DIALOG;
    m_pResultDialog->SetSkin(GetSkin("DLG_CONFIRM"));
    m_pResultDialog->SizeToImage();
    m_pResultDialog->SetPositionFromLayer(GetPlace("POS_CONFIRM", 5));
    m_pResultDialog->SetVisible(1);
    AddChild(m_pResultDialog);

    m_pResultText = new ImageEditBox;
    m_pResultText->m_nID = ID_RESULT_TEXT;
    m_pResultText->SetNormalSkin(GetSkin("EDITBOX_CONFIRM"));
    m_pResultText->SetDisabledSkin(GetSkin("EDITBOX_CONFIRM"));
    m_pResultText->SizeToImage();
    m_pResultText->SetPlacement(GetPlace("POS_CONFIRM", 1), GetPlace("POS_CONFIRM", 0));
    m_pResultText->SetFonts(GUI_FONT_BROWN, GUI_FONT_BLUE, GUI_FONT_WHITE);
    m_pResultText->SetAlign(ALIGN_CENTER);
    // It only shows the text.
    m_pResultText->SetEnabled(0);
    m_pResultDialog->AddChild(m_pResultText);
    m_pResultDialog->AddChild(MakeButton(ID_OK, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P",
                                         GetPlace("POS_CONFIRM", 2), "OK"));
    m_pResultDialog->AddChild(MakeButton(ID_SAVE_REPLAY, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P",
                                         GetPlace("POS_CONFIRM", 3), "Save Replay"));

    m_pSaveDialog = new ImageDialog;
    m_pSaveDialog->m_nID = ID_DIALOG;
    m_pSaveDialog->SetSkin(GetSkin("DLG_VIEW"));
    m_pSaveDialog->SetPositionFromLayer(GetPlace("POSITION", 7));
    m_pSaveDialog->SizeToImage();
    m_pSaveDialog->SetDraggable(0);
    m_pSaveDialog->SetVisible(0);
    AddChild(m_pSaveDialog);
    m_pSaveDialog->AddChild(
        MakeButton(ID_SAVE, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS", GetPlace("POSITION", 2), "Save"));
    m_pSaveDialog->AddChild(
        MakeButton(ID_CANCEL, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS", GetPlace("POSITION", 3), "Cancel"));
    m_pReplayList = MakeReplayListBox(ID_LIST, GetPlace("POSITION", 0));
    m_pReplayList->SetText("Save");
    m_pSaveDialog->AddChild(m_pReplayList);
    BuildInfoPanel(m_pSaveDialog);
    m_pNameEdit = MakeNameEdit(ID_NAME_EDIT, GetPlace("POSITION", 5), GetPlace("POSITION", 4));
    // Pressing Save without typing anything therefore saves under this default name.
    m_pNameEdit->SetText(DEFAULT_REPLAY_NAME);
    m_pNameEdit->SelectAll();
    m_pSaveDialog->AddChild(m_pNameEdit);

    m_pOverwriteDialog = new ImageDialog;
    m_pOverwriteDialog->m_nID = ID_DIALOG;
    m_pOverwriteDialog->SetSkin(GetSkin("DLG_CONFIRM2"));
    m_pOverwriteDialog->SizeToImage();
    m_pOverwriteDialog->SetPositionFromLayer(GetPlace("POS_CONFIRM2", 4));
    m_pOverwriteDialog->SetVisible(0);
    AddChild(m_pOverwriteDialog);
    Label* pQuestion = new Label;
    pQuestion->m_nID = 0;
    pQuestion->PlaceFromLayer(GetPlace("POS_CONFIRM2", 0));
    pQuestion->SetFonts(GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_WHITE);
    pQuestion->SetText(" File was Exists !!\r\n Do you want to Replace ?");
    m_pOverwriteDialog->AddChild(pQuestion);
    m_pOverwriteDialog->AddChild(MakeButton(ID_REPLACE, "BTN_CONFIRM_N2", "BTN_CONFIRM_H2", "BTN_CONFIRM_P2",
                                            GetPlace("POS_CONFIRM2", 1), "Replace it"));
    m_pOverwriteDialog->AddChild(MakeButton(ID_REPLACE_CANCEL, "BTN_CONFIRM_N2", "BTN_CONFIRM_H2", "BTN_CONFIRM_P2",
                                            GetPlace("POS_CONFIRM2", 2), "Cancel"));
}

// Runs every frame, so the text is set again only when it differs. A gain of 1200 points and 300
// money in a game with 5000 points gives "Stage Score : 1200", "Money : 300" and "Summary : 5000"
// on three lines.
int ShowResultScene::UpdateResultText()
{
    if (m_pResultText)
    {
        const String strText = String("Stage Score : ") + String(m_Gain.GetSummaryScore(), 10) + "\nMoney : " +
                               String(m_Gain.GetMoney(), 10) + "\nSummary : " +
                               String(m_Progress.GetSummaryScore(), 10);
        if (strText != m_pResultText->m_strText)
            m_pResultText->SetText(strText);
    }
    // Turns the whole container off during both slides, for example while m_fSlideIn is still 0.4.
    SetEnabled(IsAcceptingInput());
    // The dialogs stack: each open one holds the one under it.
    if (m_pResultDialog)
        m_pResultDialog->SetEnabled(!m_pSaveDialog || !m_pSaveDialog->m_bVisible);
    // With the save and overwrite dialogs both open, the result and save dialogs are off and just
    // the question can be answered. Hiding the question turns the save dialog back on at the next
    // refresh.
    if (m_pSaveDialog)
        m_pSaveDialog->SetEnabled(!m_pOverwriteDialog || !m_pOverwriteDialog->m_bVisible);
    return 1;
}

// Save calls this with 1 and Replace with 0. Both read the name from the edit box, which sits in
// the save dialog and is held while the question is open, so Replace writes to the name that was
// asked about. Each return of 0 leaves the open dialogs as they are, apart from the question that
// may be added.
int ShowResultScene::SaveReplay(int bFailIfExists)
{
    int bCleared = 0;
    const String strSource = FindSourceFile(&bCleared);
    if (strSource.IsEmpty() || !m_pNameEdit)
        return 0;
    String strName;
    m_pNameEdit->GetText(strName);
    const String strTarget = ReplayList::GetPathOfName(strName);
    if (strTarget.IsEmpty())
    {
        // Only a plain name ever becomes a path; the name itself may hold anything.
        Log("Error : the replay's name is no plain file name; nothing was saved");
        return 0;
    }
    if (!Platform_CopyFile(strSource.GetBuffer(), strTarget.GetBuffer(), bFailIfExists))
    {
        // A failed copy does not say why it failed. The question is asked only if the target is a
        // listed replay; other failures, and a failed replacement, are logged.
        if (bFailIfExists && m_Replays.IsListed(strTarget))
            ShowWindow(m_pOverwriteDialog, 1);
        else
            Log("Error : cannot save the replay " + strTarget);
        return 0;
    }
    // Both are hidden because Save and Replace each end up here.
    ShowWindow(m_pSaveDialog, 0);
    ShowWindow(m_pOverwriteDialog, 0);
    // A saved replay closes the screen just as OK does, so the player cannot go on to save a
    // second one.
    StartSlideOut();
    return 1;
}

// The hover sound is checked apart from the clicks. The click cases do not look at the slide
// clocks themselves; the enabled flags set by UpdateResultText cover that.
int ShowResultScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    if (nCode == EVENT_MOUSEENTER && IsHoverSounding(nID))
        PlayFrontEndEffect(pData, SOUND_ID_HOVER);
    if (nCode == EVENT_BUTTON_CLICK)
    {
        switch (nID)
        {
        case ID_OK:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            StartSlideOut();
            break;
        case ID_SAVE_REPLAY:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            ShowWindow(m_pSaveDialog, 1);
            break;
        case ID_CANCEL:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            ShowWindow(m_pSaveDialog, 0);
            break;
        case ID_SAVE:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            SaveReplay(1);
            break;
        case ID_REPLACE:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            SaveReplay(0);
            break;
        case ID_REPLACE_CANCEL:
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            ShowWindow(m_pOverwriteDialog, 0);
            break;
        default:
            break;
        }
    }
    else if (nCode == EVENT_LIST_SELECT && nID == ID_LIST && m_pReplayList)
    {
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
        ShowChosenReplay(m_pReplayList->GetSelectedIndex(), m_pNameEdit);
    }
    // Events handled above are passed on to the container as well, and its answer is the one
    // returned.
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

// The refresh comes after the slide, so a dialog opened by a click in this frame holds the one
// under it at once. The input itself was handled with the flags of the previous refresh.
int ShowResultScene::Update(float fElapsedTime, int)
{
    UpdateSlide(fElapsedTime);
    UpdateResultText();
    return 1;
}

// Only drops the pointers and deletes nothing. Any control member added to this class has to be
// cleared here too, or it would outlive its window.
void ShowResultScene::ForgetControls()
{
    ReplayFolderScene::ForgetControls();
    m_pResultText = nullptr;
    m_pResultDialog = nullptr;
    m_pSaveDialog = nullptr;
    m_pReplayList = nullptr;
    m_pNameEdit = nullptr;
    m_pOverwriteDialog = nullptr;
}

int ShowResultScene::Leave()
{
    LeaveCommon();
    LogSceneLeft(this);
    return 1;
}
