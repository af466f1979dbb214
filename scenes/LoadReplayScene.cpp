/*
 * Shows the saved replays in a view dialog, with a second dialog on top that asks before deleting.
 * Enter builds both, and Update moves the slide and refreshes which dialog reacts. OnEvent turns
 * clicks into file actions or into a pending scene name followed by a slide-out. View and Delete
 * take their file from the name edit box through GetOpeningPath, not from the list's selected row.
 */
#include "scenes/LoadReplayScene.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "game/GameShareData.h"
#include "game/SceneNames.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "platform/Files.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const REPLAY_SET_FILE = "data\\ShowReplay.kvp";
const int REPLAY_BACKGROUND_SPRITE = 3;
const int REPLAY_MUSIC = 3;
const int READ_BUFFER_SIZE = 1048576;
const int PANEL_LOW_Y = 253;
const int PANEL_HIGH_Y = 50;

// The IDs that sound on hover and click. The list, the edit box and the dialogs are left out, so
// their events stay silent.
int IsSceneButton(int nID)
{
    return nID == LoadReplayScene::ID_VIEW || nID == LoadReplayScene::ID_CANCEL || nID == LoadReplayScene::ID_DELETE ||
           nID == LoadReplayScene::ID_DELETE_CONFIRM || nID == LoadReplayScene::ID_DELETE_CANCEL;
}
}

LoadReplayScene::LoadReplayScene()
    : ReplayFolderScene(REPLAY_BACKGROUND_SPRITE, REPLAY_SET_FILE, ID_INFO_PANEL, PANEL_LOW_Y, PANEL_HIGH_Y),
      m_pViewDialog(nullptr), m_pReplayList(nullptr), m_pNameEdit(nullptr), m_pDeleteDialog(nullptr)
{
}

LoadReplayScene::~LoadReplayScene() {}

int LoadReplayScene::Enter()
{
    LogSceneEntered(this);
    EnterCommon();
    // Every leaving click replaces it.
    m_strPendingScene = SCENE_NAME_UPGRADE_OPTION;
    BuildControls();
    // Comes after BuildControls because it sets the state of the view dialog just made.
    UpdateButtons();
    PlayFrontEndMusic(GetGameShareData(this), REPLAY_MUSIC);
    return 1;
}

// The confirm dialog is built hidden along with the view dialog, so asking and cancelling only
// change its visibility.
void LoadReplayScene::BuildControls()
{
    m_pViewDialog = new ImageDialog;
    m_pViewDialog->m_nID = ID_DIALOG;
    m_pViewDialog->SetSkin(GetSkin("DLG_VIEW"));
    m_pViewDialog->SetPositionFromLayer(GetPlace("POSITION", 8));
    m_pViewDialog->SizeToImage();
    m_pViewDialog->SetDraggable(0);
    m_pViewDialog->SetVisible(1);
    AddChild(m_pViewDialog);
    m_pViewDialog->AddChild(
        MakeButton(ID_VIEW, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS", GetPlace("POSITION", 2), "View"));
    m_pViewDialog->AddChild(
        MakeButton(ID_DELETE, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS", GetPlace("POSITION", 3), "Delete"));
    m_pViewDialog->AddChild(
        MakeButton(ID_CANCEL, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS", GetPlace("POSITION", 4), "Cancel"));
    m_pReplayList = MakeReplayListBox(ID_LIST, GetPlace("POSITION", 0));
    m_pReplayList->SetText("View");
    m_pViewDialog->AddChild(m_pReplayList);
    BuildInfoPanel(m_pViewDialog);
    m_pNameEdit = MakeNameEdit(ID_NAME_EDIT, GetPlace("POSITION", 6), GetPlace("POSITION", 5));
    // The first replay's text goes into the edit box, so View and Delete have a name before a row
    // is picked. With no replays the entry is null and the box starts empty.
    const ReplayEntry* pFirst = m_Replays.GetEntry(0);
    m_pNameEdit->SetText(pFirst ? ReplayList::GetRowText(*pFirst) : String());
    m_pViewDialog->AddChild(m_pNameEdit);

    m_pDeleteDialog = new ImageDialog;
    // Same ID as the view dialog. OnEvent handles no case for it; the two are told apart by their
    // member pointers.
    m_pDeleteDialog->m_nID = ID_DIALOG;
    m_pDeleteDialog->SetSkin(GetSkin("DLG_CONFIRM"));
    m_pDeleteDialog->SizeToImage();
    m_pDeleteDialog->SetPositionFromLayer(GetPlace("POS_CONFIRM", 4));
    m_pDeleteDialog->SetVisible(0);
    AddChild(m_pDeleteDialog);
    Label* pQuestion = new Label;
    pQuestion->m_nID = 0;
    pQuestion->PlaceFromLayer(GetPlace("POS_CONFIRM", 0));
    pQuestion->SetFonts(GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_WHITE);
    pQuestion->SetText("Do you want to Delete ?");
    m_pDeleteDialog->AddChild(pQuestion);
    m_pDeleteDialog->AddChild(MakeButton(ID_DELETE_CONFIRM, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P",
                                         GetPlace("POS_CONFIRM", 1), "Delete"));
    m_pDeleteDialog->AddChild(MakeButton(ID_DELETE_CANCEL, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P",
                                         GetPlace("POS_CONFIRM", 2), "Cancel"));
}

// Runs on every Update, so showing or hiding the question needs no enabling code of its own.
int LoadReplayScene::UpdateButtons()
{
    SetEnabled(IsAcceptingInput());
    // While the question is visible the view dialog is disabled, so its list, name and buttons
    // cannot change what is about to be deleted.
    if (m_pViewDialog)
        m_pViewDialog->SetEnabled(!m_pDeleteDialog || !m_pDeleteDialog->m_bVisible);
    return 1;
}

// Tries to open the file instead of relying on the scanned list, since the name may be typed by
// hand or the file may be gone. No edit box, a name without a path and a file that does not open
// all give an empty string, so callers test just that.
String LoadReplayScene::GetOpeningPath() const
{
    if (!m_pNameEdit)
        return String();
    String strName;
    m_pNameEdit->GetText(strName);
    const String strPath = ReplayList::GetPathOfName(strName);
    if (strPath.IsEmpty())
        return String();
    FileReader probe;
    const int bOpens = probe.Open(strPath, READ_BUFFER_SIZE);
    // Closed before the path is handed back, because DeleteChosen may delete this very file next.
    probe.Close();
    return bOpens ? strPath : String();
}

// Looks the path up again at confirmation instead of keeping the one found when the question
// opened. A failed deletion is only logged; the folder is scanned again either way, so the rows
// follow what is on disk.
void LoadReplayScene::DeleteChosen()
{
    const String strPath = GetOpeningPath();
    if (strPath.IsEmpty())
        return;
    if (!Platform_DeleteFile(strPath.GetBuffer()))
        Log("Error : cannot delete the replay " + strPath);
    ShowReplayInfo(nullptr);
    ScanReplayFolder();
    if (m_pReplayList)
    {
        // Indices shift after a deletion: with row 1 gone, the old row 2 becomes row 1, and a kept
        // selection would point at another replay. It is cleared before the rows are refilled.
        m_pReplayList->SetSelectedIndex(-1);
        FillReplayRows(m_pReplayList);
    }
    ShowWindow(m_pDeleteDialog, 0);
}

// Scene buttons and list choices are handled here first, then every event goes on to the window
// container, whatever was done with it.
int LoadReplayScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    if (IsSceneButton(nID) && nCode == EVENT_MOUSEENTER)
        PlayFrontEndEffect(pData, SOUND_ID_HOVER);
    if (IsSceneButton(nID) && nCode == EVENT_BUTTON_CLICK)
    {
        // The click sounds whether or not the name opens.
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
        switch (nID)
        {
        case ID_VIEW:
        {
            const String strPath = GetOpeningPath();
            if (!strPath.IsEmpty())
            {
                // The play scene is told which file to play through the shared data, so this is
                // set before the scene change starts.
                if (pData)
                    pData->m_strReplayFile = strPath;
                m_strPendingScene = SCENE_NAME_PLAY_REPLAY_ANY_FILE;
                StartSlideOut();
            }
            break;
        }
        case ID_DELETE:
            // The question appears only for a file that opens right now; otherwise the click does
            // nothing but sound.
            if (!GetOpeningPath().IsEmpty())
                ShowWindow(m_pDeleteDialog, 1);
            break;
        case ID_DELETE_CONFIRM:
            DeleteChosen();
            break;
        case ID_DELETE_CANCEL:
            ShowWindow(m_pDeleteDialog, 0);
            break;
        case ID_CANCEL:
            m_strPendingScene = SCENE_NAME_MAIN_MENU;
            StartSlideOut();
            break;
        default:
            break;
        }
    }
    else if (nCode == EVENT_LIST_SELECT && nID == ID_LIST && m_pReplayList)
    {
        // The edit box goes along with the index because later actions read the name from there.
        ShowChosenReplay(m_pReplayList->GetSelectedIndex(), m_pNameEdit);
    }
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

int LoadReplayScene::Update(float fElapsedTime, int)
{
    // The slide moves first, so UpdateButtons asks IsAcceptingInput about this frame's state.
    UpdateSlide(fElapsedTime);
    UpdateButtons();
    return 1;
}

// Clears the pointers without deleting the controls. The null tests in UpdateButtons,
// GetOpeningPath, DeleteChosen and OnEvent depend on this once the controls are gone.
void LoadReplayScene::ForgetControls()
{
    ReplayFolderScene::ForgetControls();
    m_pViewDialog = nullptr;
    m_pReplayList = nullptr;
    m_pNameEdit = nullptr;
    m_pDeleteDialog = nullptr;
}

int LoadReplayScene::Leave()
{
    LeaveCommon();
    LogSceneLeft(this);
    return 1;
}
