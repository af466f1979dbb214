/*
 * Lets the player choose, add, rename or delete a profile, which is a folder on disk, and then go
 * on to the main menu. Enter reads the names and builds three dialogs, showing the name dialog at
 * once when no profile exists. Events arrive in OnEvent, which passes button clicks to OnClick and
 * then refreshes the buttons. The name dialog serves several purposes, and m_nAction tells
 * ConfirmName which one is under way. m_nSelected indexes both m_Names and the rows of the list
 * box, so the two must change together.
 */
#include "scenes/SelectProfileScene.h"

#include "engine/core/FileOwnership.h"
#include "engine/frame/InputState.h"
#include "engine/core/Log.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameShareData.h"
#include "game/PlayerFolders.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/ListView.h"
#include "gui/TextAlign.h"
#include "platform/Files.h"
#include "scenes/FrontEnd.h"
#include "game/SceneNames.h"

namespace
{
const char* const SCREEN_COLLECTION_FILE = "data\\SelectProfile.kvp";
const char* const LIST_COLLECTION_FILE = "data\\SelectProfileList.kvp";
const char* const CURSOR_SPRITE_FILE = "data\\CURSOR.spr";
const int PROFILE_MUSIC = 0;

// The buttons that give the hover cursor, the sounds and the clicks. OnEvent passes a click to
// OnClick only for an id in this table, so a new button must be entered here too.
const int SCENE_CONTROLS[] = {
    SelectProfileScene::ID_ADD,         SelectProfileScene::ID_EDIT,      SelectProfileScene::ID_DELETE,
    SelectProfileScene::ID_ACCEPT,      SelectProfileScene::ID_CANCEL,    SelectProfileScene::ID_YES,
    SelectProfileScene::ID_NO,          SelectProfileScene::ID_MESSAGE_OK, SelectProfileScene::ID_NAME_OK,
    SelectProfileScene::ID_NAME_CANCEL,
};

// Bounds of the named action at time 0. A missing sprite or action, or a failed GetBounds, gives a
// default Rect instead of whatever the failed call may have left behind.
Rect ActionBounds(const Sprite* pSprite, const char* pszAction)
{
    Rect r;
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszAction) : nullptr;
    if (!pAction || !pAction->GetBounds(&r, 0.0f))
        r = Rect();
    return r;
}

// The window's corner at the layer's, at time 0; a missing layer leaves it.
void PlaceAtLayer(Window* pWindow, const SpriteLayer* pLayer)
{
    Rect r;
    if (pLayer && pLayer->GetBounds(&r, 0.0f))
        pWindow->SetPosition(Vector2(static_cast<float>(r.left), static_cast<float>(r.top)));
}

}

// The empty parentheses set the button arrays to null, which the helpers test for before they
// touch a control.
SelectProfileScene::SelectProfileScene()
    : m_fClock(0.0f), m_pBackground(nullptr), m_pCursor(nullptr), m_pDialogSkin(nullptr),
      m_pDialogSmallSkin(nullptr), m_nSelected(-1), m_nAction(ACTION_NONE), m_nSavedAction(ACTION_NONE),
      m_nCursorAction(0), m_pMainDialog(nullptr), m_pNameDialog(nullptr), m_pSmallDialog(nullptr),
      m_pListBox(nullptr), m_pProfileEdit(nullptr), m_pNameEdit(nullptr), m_apMainButtons(), m_apNameButtons(),
      m_apMessageButtons()
{
}

SelectProfileScene::~SelectProfileScene()
{
    // The controls go with the root container; the cursor is the scene's own.
    delete m_pCursor;
}

// Returns whether there is at least one profile, and Enter chooses the opening dialog by that.
int SelectProfileScene::LoadProfileList()
{
    ListPlayers(m_Names);
    return m_Names.GetCount() > 0;
}

// Returns 1 only when the player's folder was made. The name is checked before GetPlayerFolder
// turns it into a path, and ConfirmName adds the player to the list only after a 1.
int SelectProfileScene::CreateProfileDir(const String& strName, int bCreateRoot)
{
    // An existing "profile" is fine; one that cannot be made fails the player's folder below.
    if (bCreateRoot)
        Platform_CreateFolder(PROFILE_FOLDER);
    // Only a player's name ever becomes a path.
    if (!IsPlayerName(strName))
    {
        Log(String("Error : refused to create the profile folder \"") + strName + "\"");
        return 0;
    }
    if (!Platform_CreateFolder(GetPlayerFolder(strName).GetBuffer()))
    {
        Log(String("Error : cannot create the profile folder \"") + strName + "\"");
        return 0;
    }
    return 1;
}

// Changes the folder alone. ConfirmName updates m_Names and the list box after a 1, so a failure
// here leaves both as they were.
int SelectProfileScene::RenameProfileDir(const String& strOld, const String& strNew)
{
    if (!IsPlayerName(strOld) || !IsPlayerName(strNew))
    {
        Log(String("Error : refused to rename the profile folder \"") + strOld + "\"");
        return 0;
    }
    if (!Platform_Rename(GetPlayerFolder(strOld).GetBuffer(), GetPlayerFolder(strNew).GetBuffer()))
    {
        Log(String("Error : cannot rename the profile folder \"") + strOld + "\" to \"" + strNew + "\"");
        return 0;
    }
    return 1;
}

int SelectProfileScene::DeleteProfileDir(const String& strName)
{
    // A listed name is a player's folder under "profile"; anything else is
    // never deleted.
    if (!IsPlayerName(strName))
    {
        Log(String("Error : refused to delete the profile folder \"") + strName + "\"");
        return 0;
    }
    return DeleteTree(GetPlayerFolder(strName).GetBuffer());
}

// Compares without regard to case, as Windows does with folder names: with "Anna" listed, "ANNA"
// is a duplicate. A rename must allow for the profile's own entry, which is found here as well.
int SelectProfileScene::IsDuplicateName(const String& strName)
{
    const String strUpper = strName.GetUpper();
    for (int i = 0; i < m_Names.GetCount(); ++i)
    {
        if (m_Names[i].GetUpper() == strUpper)
            return 1;
    }
    return 0;
}

// Switches input and visibility together. Code that wants a dialog to stay in sight but not react,
// as behind a message, calls SetEnabled alone.
void SelectProfileScene::Enable(Window* pWindow, int bOn)
{
    if (!pWindow)
        return;
    pWindow->SetEnabled(bOn);
    pWindow->SetVisible(bOn);
}

// Kind 0 shows Yes and No, kind 1 shows the single Ok. Opening hides no button, so each message
// relies on the previous one having been closed, which hides all three.
void SelectProfileScene::ShowSmallDialog(int bShow, int nKind, int nAction, int bSetAction)
{
    Enable(m_pSmallDialog, bShow);
    // Without bSetAction the action under way stays in m_nAction and carries on after the message.
    if (bSetAction)
        m_nAction = nAction;
    if (bShow)
    {
        if (nKind == 0)
        {
            Enable(m_apMessageButtons[0], 1);
            Enable(m_apMessageButtons[1], 1);
        }
        else if (nKind == 1)
        {
            Enable(m_apMessageButtons[2], 1);
        }
    }
    else
    {
        for (ImageButton* pButton : m_apMessageButtons)
            Enable(pButton, 0);
    }
}

// Unlike ShowSmallDialog this sets m_nAction on each call, also when closing. Ok appears whenever
// the dialog opens, Cancel only for kind 1; closing hides both, and the text is replaced either
// way.
void SelectProfileScene::ShowNameDialog(int bShow, int nKind, int nAction, const String& strText)
{
    m_nAction = nAction;
    Enable(m_pNameDialog, bShow);
    Enable(m_pNameEdit, bShow);
    if (m_pNameEdit)
        m_pNameEdit->SetText(strText);
    if (bShow)
    {
        // Opened to take a name: typing goes to its field, and to no other.
        if (m_pNameEdit)
            m_pNameEdit->SetFocus(1);
        Enable(m_apNameButtons[0], 1);
        if (nKind == 1)
            Enable(m_apNameButtons[1], 1);
    }
    else
    {
        for (ImageButton* pButton : m_apNameButtons)
            Enable(pButton, 0);
    }
}

void SelectProfileScene::ShowButtons(int bOn)
{
    for (int i = 0; i < MAIN_BUTTON_COUNT; ++i)
        ShowButton(i, bOn);
}

// An index outside the array is ignored.
void SelectProfileScene::ShowButton(int i, int bOn)
{
    if (i >= 0 && i < MAIN_BUTTON_COUNT)
        Enable(m_apMainButtons[i], bOn);
}

// Brings the buttons and the highlighted row in line with m_Names and m_nSelected. The add button
// is left alone, since adding needs no selection.
void SelectProfileScene::UpdateButtons()
{
    const GameShareData* pData = GetGameShareData(this);
    // Both tests are needed: DeleteSelected leaves m_nSelected at 0 even when it has removed the
    // last name.
    const int bSelected = m_Names.GetCount() > 0 && m_nSelected >= 0;
    for (const int i : {MAIN_EDIT, MAIN_DELETE, MAIN_ACCEPT})
    {
        if (m_apMainButtons[i])
            m_apMainButtons[i]->SetEnabled(bSelected);
    }
    // Cancel goes back to the main menu with the current player unchanged, so it is offered only
    // while that player is still in the list.
    int bCurrentListed = 0;
    if (pData && !pData->m_strPlayerName.IsEmpty())
    {
        for (int i = 0; i < m_Names.GetCount(); ++i)
        {
            if (m_Names[i] == pData->m_strPlayerName)
                bCurrentListed = 1;
        }
    }
    if (m_apMainButtons[MAIN_CANCEL])
        m_apMainButtons[MAIN_CANCEL]->SetEnabled(bCurrentListed);
    if (m_pListBox)
        m_pListBox->SetSelectedIndex(m_Names.GetCount() > 0 ? m_nSelected : -1);
}

// Puts the current player's name into m_strChosenName and the profile box, but leaves m_nSelected
// as it is. After Enter that is -1, so no row is highlighted, and edit, delete and accept wait
// until a row is chosen. A player who is not listed changes nothing.
void SelectProfileScene::SelectCurrentPlayer()
{
    const GameShareData* pData = GetGameShareData(this);
    if (!pData)
        return;
    for (int i = 0; i < m_Names.GetCount(); ++i)
    {
        if (m_Names[i] == pData->m_strPlayerName)
        {
            m_strChosenName = m_Names[i];
            if (m_pProfileEdit)
                m_pProfileEdit->SetText(m_strChosenName);
            return;
        }
    }
}

SpriteLayer* SelectProfileScene::GetLayer(const char* pszSprite, const char* pszAction, int nLayer) const
{
    const Sprite* pSprite = m_Sprites.FindSprite(pszSprite);
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszAction) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

// The three skins are found by suffix: "BUTTON_ADD" leads to "BUTTON_ADD_NORMAL",
// "BUTTON_ADD_OVER" and "BUTTON_ADD_CLICK". A null text leaves the button without a caption. The
// caller adds the button to a dialog.
ImageButton* SelectProfileScene::MakeButton(int nID, const char* pszImages, SpriteLayer* pPlace, const char* pszText)
{
    const String strImages(pszImages);
    ImageButton* pButton = new ImageButton;
    pButton->m_nID = nID;
    pButton->SetNormalSkin(m_Sprites.FindSprite(strImages + "_NORMAL"));
    pButton->SetHoverSkin(m_Sprites.FindSprite(strImages + "_OVER"));
    pButton->SetPressedSkin(m_Sprites.FindSprite(strImages + "_CLICK"));
    pButton->SetPositionFromLayer(pPlace);
    pButton->SizeToImage();
    if (pszText)
        pButton->SetText(pszText);
    return pButton;
}

int SelectProfileScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_fClock = 0.0f;
    m_strChosenName.Empty();
    m_nSelected = -1;
    if (pData)
        m_vCursor = pData->m_vCursor;

    // The shared image cache is attached before the collections are loaded, so that the loads can
    // make use of it.
    if (m_pShareData)
    {
        m_Sprites.SetCache(&m_pShareData->m_ImageCache);
        m_ListSkins.SetCache(&m_pShareData->m_ImageCache);
    }
    m_Sprites.LoadFromFile(SCREEN_COLLECTION_FILE);
    m_pBackground = m_Sprites.FindSprite("BG1");
    // Frees a cursor left by an earlier Enter that no Leave followed. After Leave the pointer is
    // null, and deleting null does nothing.
    delete m_pCursor;
    m_pCursor = new Sprite;
    if (m_pShareData)
        m_pCursor->SetCache(&m_pShareData->m_ImageCache);
    m_pCursor->LoadFromFile(CURSOR_SPRITE_FILE);
    m_ListSkins.LoadFromFile(LIST_COLLECTION_FILE);
    m_pDialogSkin = m_Sprites.FindSprite("DIALOG");
    m_pDialogSmallSkin = m_Sprites.FindSprite("DIALOG_SMALL");

    // The names decide which dialog opens, so they are read before anything is built. Exactly one
    // of the profile dialog and the name dialog starts visible.
    const int bHaveProfiles = LoadProfileList();
    m_nAction = bHaveProfiles ? ACTION_BROWSE : ACTION_FIRST;
    m_nSavedAction = ACTION_NONE;
    BuildProfileDialog(bHaveProfiles);
    BuildNameDialog(!bHaveProfiles);
    BuildMessageDialog();
    // The rows are added in the order of m_Names, so that a row number is also the index of its
    // name.
    for (int i = 0; i < m_Names.GetCount(); ++i)
        m_pListBox->AddItem(m_Names[i], nullptr);

    // Needs both the names and the profile box, so it comes after the list and the dialogs.
    if (pData && !pData->m_strPlayerName.IsEmpty())
        SelectCurrentPlayer();

    m_nCursorAction = 0;
    PlayFrontEndMusic(pData, PROFILE_MUSIC);
    return 1;
}

// Builds the main dialog with its edit box, buttons and list. Without profiles it is built all the
// same but hidden, because ConfirmName writes the first name into its controls.
void SelectProfileScene::BuildProfileDialog(int bHaveProfiles)
{
    m_pMainDialog = new ImageDialog;
    m_pMainDialog->m_nID = ID_PROFILE_DIALOG;
    m_pMainDialog->SetSkin(m_pDialogSkin);
    const Rect place = ActionBounds(m_Sprites.FindSprite("DIALOG_SELPRO_POS"), "DLG_POS");
    m_pMainDialog->SetPosition(Vector2(static_cast<float>(place.left), static_cast<float>(place.top)));
    m_pMainDialog->SizeToImage();
    m_pMainDialog->SetDraggable(0);
    Enable(m_pMainDialog, bHaveProfiles);
    AddChild(m_pMainDialog);

    m_pProfileEdit = new ImageEditBox;
    m_pProfileEdit->m_nID = ID_PROFILE_EDIT;
    m_pProfileEdit->SetNormalSkin(m_Sprites.FindSprite("EDIT"));
    m_pProfileEdit->SetDisabledSkin(m_Sprites.FindSprite("EDIT_DIS"));
    const Sprite* pEditPos = m_Sprites.FindSprite("EDIT_SEL_PRO_POS");
    const SpriteAction* pEditPlace = pEditPos ? pEditPos->GetAction(0) : nullptr;
    m_pProfileEdit->SizeToImage();
    // The edit sprite gives the text area inside the box; the dialog's layer
    // gives the box's place.
    m_pProfileEdit->SetPlacement(pEditPlace ? pEditPlace->GetLayer(0) : nullptr,
                                 pEditPlace ? pEditPlace->GetLayer(1) : nullptr);
    // Comes after SetPlacement, so that the dialog's layer has the last word on the position. If
    // that layer is missing, the box stays where SetPlacement put it.
    PlaceAtLayer(m_pProfileEdit, GetLayer("DIALOG_SELPRO_POS", "POS", 0));
    m_pProfileEdit->SetText("");
    // The profile box has the focus unless BuildNameDialog, which runs later, takes it for a first
    // name.
    m_pProfileEdit->SetFocus(1);
    m_pMainDialog->AddChild(m_pProfileEdit);

    // The order has to match the MAIN_ indices, by which UpdateButtons picks single buttons out of
    // m_apMainButtons.
    const struct
    {
        int nID;
        const char* pszImages;
    } aButtons[MAIN_BUTTON_COUNT] = {{ID_ADD, "BUTTON_ADD"},
                                     {ID_EDIT, "BUTTON_EDIT"},
                                     {ID_DELETE, "BUTTON_DELETE"},
                                     {ID_ACCEPT, "BUTTON_ACCEPT"},
                                     {ID_CANCEL, "BUTTON_CANCEL"}};
    // Layer 0 of this action places the edit box, and the buttons start at layer 2: the add button
    // uses layer 2, the cancel button layer 6.
    for (int i = 0; i < MAIN_BUTTON_COUNT; ++i)
    {
        m_apMainButtons[i] =
            MakeButton(aButtons[i].nID, aButtons[i].pszImages, GetLayer("DIALOG_SELPRO_POS", "POS", i + 2), nullptr);
        Enable(m_apMainButtons[i], bHaveProfiles);
        m_pMainDialog->AddChild(m_apMainButtons[i]);
    }

    m_pListBox = new ListBox;
    m_pListBox->m_nID = ID_LIST;
    // The list box takes its skin and its place from a collection of its own, m_ListSkins, not
    // from the one that skins the rest of the screen.
    m_pListBox->ApplySkin(&m_ListSkins);
    m_pListBox->LayoutFromSkin();
    const Sprite* pListPos = m_ListSkins.FindSprite("POSITION");
    const SpriteAction* pListPlace = pListPos ? pListPos->GetAction(0) : nullptr;
    m_pListBox->SetPositionFromLayer(pListPlace ? pListPlace->GetLayer(0) : nullptr);
    m_pListBox->m_pListView->m_nRowHeight = ROW_HEIGHT;
    m_pListBox->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    Enable(m_pListBox, bHaveProfiles);
    m_pMainDialog->AddChild(m_pListBox);
}

// bShown means that there is no profile yet and the first name is being asked for.
void SelectProfileScene::BuildNameDialog(int bShown)
{
    m_pNameDialog = new ImageDialog;
    m_pNameDialog->m_nID = ID_NAME_DIALOG;
    m_pNameDialog->SetSkin(m_pDialogSmallSkin);
    const Rect place = ActionBounds(m_Sprites.FindSprite("DIALOG_SMALL_POS"), "DLG_POS");
    m_pNameDialog->SetPosition(Vector2(static_cast<float>(place.left), static_cast<float>(place.top)));
    m_pNameDialog->SizeToImage();
    Enable(m_pNameDialog, bShown);
    AddChild(m_pNameDialog);

    Label* pLabel = new Label;
    pLabel->m_nID = ID_NAME_LABEL;
    pLabel->PlaceFromLayer(GetLayer("DIALOG_SMALL_POS", "POS", 5));
    pLabel->SetAlign(ALIGN_LEFT | ALIGN_TOP);
    pLabel->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    pLabel->SetText("Insert your name.");
    m_pNameDialog->AddChild(pLabel);

    // Layer 1 is the place of a lone Ok, layers 2 and 3 those of a pair. A first name has only Ok;
    // later the button shares the dialog with Cancel. The place is not changed afterwards, because
    // a confirmed first name leads straight to the main menu.
    m_apNameButtons[0] = MakeButton(ID_NAME_OK, "BUTTON_OK", GetLayer("DIALOG_SMALL_POS", "POS", bShown ? 1 : 2), "Ok");
    Enable(m_apNameButtons[0], bShown);
    m_pNameDialog->AddChild(m_apNameButtons[0]);
    m_apNameButtons[1] =
        MakeButton(ID_NAME_CANCEL, "BUTTON_CANCEL_CONFIRM", GetLayer("DIALOG_SMALL_POS", "POS", 3), "Cancel");
    // Cancel starts hidden in both cases. A first name cannot be cancelled, as there is no profile
    // to return to, and for the other uses ShowNameDialog brings the button up.
    Enable(m_apNameButtons[1], 0);
    m_pNameDialog->AddChild(m_apNameButtons[1]);

    m_pNameEdit = new ImageEditBox;
    m_pNameEdit->m_nID = ID_NAME_EDIT;
    m_pNameEdit->SetNormalSkin(m_Sprites.FindSprite("EDIT_SMALL"));
    m_pNameEdit->SetDisabledSkin(m_Sprites.FindSprite("EDIT_SMALL"));
    const Sprite* pEditPos = m_Sprites.FindSprite("EDIT_SMALL_POS");
    const SpriteAction* pEditPlace = pEditPos ? pEditPos->GetAction(0) : nullptr;
    m_pNameEdit->SizeToImage();
    m_pNameEdit->SetPlacement(pEditPlace ? pEditPlace->GetLayer(0) : nullptr,
                              pEditPlace ? pEditPlace->GetLayer(1) : nullptr);
    PlaceAtLayer(m_pNameEdit, GetLayer("DIALOG_SMALL_POS", "POS", 0));
    // Only a dialog shown at Enter takes the focus from the profile box.
    if (bShown)
        m_pNameEdit->SetFocus(1);
    Enable(m_pNameEdit, bShown);
    m_pNameDialog->AddChild(m_pNameEdit);
}

// One dialog serves every message: OpenMessage exchanges the skin and ShowSmallDialog picks the
// buttons.
void SelectProfileScene::BuildMessageDialog()
{
    m_pSmallDialog = new ImageDialog;
    m_pSmallDialog->m_nID = ID_MESSAGE_DIALOG;
    const Rect place = ActionBounds(m_Sprites.FindSprite("DIALOG_SMALL_POS"), "DLG_POS");
    m_pSmallDialog->SetPosition(Vector2(static_cast<float>(place.left), static_cast<float>(place.top)));
    // Sized before it has a skin: its look and its hit test are the skin's.
    m_pSmallDialog->SizeToImage();
    m_pSmallDialog->SetSkin(m_pDialogSmallSkin);
    m_pSmallDialog->SetDraggable(0);
    Enable(m_pSmallDialog, 0);
    AddChild(m_pSmallDialog);

    // ShowSmallDialog relies on this order: entries 0 and 1 are the Yes and No pair, entry 2 is
    // the lone Ok. That Ok looks like the one in the name dialog but has its own id, by which
    // OnClick tells them apart.
    const struct
    {
        int nID;
        const char* pszImages;
        int nLayer;
        const char* pszText;
    } aButtons[3] = {{ID_YES, "BUTTON_YES", 2, "Yes"}, {ID_NO, "BUTTON_NO", 3, "No"}, {ID_MESSAGE_OK, "BUTTON_OK", 1, "Ok"}};
    for (int i = 0; i < 3; ++i)
    {
        m_apMessageButtons[i] = MakeButton(aButtons[i].nID, aButtons[i].pszImages,
                                           GetLayer("DIALOG_SMALL_POS", "POS", aButtons[i].nLayer), aButtons[i].pszText);
        Enable(m_apMessageButtons[i], 0);
        m_pSmallDialog->AddChild(m_apMessageButtons[i]);
    }
}

// The container owns the controls and these members only point at them, so they are nulled once
// RemoveAll is done.
void SelectProfileScene::ClearControls()
{
    RemoveAll();
    m_pMainDialog = nullptr;
    m_pNameDialog = nullptr;
    m_pSmallDialog = nullptr;
    m_pListBox = nullptr;
    m_pProfileEdit = nullptr;
    m_pNameEdit = nullptr;
    for (ImageButton*& p : m_apMainButtons)
        p = nullptr;
    for (ImageButton*& p : m_apNameButtons)
        p = nullptr;
    for (ImageButton*& p : m_apMessageButtons)
        p = nullptr;
}

int SelectProfileScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    m_Sprites.Clear();
    m_ListSkins.Clear();
    // The cursor was created with new in Enter and is freed here; the three pointers nulled after
    // it led into m_Sprites, which has just been cleared.
    delete m_pCursor;
    m_pCursor = nullptr;
    m_pBackground = nullptr;
    m_pDialogSkin = nullptr;
    m_pDialogSmallSkin = nullptr;
    ClearControls();
    // Hands the cursor position back to the shared data, from which Enter takes it, so that the
    // pointer does not jump between scenes.
    if (pData)
        pData->m_vCursor = m_vCursor;
    LogSceneLeft(this);
    return 1;
}

int SelectProfileScene::Update(float fElapsedTime, int)
{
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    int bAcceptAction = 0;
    WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));
    // The cursor follows the pointer.
    FollowPointer(pInput, &m_vCursor);
    // The clock drives the animation of the background and the cursor in Render.
    m_fClock += fElapsedTime;
    return 1;
}

int SelectProfileScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    // The background runs at double speed: after 1.5 seconds it shows its picture for time 3. The
    // controls are drawn over it and the cursor last, so that nothing covers the pointer.
    if (m_pBackground)
        m_pBackground->DrawAction(pDevice, 0, Vector2(0.0f, 0.0f), 2.0f * m_fClock);
    WindowContainerVZ::Render(pDevice);
    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, m_nCursorAction, m_vCursor, m_fClock);
    return 1;
}

int SelectProfileScene::IsSceneControl(int nID) const
{
    for (const int n : SCENE_CONTROLS)
    {
        if (n == nID)
            return 1;
    }
    return 0;
}

// The caller must set m_nSavedAction first, because CloseMessage puts that value back into
// m_nAction.
void SelectProfileScene::OpenMessage(const char* pszSkin, int nKind, int nAction, int bSetAction)
{
    if (m_pSmallDialog)
        m_pSmallDialog->SetSkin(m_Sprites.FindSprite(pszSkin));
    ShowSmallDialog(1, nKind, nAction, bSetAction);
}

void SelectProfileScene::CloseMessage()
{
    // The last argument is 0, so the -1 given as the action never reaches m_nAction; the saved
    // action is restored instead.
    ShowSmallDialog(0, -1, -1, 0);
    m_nAction = m_nSavedAction;
}

int SelectProfileScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    if (IsSceneControl(nID))
    {
        // A button that the pointer leaves no longer has it over it: the root
        // container's event of this frame came first and set the arrow.
        if (nCode != EVENT_MOUSELEAVE)
            m_nCursorAction = 1;
        if (nCode == EVENT_MOUSEENTER)
            PlayFrontEndEffect(pData, SOUND_ID_HOVER);
        if (nCode == EVENT_BUTTON_CLICK)
        {
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            OnClick(nID);
        }
    }
    else if (nID == ID_LIST && nCode == EVENT_LIST_SELECT && m_pListBox)
    {
        // A row beyond the names counts as no selection. In that case the chosen name and the
        // profile box keep their last value.
        m_nSelected = m_pListBox->GetSelectedIndex();
        if (m_nSelected >= m_Names.GetCount())
            m_nSelected = -1;
        if (m_nSelected != -1)
        {
            m_strChosenName = m_Names[m_nSelected];
            if (m_pProfileEdit)
                m_pProfileEdit->SetText(m_strChosenName);
        }
    }
    if (nID == 0)
        m_nCursorAction = 0;
    // Runs after each event, so changes that a click has just made to the list or the selection
    // show at once.
    UpdateButtons();
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

// While the name dialog or a message is open, the main dialog stays visible but disabled, so that
// only the front one reacts. Each way of closing has to enable it again.
void SelectProfileScene::OnClick(int nID)
{
    GameShareData* pData = GetGameShareData(this);
    switch (nID)
    {
    case ID_ADD:
        ShowNameDialog(1, 1, ACTION_ADD, "");
        m_pMainDialog->SetEnabled(0);
        break;
    case ID_EDIT:
        // With a row selected the dialog opens on its present name; otherwise a message asks for a
        // selection first.
        if (m_nSelected >= 0 && m_nSelected < m_Names.GetCount())
        {
            ShowNameDialog(1, 1, ACTION_RENAME, m_Names[m_nSelected]);
        }
        else
        {
            m_nSavedAction = m_nAction;
            OpenMessage("DIALOG_SMALL_PLEASE_SEL", 1, ACTION_MESSAGE, 1);
        }
        m_pMainDialog->SetEnabled(0);
        break;
    case ID_DELETE:
        // Saved before the action becomes ACTION_DELETE, so that both Yes and No lead back to the
        // earlier state.
        m_nSavedAction = m_nAction;
        OpenMessage("DIALOG_SMALL_ARE_U_DEL", 0, ACTION_DELETE, 1);
        m_pMainDialog->SetEnabled(0);
        break;
    case ID_ACCEPT:
        Enable(m_pMainDialog, 0);
        ShowButtons(0);
        // OnEvent calls UpdateButtons right after this, which would enable edit, delete and accept
        // again if a row were still selected.
        m_nSelected = -1;
        if (pData)
        {
            // Accept stores the choice both in the shared data and as the last player; the cancel
            // button below writes nothing.
            pData->m_strPlayerName = m_strChosenName;
            pData->SaveLastPlayer();
        }
        m_strNextScene = SCENE_NAME_MAIN_MENU;
        break;
    case ID_CANCEL:
        Enable(m_pMainDialog, 0);
        ShowButtons(0);
        m_strNextScene = SCENE_NAME_MAIN_MENU;
        break;
    case ID_YES:
        // Has to be tested before CloseMessage, which overwrites m_nAction with the saved action.
        if (m_nAction == ACTION_DELETE)
            DeleteSelected();
        CloseMessage();
        m_pMainDialog->SetEnabled(1);
        break;
    case ID_NO:
        CloseMessage();
        m_pMainDialog->SetEnabled(1);
        break;
    case ID_MESSAGE_OK:
        CloseMessage();
        m_apNameButtons[0]->SetEnabled(1);
        // A visible name dialog means that the message was about the name typed there, so work
        // goes on in it. Otherwise the message came up over the main dialog, which is enabled
        // instead.
        if (m_pNameDialog->IsVisible())
        {
            m_pNameEdit->SetEnabled(1);
            m_pNameDialog->SetEnabled(1);
        }
        else
        {
            m_pMainDialog->SetEnabled(1);
        }
        break;
    case ID_NAME_OK:
        ConfirmName();
        break;
    case ID_NAME_CANCEL:
        ShowNameDialog(0, -1, ACTION_NONE, "");
        m_pMainDialog->SetEnabled(1);
        break;
    default:
        break;
    }
}

void SelectProfileScene::DeleteSelected()
{
    GameShareData* pData = GetGameShareData(this);
    if (m_nSelected < 0 || m_nSelected >= m_Names.GetCount())
        return;
    // A copy, because the entry is removed from m_Names before the name is compared with the
    // current player's.
    const String strName = m_Names[m_nSelected];
    DeleteProfileDir(strName);
    m_Names.RemoveAt(m_nSelected);
    m_pListBox->RemoveItem(m_nSelected);
    // The first remaining profile becomes the selected one and also the current player, whichever
    // was deleted. Deleting row 2 of three leaves rows 0 and 1 and selects row 0. With none left,
    // UpdateButtons treats the 0 as no selection.
    m_nSelected = 0;
    if (m_Names.GetCount() > 0)
    {
        m_strChosenName = m_Names[0];
        m_pProfileEdit->SetText(m_strChosenName);
        if (pData)
        {
            pData->m_strPlayerName = m_Names[0];
            pData->SaveLastPlayer();
        }
    }
    else if (pData && strName == pData->m_strPlayerName)
    {
        // The name stays in memory, but no file names a player who is gone.
        Platform_DeleteFile(LAST_PLAYER_FILE);
    }
    UpdateButtons();
}

// Leaves m_nAction as it is, so that after the message the next Ok tries the same action again.
// The name dialog stays visible but disabled until then.
void SelectProfileScene::RefuseName()
{
    m_nSavedAction = m_nAction;
    OpenMessage("DIALOG_SMALL_PL_ENTER_NAME", 1, ACTION_MESSAGE, 0);
    m_pNameDialog->SetEnabled(0);
}

// Carries out what the name dialog was opened for. In each case the name is checked and the folder
// dealt with before m_Names and the list box change, so a refusal leaves both untouched and the
// dialog open for another try.
void SelectProfileScene::ConfirmName()
{
    GameShareData* pData = GetGameShareData(this);
    String strText;
    m_pNameEdit->GetText(strText);
    if (!IsPlayerName(strText))
    {
        RefuseName();
        return;
    }
    switch (m_nAction)
    {
    // Enter sets this action only when there are no names, so no search for duplicates is needed.
    case ACTION_FIRST:
        // A player whose folder cannot be made is no player: the name is asked for again.
        if (!CreateProfileDir(strText, 1))
        {
            RefuseName();
            break;
        }
        // The name goes to index 0 here and to row 0 of the list box below, which keeps the two in
        // step.
        m_Names.InsertAt(0, strText);
        m_nSelected = 0;
        Enable(m_pNameDialog, 0);
        m_pListBox->InsertItem(strText, 0, nullptr);
        m_strChosenName = strText;
        m_pProfileEdit->SetText(strText);
        ShowNameDialog(0, 1, ACTION_NONE, "");
        m_pMainDialog->SetEnabled(1);
        if (pData)
        {
            pData->m_strPlayerName = strText;
            pData->SaveLastPlayer();
        }
        m_strNextScene = SCENE_NAME_MAIN_MENU;
        break;
    case ACTION_ADD:
        if (IsDuplicateName(strText))
        {
            // The action becomes ACTION_MESSAGE while the message is up, and closing it restores
            // ACTION_ADD, so the next Ok adds again.
            m_nSavedAction = ACTION_ADD;
            OpenMessage("DIALOG_SMALL_DUPLICATE_PLAY", 1, ACTION_MESSAGE, 1);
            m_pNameDialog->SetEnabled(0);
            break;
        }
        if (!CreateProfileDir(strText, 1))
        {
            RefuseName();
            break;
        }
        m_strChosenName = strText;
        m_Names.Add(strText);
        // Both lists grow at the end: with three names present, the new one gets index 3. The new
        // profile is selected, but only Accept makes it the current player.
        m_nSelected = m_Names.GetCount() - 1;
        Enable(m_pNameDialog, 0);
        m_pListBox->AddItem(strText, nullptr);
        m_pMainDialog->SetEnabled(1);
        m_pNameEdit->SetEnabled(0);
        break;
    case ACTION_RENAME:
    {
        const String strOld = m_strChosenName;
        // The profile's own entry is in m_Names too, so confirming the name unchanged must not
        // count as a duplicate.
        if (IsDuplicateName(strText) && strText != strOld)
        {
            m_nSavedAction = ACTION_RENAME;
            OpenMessage("DIALOG_SMALL_DUPLICATE_PLAY", 1, ACTION_MESSAGE, 0);
            m_pNameDialog->SetEnabled(0);
            break;
        }
        // Guards the use of m_nSelected as an index below.
        if (m_nSelected < 0 || m_nSelected >= m_Names.GetCount())
            break;
        // The list shows only what the folder is called: a folder that keeps
        // its old name keeps its old row.
        if (strText != strOld && !RenameProfileDir(strOld, strText))
        {
            RefuseName();
            break;
        }
        m_strChosenName = strText;
        m_Names[m_nSelected] = strText;
        m_pProfileEdit->SetText(strText);
        Enable(m_pNameDialog, 0);
        // The row is replaced by removing it and inserting the new name at the same place, so its
        // number still fits m_Names. The local copy gives both calls the same row.
        const int nRow = m_nSelected;
        m_pListBox->RemoveItem(nRow);
        m_pListBox->InsertItem(strText, nRow, nullptr);
        ShowNameDialog(0, 1, ACTION_NONE, "");
        m_pMainDialog->SetEnabled(1);
        break;
    }
    default:
        break;
    }
}
