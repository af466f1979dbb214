/*
 * Lists the saved replays and shows the details of a chosen one, for the screens derived from this
 * class. EnterCommon scans the folder into m_Replays and loads m_SceneSet, so it must run before
 * the helpers that build controls: the rows come from the one, the skins and places from the
 * other. A chosen row passes through ShowChosenReplay to ShowReplayInfo, which fills or hides the
 * panel. The clocks m_fSlideIn and m_fSlideOut decide the movement that GetSlide reports, and
 * LeaveCommon drops sprites, entries and controls together.
 */
#include "scenes/ReplayFolderScene.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameMode.h"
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

namespace
{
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
// The order is the one in which ShowReplayInfo fills its texts: the mode, two captions, then two
// numbers. Caption 1 shares the row at 30 with number 3, and caption 2 the row at 60 with number
// 4.
const InfoLabel INFO_LABELS[ReplayFolderScene::INFO_LABEL_COUNT] = {
    {10, 0, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_BROWN, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {10, 30, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {10, 60, ALIGN_LEFT | ALIGN_TOP, {GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {-10, 30, ALIGN_RIGHT | ALIGN_TOP, {GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
    {-10, 60, ALIGN_RIGHT | ALIGN_TOP, {GUI_FONT_BLUE, GUI_FONT_BROWN, GUI_FONT_BLACK}},
};

// A value that is neither classic nor relax counts as the short game, so the result is never null.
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
    : SlideScene(nBackgroundSprite), m_pInfoPanel(nullptr), m_apInfoLabels(), m_pszSceneSet(pszSceneSet),
      m_nPanelId(nPanelId), m_nPanelLowY(nPanelLowY), m_nPanelHighY(nPanelHighY)
{
}

ReplayFolderScene::~ReplayFolderScene() {}

int ReplayFolderScene::ScanReplayFolder() { return m_Replays.Scan(); }

int ReplayFolderScene::AddReplayFile(const String& strPath) { return m_Replays.AddFile(strPath); }

int ReplayFolderScene::ClearReplayList() { return m_Replays.Clear(); }

void ReplayFolderScene::EnterCommon()
{
    // An existing folder is fine.
    Platform_CreateFolder(ReplayList::FOLDER);
    ScanReplayFolder();
    EnterSlide(&m_SceneSet, m_pszSceneSet);
}

void ReplayFolderScene::ForgetControls()
{
    m_pInfoPanel = nullptr;
    for (Label*& pLabel : m_apInfoLabels)
        pLabel = nullptr;
}

void ReplayFolderScene::LeaveCommon()
{
    LeaveSlide(&m_SceneSet);
    ClearReplayList();
    // The controls are removed before their pointers are nulled, since ForgetControls only clears
    // the pointers and frees nothing.
    RemoveAll();
    ForgetControls();
}

void ReplayFolderScene::StartSlideOut()
{
    // Zero means that the scene is not leaving, so a tiny step away from zero is what switches
    // GetSlide to the way out. A second click finds the clock already running and does not restart
    // it.
    if (m_fSlideOut == 0.0f)
        m_fSlideOut += 0.00001f;
}

// The squares make the slide slow down on its way in and speed up on its way out. Halfway in, t =
// 0.5 gives a quarter of SLIDE_DISTANCE to the right; halfway out it gives a quarter to the left.
// Outputs that a branch does not write keep the caller's values, so the caller must set them
// beforehand.
void ReplayFolderScene::GetSlide(Vector2* pMove, int* pAction, float* pTime) const
{
    if (m_fSlideOut == 0.0f)
    {
        const float t = m_fSlideIn;
        if (t < 1.0f)
        {
            // In from the right.
            *pMove = Vector2(SLIDE_DISTANCE * (1.0f - t) * (1.0f - t), 0.0f);
            *pAction = 0;
        }
        return;
    }
    // Out to the left.
    const float t = m_fSlideOut;
    if (t < 1.0f)
        *pMove = Vector2(-SLIDE_DISTANCE * t * t, 0.0f);
    *pAction = 2;
    *pTime = m_fSlideOut;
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

// Row i of the list is entry i of m_Replays, which lets ShowChosenReplay use a row number as an
// entry index. After the listing changes, the rows must be filled again to keep that true.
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

    // The labels are placed by the panel's own skin, while the panel itself was placed by the
    // separate sprite "DLG_TEXT_POS".
    const Sprite* pText = GetSkin("DLG_TEXT");
    const SpriteAction* pTextAction = pText ? pText->GetAction(0) : nullptr;
    SpriteLayer* pTextLayer = pTextAction ? pTextAction->GetLayer(0) : nullptr;
    for (int i = 0; i < INFO_LABEL_COUNT; ++i)
    {
        const InfoLabel& info = INFO_LABELS[i];
        Label* pLabel = new Label;
        pLabel->m_nID = m_nPanelId + 1 + i;
        pLabel->PlaceFromLayer(pTextLayer);
        // The offsets are added to the position that PlaceFromLayer has just set, so that call
        // must come first. The last label ends up 10 left of the layer's place and 60 below it.
        pLabel->SetPosition(Vector2(static_cast<float>(pLabel->m_nX + info.dx), static_cast<float>(pLabel->m_nY + info.dy)));
        pLabel->SetAlign(info.nAlign);
        pLabel->SetFonts(info.nFonts[0], info.nFonts[1], info.nFonts[2]);
        m_pInfoPanel->AddChild(pLabel);
        m_apInfoLabels[i] = pLabel;
    }
}

void ReplayFolderScene::ShowReplayInfo(const ReplayEntry* pEntry)
{
    // Without an entry these strings stay empty, which is how the labels are cleared.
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
        // Only the height changes. A cursor at 212 gives m_nPanelLowY, one at 213 gives
        // m_nPanelHighY.
        const int y = m_ptCursor.y < PANEL_SWITCH_Y ? m_nPanelLowY : m_nPanelHighY;
        m_pInfoPanel->SetPosition(Vector2(static_cast<float>(m_pInfoPanel->m_nX), static_cast<float>(y)));
    }
}

void ReplayFolderScene::ShowChosenReplay(int nRow, ImageEditBox* pNameEdit)
{
    // Without an entry the edit box keeps what was typed there, and only the panel reacts.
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
