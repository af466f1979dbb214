#include "scenes/ReplayFolderScene.h"

#include <initializer_list>

#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/NumberFormat.h"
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

namespace
{
const char* const BACKGROUND_SET_FILE = "data\\BG1.kvp";
const char* const CURSOR_SET_FILE = "data\\MouseCursor.kvp";
const int CURSOR_SPRITE = 0;
// How far the dialogs start (and end) off the screen.
const float SLIDE_DISTANCE = 800.0f;
// Above this screen height the panel goes up, below it down: away from the cursor.
const int PANEL_SWITCH_Y = 213;

// The five labels of the information panel: offset from the text layer,
// alignment and fonts (enabled, disabled, spare).
struct InfoLabel
{
    int dx, dy;
    int nAlign;
    int nFonts[3];
};
const InfoLabel INFO_LABELS[ReplayFolderScene::INFO_LABEL_COUNT] = {
    {10, 0, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_BROWN, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {10, 30, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {10, 60, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {-10, 30, ALIGN_RIGHT | ALIGN_TOP, {GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {-10, 60, ALIGN_RIGHT | ALIGN_TOP, {GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
};

const char* ModeName(int nMode)
{
    if (nMode == GAME_MODE_CLASSIC)
        return "CLASSIC_MODE";
    if (nMode == GAME_MODE_RELAX)
        return "RELAX_MODE";
    return "SHORTGAME_MODE";
}
}

ReplayFolderScene::ReplayFolderScene(int nBackgroundSprite, const char* pszSceneSet, int nPanelId, int nPanelLowY,
                                     int nPanelHighY)
    : m_fSlideIn(0.0f), m_fSlideOut(0.0f), m_pBackground(nullptr), m_pCursor(nullptr), m_pInfoPanel(nullptr),
      m_apInfoLabels(), m_nBackgroundSprite(nBackgroundSprite), m_pszSceneSet(pszSceneSet), m_nPanelId(nPanelId),
      m_nPanelLowY(nPanelLowY), m_nPanelHighY(nPanelHighY)
{
}

ReplayFolderScene::~ReplayFolderScene() {}

int ReplayFolderScene::ScanReplayFolder() { return m_Replays.Scan(); }

int ReplayFolderScene::AddReplayFile(const String& strPath) { return m_Replays.AddFile(strPath); }

int ReplayFolderScene::ClearReplayList() { return m_Replays.Clear(); }

void ReplayFolderScene::EnterCommon()
{
    GameShareData* pData = GetGameShareData(this);
    // An existing folder is fine.
    Platform_CreateFolder(ReplayList::FOLDER);
    ScanReplayFolder();

    m_fSlideIn = 0.0f;
    m_fSlideOut = 0.0f;
    m_strPendingScene.Empty();
    if (pData)
        m_ptCursor = Point(static_cast<int>(pData->m_vCursor.x), static_cast<int>(pData->m_vCursor.y));
    if (m_pShareData)
    {
        m_BackgroundSet.SetCache(&m_pShareData->m_ImageCache);
        m_CursorSet.SetCache(&m_pShareData->m_ImageCache);
        m_SceneSet.SetCache(&m_pShareData->m_ImageCache);
    }
    m_BackgroundSet.LoadFromFile(BACKGROUND_SET_FILE);
    m_CursorSet.LoadFromFile(CURSOR_SET_FILE);
    m_SceneSet.LoadFromFile(m_pszSceneSet);
    m_pBackground = m_BackgroundSet.GetSprite(m_nBackgroundSprite);
    m_pCursor = m_CursorSet.GetSprite(CURSOR_SPRITE);
}

void ReplayFolderScene::ForgetControls()
{
    m_pInfoPanel = nullptr;
    for (Label*& pLabel : m_apInfoLabels)
        pLabel = nullptr;
}

void ReplayFolderScene::LeaveCommon()
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    if (pData)
        pData->m_vCursor = Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y));
    m_BackgroundSet.Clear();
    m_CursorSet.Clear();
    m_SceneSet.Clear();
    m_pBackground = nullptr;
    m_pCursor = nullptr;
    ClearReplayList();
    RemoveAll();
    ForgetControls();
}

int ReplayFolderScene::IsAcceptingInput() const { return m_fSlideIn >= 1.0f && m_fSlideOut == 0.0f; }

void ReplayFolderScene::StartSlideOut()
{
    if (m_fSlideOut == 0.0f)
        m_fSlideOut += 0.00001f;
}

void ReplayFolderScene::UpdateSlide(float fElapsedTime)
{
    m_fSlideIn += fElapsedTime;
    if (m_fSlideOut != 0.0f)
        m_fSlideOut += fElapsedTime;
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    int bAcceptAction = 0;
    WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));
    if (pInput)
    {
        for (const int nKind : {MOUSE_MOVE, MOUSE_LBUTTON_DOWN, MOUSE_LBUTTON_UP})
        {
            const MouseEvent& e = pInput->m_aMouse[nKind];
            if (e.bSet)
                m_ptCursor = e.pt;
        }
    }
    if (m_fSlideOut > 1.0f)
        m_strNextScene = m_strPendingScene;
}

int ReplayFolderScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    const Vector2 origin(0.0f, 0.0f);
    const int bSlidingOut = m_fSlideOut != 0.0f;
    const float t = bSlidingOut ? m_fSlideOut : m_fSlideIn;

    pDevice->PushState();
    pDevice->PushState();
    Vector2 vMove(0.0f, 0.0f);
    int nAction = 1;
    float fTime = m_fSlideIn;
    if (!bSlidingOut)
    {
        if (t < 1.0f)
        {
            // In from the right.
            vMove = Vector2(SLIDE_DISTANCE * (1.0f - t) * (1.0f - t), 0.0f);
            nAction = 0;
        }
    }
    else
    {
        // Out to the left.
        if (t < 1.0f)
            vMove = Vector2(-SLIDE_DISTANCE * t * t, 0.0f);
        nAction = 2;
        fTime = m_fSlideOut;
    }
    pDevice->Translate(vMove, 1);

    // The background stays in place; only its own action shows the slide.
    if (m_pBackground)
    {
        pDevice->PushState();
        pDevice->SetOrigin(origin, 1);
        m_pBackground->DrawAction(pDevice, nAction, origin, fTime);
        pDevice->PopState();
    }
    WindowContainerVZ::Render(pDevice);
    pDevice->PopState();

    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, 0, Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y)),
                              m_fSlideIn);
    pDevice->PopState();
    return 1;
}

SpriteLayer* ReplayFolderScene::GetPlace(const char* pszSprite, int nLayer) const
{
    const Sprite* pSprite = m_SceneSet.FindSprite(pszSprite);
    const SpriteAction* pAction = pSprite ? pSprite->GetAction(0) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

Sprite* ReplayFolderScene::GetSkin(const char* pszName) const { return m_SceneSet.FindSprite(pszName); }

ImageButton* ReplayFolderScene::MakeButton(int nID, const char* pszNormal, const char* pszHover,
                                           const char* pszPressed, SpriteLayer* pPlace, const char* pszText)
{
    ImageButton* pButton = new ImageButton;
    pButton->m_nID = nID;
    pButton->SetNormalSkin(GetSkin(pszNormal));
    pButton->SetHoverSkin(GetSkin(pszHover));
    pButton->SetPressedSkin(GetSkin(pszPressed));
    pButton->SetPositionFromLayer(pPlace);
    pButton->SizeToImage();
    pButton->SetText(pszText);
    return pButton;
}

ListBox* ReplayFolderScene::MakeReplayListBox(int nID, SpriteLayer* pPlace)
{
    ListBox* pList = new ListBox;
    pList->m_nID = nID;
    pList->ApplySkin(&m_SceneSet);
    pList->LayoutFromSkin();
    pList->SetPositionFromLayer(pPlace);
    pList->SetAlign(ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM);
    pList->m_pListView->m_nRowHeight = LIST_ROW_HEIGHT;
    pList->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    pList->SetEnabled(1);
    FillReplayRows(pList);
    return pList;
}

void ReplayFolderScene::FillReplayRows(ListBox* pList)
{
    if (!pList)
        return;
    pList->Clear();
    for (int i = 0; i < m_Replays.GetCount(); ++i)
        pList->AddItem(ReplayList::GetRowText(*m_Replays.GetEntry(i)), nullptr);
}

ImageEditBox* ReplayFolderScene::MakeNameEdit(int nID, SpriteLayer* pBox, SpriteLayer* pTextArea)
{
    ImageEditBox* pEdit = new ImageEditBox;
    pEdit->m_nID = nID;
    pEdit->SetNormalSkin(GetSkin("EDITBOX"));
    pEdit->SetDisabledSkin(GetSkin("EDITBOX"));
    pEdit->SizeToImage();
    pEdit->SetPlacement(pBox, pTextArea);
    pEdit->SetFonts(GUI_FONT_BROWN, GUI_FONT_BLUE, GUI_FONT_WHITE);
    pEdit->SetEnabled(1);
    pEdit->SetFocus(1);
    return pEdit;
}

void ReplayFolderScene::BuildInfoPanel(WindowContainerVZ* pParent)
{
    m_pInfoPanel = new ImageDialog;
    m_pInfoPanel->m_nID = m_nPanelId;
    m_pInfoPanel->SetSkin(GetSkin("DLG_TEXT"));
    m_pInfoPanel->SizeToImage();
    m_pInfoPanel->SetPositionFromLayer(GetPlace("DLG_TEXT_POS", 0));
    m_pInfoPanel->SetDraggable(0);
    m_pInfoPanel->SetVisible(0);
    pParent->AddChild(m_pInfoPanel);

    const Sprite* pText = GetSkin("DLG_TEXT");
    const SpriteAction* pTextAction = pText ? pText->GetAction(0) : nullptr;
    SpriteLayer* pTextLayer = pTextAction ? pTextAction->GetLayer(0) : nullptr;
    for (int i = 0; i < INFO_LABEL_COUNT; ++i)
    {
        const InfoLabel& info = INFO_LABELS[i];
        Label* pLabel = new Label;
        pLabel->m_nID = m_nPanelId + 1 + i;
        pLabel->PlaceFromLayer(pTextLayer);
        pLabel->SetPosition(Vector2(static_cast<float>(pLabel->m_nX + info.dx), static_cast<float>(pLabel->m_nY + info.dy)));
        pLabel->SetAlign(info.nAlign);
        pLabel->SetFonts(info.nFonts[0], info.nFonts[1], info.nFonts[2]);
        m_pInfoPanel->AddChild(pLabel);
        m_apInfoLabels[i] = pLabel;
    }
}

void ReplayFolderScene::ShowReplayInfo(const ReplayEntry* pEntry)
{
    String aTexts[INFO_LABEL_COUNT];
    if (pEntry)
    {
        aTexts[0] = ModeName(pEntry->m_aRecords[STAGE_RECORD_ENDED].GetMode());
        aTexts[1] = "Game Score ";
        aTexts[2] = "Game Summary ";
        aTexts[3] = FormatThousands(pEntry->m_aRecords[STAGE_RECORD_GAIN].GetSummaryScore());
        aTexts[4] = FormatThousands(pEntry->m_aRecords[STAGE_RECORD_ENDED].GetSummaryScore());
    }
    for (int i = 0; i < INFO_LABEL_COUNT; ++i)
    {
        if (m_apInfoLabels[i])
            m_apInfoLabels[i]->SetText(aTexts[i]);
    }
    if (!m_pInfoPanel)
        return;
    m_pInfoPanel->SetVisible(pEntry != nullptr);
    if (pEntry)
    {
        const int y = m_ptCursor.y < PANEL_SWITCH_Y ? m_nPanelLowY : m_nPanelHighY;
        m_pInfoPanel->SetPosition(Vector2(static_cast<float>(m_pInfoPanel->m_nX), static_cast<float>(y)));
    }
}

void ReplayFolderScene::ShowChosenReplay(int nRow, ImageEditBox* pNameEdit)
{
    const ReplayEntry* pEntry = m_Replays.GetEntry(nRow);
    if (pEntry && pNameEdit)
    {
        pNameEdit->SetText(ReplayList::GetRowText(*pEntry));
        pNameEdit->SelectAll();
        pNameEdit->SetFocus(1);
    }
    ShowReplayInfo(pEntry);
}

void ReplayFolderScene::ShowWindow(Window* pWindow, int bShow)
{
    if (pWindow)
        pWindow->SetVisible(bShow);
}
