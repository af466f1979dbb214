/*
 * Shows two high score tables, one for each of two game modes, and lets the player add a name or
 * reset them. Enter loads both from one file, or fills in the defaults, and then looks up the last
 * score; if it earns a row, the name dialog opens and Ok inserts the row. Names and scores are
 * parallel arrays that must change together, and FindRow expects the scores in descending order.
 * Changes stay in memory until Leave writes the file.
 */
#include "scenes/HighScoreScene.h"

#include <cstdint>

#include "engine/core/FileReader.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/NumberFormat.h"
#include "game/SceneNames.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "gui/TextAlign.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const SCORES_FILE = "data\\hscore.dat";
const char* const SCREEN_SET_FILE = "data\\high.kvp";
const char* const CURSOR_SET_FILE = "data\\MouseCursor.kvp";
const char* const FONT_FILE = "KTZ\\Data\\QT.zxn";
const char* const FONT_SHEET = "KTZ\\Data\\Font_QT_W.gif";
const char* const FONT_SHADOW_SHEET = "KTZ\\Data\\Font_QT_B.gif";
const int FILE_BLOCK_BYTES = 0x100000;
const int HIGH_SCORE_MUSIC = 0;
const float BUTTON_WIDTH = 108.0f;
const float BUTTON_HEIGHT = 38.0f;

struct DefaultRow
{
    const char* pszName;
    int nClassic;
    int nShort;
};
// In descending order, as FindRow needs it: the search stops at the first row that is below the
// new score.
const DefaultRow DEFAULT_ROWS[HighScoreScene::TABLE_ROWS] = {
    {"AAA", 100000000, 5000000}, {"BBB", 70000000, 2500000}, {"CCC", 30000000, 1000000},
    {"DDD", 10000000, 500000},   {"EEE", 1000000, 200000},
};

// One table of the file: exactly TABLE_ROWS rows, each with a name of its own.
int ReadTable(InputStream& in, StringArray& names, Array<int>& scores)
{
    int32_t nRows = 0;
    // A count other than TABLE_ROWS is refused before the loop, so a damaged count does not decide
    // how much is read.
    if (!ReadInt32(in, nRows) || nRows != HighScoreScene::TABLE_ROWS)
        return 0;
    for (int i = 0; i < nRows; ++i)
    {
        int32_t nLength = 0;
        // One byte more than the longest name, for the zero that is set behind it after the read.
        char szName[HighScoreScene::MAX_NAME_BYTES + 1];
        int32_t nScore = 0;
        // A stored length of 0 or less would repeat the name before it.
        if (!ReadInt32(in, nLength) || nLength < 1 || nLength > HighScoreScene::MAX_NAME_BYTES ||
            !ReadBytes(in, szName, static_cast<unsigned int>(nLength)) || !ReadInt32(in, nScore))
            return 0;
        szName[nLength] = '\0';
        // If a later row fails, the rows added so far stay in the arrays; LoadScores clears them
        // when it gets the 0.
        names.Add(String(szName));
        scores.PushBack(nScore);
    }
    return 1;
}

void WriteTable(OutputStream& out, const StringArray& names, const Array<int>& scores)
{
    // This has to match what ReadTable takes: the row count, then a name and a score for each row.
    // A change of the layout has to be made in both.
    WriteInt32(out, names.GetCount());
    for (int i = 0; i < names.GetCount(); ++i)
    {
        WriteString(out, names[i]);
        WriteInt32(out, i < scores.GetCount() ? scores[i] : 0);
    }
}

// The corner of the layer's picture at time t; 0 when there is none.
int LayerRect(const SpriteAction* pAction, int nLayer, float t, Rect* pOut)
{
    const SpriteLayer* pLayer = pAction ? pAction->GetLayer(nLayer) : nullptr;
    return pLayer && pLayer->GetBounds(pOut, t);
}

ImageButton* MakeImageButton(SpriteCollection& sprites, int nID, const char* pszNormal, const char* pszHover,
                             const char* pszPressed)
{
    ImageButton* pButton = new ImageButton;
    pButton->m_nID = nID;
    pButton->SetNormalSkin(sprites.FindSprite(pszNormal));
    pButton->SetHoverSkin(sprites.FindSprite(pszHover));
    pButton->SetPressedSkin(sprites.FindSprite(pszPressed));
    return pButton;
}

SpriteLayer* FindLayer(const SpriteCollection& sprites, const char* pszSprite, const char* pszAction, int nLayer)
{
    const Sprite* pSprite = sprites.FindSprite(pszSprite);
    // Without an action name the sprite's first action is taken. A missing sprite or action gives
    // null, which the callers pass on to the placing calls.
    const SpriteAction* pAction = pSprite ? (pszAction ? pSprite->FindAction(pszAction) : pSprite->GetAction(0)) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}
}

HighScoreScene::HighScoreScene()
    : m_fClock(0.0f), m_pBackgroundSprite(nullptr), m_pCursorSprite(nullptr), m_pNameDialogImage(nullptr),
      m_nNewRow(-1), m_bNameEntered(0), m_nNewScore(0), m_pOkButton(nullptr), m_pNameDialog(nullptr),
      m_pResetDialog(nullptr), m_pNameEdit(nullptr), m_vCursor(0.0f, 0.0f), m_pSendButton(nullptr),
      m_pBackButton(nullptr)
{
}

HighScoreScene::~HighScoreScene() {}

void HighScoreScene::ClearTables()
{
    m_aClassicNames.Clear();
    m_aShortNames.Clear();
    m_aClassicScores.Clear();
    m_aShortScores.Clear();
}

int HighScoreScene::LoadScores()
{
    ClearTables();
    FileReader reader;
    if (!reader.Open(SCORES_FILE, FILE_BLOCK_BYTES))
        return 0;
    // The order in the file is fixed, the classic table and then the short one, as SaveScores
    // writes them. The second is read only if the first was good.
    const int bRead = ReadTable(reader, m_aClassicNames, m_aClassicScores) &&
                      ReadTable(reader, m_aShortNames, m_aShortScores);
    reader.Close();
    if (!bRead)
    {
        // Half a table is no table: both go back to the defaults.
        Log("Error : data\\hscore.dat is damaged; the tables start from their defaults");
        ClearTables();
        return 0;
    }
    return 1;
}

int HighScoreScene::SaveScores()
{
    // Tables the file could not give back are never written over good ones.
    if (m_aClassicNames.GetCount() != TABLE_ROWS || m_aShortNames.GetCount() != TABLE_ROWS ||
        m_aClassicScores.GetCount() != TABLE_ROWS || m_aShortScores.GetCount() != TABLE_ROWS)
        return 0;
    FileWriter writer;
    if (!writer.Open(SCORES_FILE, FILE_BLOCK_BYTES, 0))
    {
        Log("Error : cannot write data\\hscore.dat");
        return 0;
    }
    WriteTable(writer, m_aClassicNames, m_aClassicScores);
    WriteTable(writer, m_aShortNames, m_aShortScores);
    if (!writer.Close())
    {
        Log("Error : cannot write data\\hscore.dat");
        return 0;
    }
    return 1;
}

void HighScoreScene::ResetScores()
{
    // Clearing first makes both tables end with exactly TABLE_ROWS rows, whatever they held, which
    // SaveScores requires. The file itself does not change until Leave.
    ClearTables();
    for (const DefaultRow& row : DEFAULT_ROWS)
    {
        m_aClassicNames.Add(row.pszName);
        m_aClassicScores.PushBack(row.nClassic);
        m_aShortNames.Add(row.pszName);
        m_aShortScores.PushBack(row.nShort);
    }
}

void HighScoreScene::GetTable(int nMode, StringArray** ppNames, Array<int>** ppScores)
{
    *ppNames = nullptr;
    *ppScores = nullptr;
    // A mode that is neither of the two leaves both pointers null, and IsNewHighScore and
    // InsertScore stop there.
    if (nMode == GAME_MODE_CLASSIC)
    {
        *ppNames = &m_aClassicNames;
        *ppScores = &m_aClassicScores;
    }
    else if (nMode == GAME_MODE_SHORTGAME)
    {
        *ppNames = &m_aShortNames;
        *ppScores = &m_aShortScores;
    }
}

int HighScoreScene::FindRow(const Array<int>& scores) const
{
    // An equal score goes below the row it equals.
    for (int i = 0; i < scores.GetCount(); ++i)
    {
        // With the classic defaults a score of 30000000 first beats 10000000, so it gets row 3,
        // under its equal. A score of 1000000 beats no row and gives -1, as does an empty table.
        if (m_nNewScore > scores[i])
            return i;
    }
    return -1;
}

int HighScoreScene::IsNewHighScore(int nMode)
{
    const GameShareData* pData = GetGameShareData(this);
    // Without m_bHighScoreEntry the visit shows the tables and asks for no name, whatever the last
    // score was.
    if (!pData || !pData->m_bHighScoreEntry)
        return 0;
    StringArray* pNames = nullptr;
    Array<int>* pScores = nullptr;
    GetTable(nMode, &pNames, &pScores);
    if (!pScores)
        return 0;
    const int nRow = FindRow(*pScores);
    if (nRow < 0)
        return 0;
    // This is the row that DrawTable blinks once the name is in; when there is no new high score
    // it stays at the -1 from Enter.
    m_nNewRow = nRow;
    return 1;
}

void HighScoreScene::InsertScore(int nMode)
{
    StringArray* pNames = nullptr;
    Array<int>* pScores = nullptr;
    GetTable(nMode, &pNames, &pScores);
    if (!pScores || pScores->GetCount() < 1 || pNames->GetCount() < 1)
        return;
    // The row is looked up afresh in the scores as they are now, not taken from m_nNewRow.
    const int nRow = FindRow(*pScores);
    if (nRow < 0)
        return;
    // The table keeps its number of rows.
    pScores->RemoveAt(pScores->GetCount() - 1);
    // With 50000000 in the classic defaults, 1000000 has dropped off, the new score goes in at row
    // 2, and 30000000 and 10000000 move down one. nRow is at most the old last index, which after
    // the removal is the end of the array and so still a valid place to insert.
    pScores->InsertAt(nRow, m_nNewScore);
    // The same steps on the names keep each one beside its score.
    pNames->RemoveAt(pNames->GetCount() - 1);
    // Kept as short as the file takes it back.
    const int nLength = m_strEnteredName.GetLength();
    // ReadTable refuses a longer name, and both tables would be lost with it at the next load.
    pNames->InsertAt(nRow, m_strEnteredName.Left(nLength < MAX_NAME_BYTES ? nLength : MAX_NAME_BYTES));
}

int HighScoreScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_fClock = 0.0f;
    m_nNewRow = -1;
    m_bNameEntered = 0;
    if (pData)
        m_vCursor = pData->m_vCursor;

    if (m_pShareData)
    {
        m_Sprites.SetCache(&m_pShareData->m_ImageCache);
        m_CursorSkins.SetCache(&m_pShareData->m_ImageCache);
    }
    m_Sprites.LoadFromFile(SCREEN_SET_FILE);
    m_pBackgroundSprite = m_Sprites.FindSprite("BG1");
    m_CursorSkins.LoadFromFile(CURSOR_SET_FILE);
    m_pCursorSprite = m_CursorSkins.GetSprite(0);
    m_FontText.LoadFromFile(FONT_FILE);
    m_FontText.LoadImage(FONT_SHEET);
    // The same font description with a second sheet; DrawShadowedText draws each text with both,
    // the shadow first.
    m_FontTextShadow.LoadFromFile(FONT_FILE);
    m_FontTextShadow.LoadImage(FONT_SHADOW_SHEET);
    // Looked up after the sprites have loaded and before CreateNameDialog, which takes its skin
    // from this pointer.
    m_pNameDialogImage = m_Sprites.FindSprite("EDIT_NAME_DLG");

    CreateButtons();
    if (!LoadScores())
        ResetScores();
    // IsNewHighScore compares this score with the loaded tables, so both have to be in place
    // before the call below, whose answer decides whether the name dialog starts visible.
    m_nNewScore = pData ? pData->m_nLastSummaryScore : 0;
    CreateNameDialog(IsNewHighScore(pData ? pData->m_nGameMode : -1));
    CreateResetDialog();
    PlayFrontEndMusic(pData, HIGH_SCORE_MUSIC);
    return 1;
}

void HighScoreScene::CreateButtons()
{
    const Vector2 size(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_pBackButton = MakeImageButton(m_Sprites, ID_BACK, "BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK");
    m_pBackButton->SetPositionFromLayer(FindLayer(m_Sprites, "BUTTON_POS", "POS", 0));
    m_pBackButton->SetSize(size);
    m_pBackButton->SetPressOffset(Vector2(-3.0f, 3.0f));
    AddChild(m_pBackButton);

    // The SEND pictures and m_pSendButton carry ID_RESET: a click on this button opens the reset
    // question.
    m_pSendButton = MakeImageButton(m_Sprites, ID_RESET, "BUTTON_SEND_NORMAL", "BUTTON_SEND_OVER", "BUTTON_SEND_CLICK");
    m_pSendButton->SetPositionFromLayer(FindLayer(m_Sprites, "BUTTON_POS", "POS", 1));
    m_pSendButton->SetSize(size);
    m_pSendButton->SetPressOffset(Vector2(-3.0f, 3.0f));
    AddChild(m_pSendButton);
}

void HighScoreScene::CreateNameDialog(int bShow)
{
    m_pNameDialog = new ImageDialog;
    m_pNameDialog->m_nID = ID_NAME_DIALOG;
    m_pNameDialog->SetSkin(m_pNameDialogImage);
    m_pNameDialog->SizeToImage();
    const Sprite* pPlaces = m_Sprites.FindSprite("EDIT_NAME_POS");
    const SpriteAction* pDialogPlace = pPlaces ? pPlaces->FindAction("DLG_POS") : nullptr;
    Rect rc;
    // Without the action or its bounds the dialog keeps the position it was made with.
    if (pDialogPlace && pDialogPlace->GetBounds(&rc, 0.0f))
        m_pNameDialog->SetPosition(Vector2(static_cast<float>(rc.left), static_cast<float>(rc.top)));
    // The dialog is built on each visit and is only hidden and disabled when there is no new high
    // score, so m_pNameEdit and m_pOkButton are set either way.
    m_pNameDialog->SetVisible(bShow);
    m_pNameDialog->SetEnabled(bShow);
    AddChild(m_pNameDialog);

    m_pOkButton = MakeImageButton(m_Sprites, ID_OK, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS");
    m_pOkButton->SetText("Ok");
    m_pOkButton->SizeToImage();
    m_pOkButton->SetPositionFromLayer(FindLayer(m_Sprites, "EDIT_NAME_POS", "POS", 1));
    m_pOkButton->SetEnabled(bShow);
    m_pOkButton->SetVisible(bShow);
    m_pNameDialog->AddChild(m_pOkButton);

    m_pNameEdit = new ImageEditBox;
    m_pNameEdit->m_nID = ID_NAME_EDIT;
    m_pNameEdit->SetNormalSkin(m_Sprites.FindSprite("EDIT"));
    m_pNameEdit->SetDisabledSkin(m_Sprites.FindSprite("EDIT"));
    m_pNameEdit->SetText("");
    m_pNameEdit->SetFocus(1);
    m_pNameEdit->SetPlacement(FindLayer(m_Sprites, "EDIT_POS", nullptr, 0), FindLayer(m_Sprites, "EDIT_POS", nullptr, 1));
    m_pNameEdit->SizeToImage();
    m_pNameDialog->AddChild(m_pNameEdit);

    Label* pLabel = new Label;
    pLabel->m_nID = ID_NAME_LABEL;
    pLabel->SetText("Insert Your Name");
    pLabel->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    pLabel->SetAlign(ALIGN_CENTER);
    pLabel->PlaceFromLayer(FindLayer(m_Sprites, "EDIT_NAME_POS", nullptr, 2));
    m_pNameDialog->AddChild(pLabel);
}

void HighScoreScene::CreateResetDialog()
{
    m_pResetDialog = new ImageDialog;
    m_pResetDialog->m_nID = ID_RESET_DIALOG;
    m_pResetDialog->SetSkin(m_Sprites.FindSprite("DLG_CONFIRM"));
    m_pResetDialog->SizeToImage();
    // A click on the button with ID_RESET shows it; Yes and No hide it again without removing it.
    m_pResetDialog->SetVisible(0);
    m_pResetDialog->SetPositionFromLayer(FindLayer(m_Sprites, "DLG_POS", nullptr, 4));
    AddChild(m_pResetDialog);

    // DLG_POS maps the whole dialog: layers 0 and 1 place the buttons, layer 2 the label and layer
    // 4 the dialog itself.
    const struct
    {
        int nID;
        int nLayer;
        const char* pszText;
    } aButtons[] = {{ID_YES, 0, "Yes"}, {ID_NO, 1, "No"}};
    for (const auto& b : aButtons)
    {
        ImageButton* pButton = MakeImageButton(m_Sprites, b.nID, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS");
        pButton->SetText(b.pszText);
        pButton->SizeToImage();
        pButton->SetPositionFromLayer(FindLayer(m_Sprites, "DLG_POS", nullptr, b.nLayer));
        m_pResetDialog->AddChild(pButton);
    }
    Label* pLabel = new Label;
    pLabel->m_nID = ID_RESET_LABEL;
    pLabel->SetText("Do you want to reset score?");
    pLabel->SetFonts(GUI_FONT_WHITE, GUI_FONT_BROWN, GUI_FONT_BLACK);
    pLabel->PlaceFromLayer(FindLayer(m_Sprites, "DLG_POS", nullptr, 2));
    m_pResetDialog->AddChild(pLabel);
}

void HighScoreScene::EnableMainButtons(int bOn)
{
    // Both go off together while the reset question is open, so that it has to be answered with
    // Yes or No first.
    if (m_pSendButton)
        m_pSendButton->SetEnabled(bOn);
    if (m_pBackButton)
        m_pBackButton->SetEnabled(bOn);
}

int HighScoreScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    // These five buttons make sounds and are handled here; every other id goes straight on to the
    // container at the end.
    const int bOurs = nID == ID_BACK || nID == ID_RESET || nID == ID_OK || nID == ID_YES || nID == ID_NO;
    if (bOurs && nCode == EVENT_MOUSEENTER)
        PlayFrontEndEffect(pData, SOUND_ID_HOVER);
    if (bOurs && nCode == EVENT_BUTTON_CLICK)
    {
        PlayFrontEndEffect(pData, SOUND_ID_CLICK);
        switch (nID)
        {
        case ID_BACK:
            m_strNextScene = SCENE_NAME_MAIN_MENU;
            break;
        case ID_RESET:
            if (m_pResetDialog)
                m_pResetDialog->SetVisible(1);
            EnableMainButtons(0);
            break;
        case ID_OK:
        {
            String strName;
            if (m_pNameEdit)
                m_pNameEdit->GetText(strName);
            // An empty name inserts nothing and leaves the dialog open; the click has been heard
            // all the same.
            if (strName.IsEmpty())
                break;
            // InsertScore takes the name from this member, so it has to be stored before the call.
            m_strEnteredName = strName;
            InsertScore(pData ? pData->m_nGameMode : -1);
            if (m_pNameDialog)
            {
                m_pNameDialog->SetEnabled(0);
                m_pNameDialog->SetVisible(0);
            }
            EnableMainButtons(1);
            // From here on DrawTable blinks row m_nNewRow, in the table of the mode just played.
            m_bNameEntered = 1;
            break;
        }
        case ID_YES:
            if (m_pResetDialog)
                m_pResetDialog->SetVisible(0);
            // This replaces both tables, and with them a row that was entered on this visit.
            ResetScores();
            // The row that flashed is no longer the player's.
            m_nNewRow = -1;
            EnableMainButtons(1);
            break;
        case ID_NO:
            if (m_pResetDialog)
                m_pResetDialog->SetVisible(0);
            EnableMainButtons(1);
            break;
        default:
            break;
        }
    }
    WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
    return 1;
}

int HighScoreScene::Update(float fElapsedTime, int)
{
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    int bAcceptAction = 0;
    // Process gets the input before the move is used up below, so that the controls can see it
    // too.
    WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));
    if (pInput)
    {
        // Only a move moves this screen's cursor, and is used up here.
        MouseEvent& e = pInput->m_aMouse[MOUSE_MOVE];
        if (e.bSet)
        {
            m_vCursor = Vector2(static_cast<float>(e.pt.x), static_cast<float>(e.pt.y));
            e.bSet = 0;
        }
    }
    m_fClock += fElapsedTime;
    return 1;
}

void HighScoreScene::DrawBackground()
{
    // The background plays at twice the speed of the clock: at 3.0 it is drawn as of time 6.0.
    if (m_pBackgroundSprite && m_pShareData)
        m_pBackgroundSprite->DrawAction(&m_pShareData->m_Device, 0, Vector2(0.0f, 0.0f), 2.0f * m_fClock);
}

void HighScoreScene::DrawShadowedText(BitmapFont& font, BitmapFont& shadow, int x, int y, const String& strText)
{
    // m_pShareData is used without a test: DrawScores, from which the calls come through
    // DrawTable, has already returned if it is null.
    Rv2D* pDevice = &m_pShareData->m_Device;
    pDevice->PushState();
    // The shift of one pixel right and down is for the shadow alone; PopState ends it before the
    // text itself is drawn.
    pDevice->Translate(Vector2(1.0f, 1.0f), 0);
    shadow.DrawText(pDevice, x, y, strText, nullptr, 0, 0.0f);
    pDevice->PopState();
    font.DrawText(pDevice, x, y, strText, nullptr, 0, 0.0f);
}

void HighScoreScene::DrawTable(const char* pszPlaces, const StringArray& names, const Array<int>& scores, int nMode)
{
    const Sprite* pTable = m_Sprites.FindSprite("HIGH_SCORE");
    const SpriteAction* pPlaces = pTable ? pTable->FindAction(pszPlaces) : nullptr;
    if (!pPlaces)
        return;
    const GameShareData* pData = GetGameShareData(this);
    // The new row blinks: hidden for half a second, shown for half a second.
    const int bFlashing = m_bNameEntered && pData && pData->m_nGameMode == nMode;
    // At a clock of 0.3 the product 0.6 is cut to 0 and the row is hidden; at 0.7 it is 1.4, cut
    // to 1, and the row is shown.
    const int bFlashShown = static_cast<int>(2.0f * m_fClock) % 2 == 1;
    // One action holds the places of both columns: layers 0 to n - 1 for the names, then layer n +
    // j for score j. With five names, the score of row 2 is at layer 7.
    const int n = names.GetCount();
    for (int i = 0; i < n; ++i)
    {
        Rect rc;
        if ((bFlashing && i == m_nNewRow && !bFlashShown) || !LayerRect(pPlaces, i, m_fClock, &rc))
            continue;
        DrawShadowedText(m_FontText, m_FontTextShadow, rc.left, rc.top, names[i]);
    }
    for (int j = 0; j < scores.GetCount(); ++j)
    {
        Rect rc;
        if ((bFlashing && j == m_nNewRow && !bFlashShown) || !LayerRect(pPlaces, n + j, m_fClock, &rc))
            continue;
        const String strScore = FormatThousands(scores[j]);
        int w = 0;
        int h = 0;
        // The width is needed to align the scores on the right: a text 80 wide in a place whose
        // right edge is 300 starts at 220.
        m_FontText.MeasureText(strScore, &w, &h);
        DrawShadowedText(m_FontText, m_FontTextShadow, rc.right - w, rc.top, strScore);
    }
}

void HighScoreScene::DrawScores()
{
    if (!m_pShareData)
        return;
    DrawTable("SCORE_POS_MODE1", m_aClassicNames, m_aClassicScores, GAME_MODE_CLASSIC);
    DrawTable("SCORE_POS_MODE2", m_aShortNames, m_aShortScores, GAME_MODE_SHORTGAME);
}

void HighScoreScene::DrawCursor()
{
    if (m_pCursorSprite && m_pShareData)
        m_pCursorSprite->DrawAction(&m_pShareData->m_Device, 0, m_vCursor, m_fClock);
}

int HighScoreScene::Render()
{
    if (!m_pShareData)
        return 1;
    DrawBackground();
    DrawScores();
    WindowContainerVZ::Render(&m_pShareData->m_Device);
    DrawCursor();
    return 1;
}

int HighScoreScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    m_Sprites.Clear();
    m_CursorSkins.Clear();
    m_pBackgroundSprite = nullptr;
    m_pCursorSprite = nullptr;
    m_pNameDialogImage = nullptr;
    RemoveAll();
    // RemoveAll has emptied the container; null makes EnableMainButtons and OnEvent skip these
    // controls until the next Enter builds new ones.
    m_pOkButton = nullptr;
    m_pNameDialog = nullptr;
    m_pResetDialog = nullptr;
    m_pNameEdit = nullptr;
    m_pSendButton = nullptr;
    m_pBackButton = nullptr;
    if (pData)
        pData->m_vCursor = m_vCursor;
    // Every visit writes the tables back, changed or not.
    SaveScores();
    // Cleared only after the save; the other way round SaveScores would find empty tables and
    // write nothing.
    ClearTables();
    m_nNewRow = -1;
    LogSceneLeft(this);
    return 1;
}
