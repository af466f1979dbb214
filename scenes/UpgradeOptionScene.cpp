/*
 * Runs the shop around one game record: loads or creates it, trades its money for upgrades and
 * writes it back on leaving. Enter prepares the record before it builds the controls, since their
 * texts come from it. From then on Update refreshes the buttons and amounts from the record, so a
 * purchase only has to change the record. A leaving click stores the target scene and starts the
 * slide out. A file holding a stage in progress is passed on to play and is not written back here.
 */
#include "scenes/UpgradeOptionScene.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/NumberFormat.h"
#include "game/play/StageBounds.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButtonEx.h"
#include "gui/ImageDialog.h"
#include "gui/Label.h"
#include "gui/TextAlign.h"
#include "scenes/FrontEnd.h"
#include "game/SceneNames.h"

namespace
{
const char* const SHOP_SET_FILE = "data\\UpgradeOption.kvp";
const char* const SAVED_GAME_FILE = "Current.Opt";
const char* const SAVED_REPLAY_FILE = "Replay.Opt";
const int BACKGROUND_SPRITE = 1;
const int SHOP_MUSIC = 2;
const int READ_BUFFER_SIZE = 1048576;

const int NEW_GAME_MONEY = 7000;
const int SHORT_GAME_BOARD_LEVEL = 7;

// The next board level's price, by the level now.
const int BOARD_PRICES[UpgradeOptionScene::MAX_BOARD_LEVEL] = {7000, 20000, 45000, 90000, 125000, 900000, 2500000};
// The next angel egg's price, by the count owned.
const int ANGEL_PRICES[UpgradeOptionScene::MAX_ANGELS] = {15000, 60000, 100000};
const int COMBO_PRICE = 200000;
// Indexed by colour, not by the number owned: colour 2 costs 4000000 and goes on sale once colour
// 1 is upgraded.
const int EGG_PRICES[UpgradeOptionScene::EGG_COLOURS] = {500000, 2000000, 4000000, 6500000};

// The POSITION layers of the buttons.
const int PLACE_BOARD = 0;
const int PLACE_ANGEL = 1;
const int PLACE_COMBO = 2;
// Takes four layers in a row, 3 to 6, one for each egg colour.
const int PLACE_EGG_FIRST = 3;
const int PLACE_PLAY = 7;
const int PLACE_LAST_REPLAY = 8;
const int PLACE_AUTO_PLAY = 9;
const int PLACE_EXIT = 10;

// Pairs a control with its hover text. OnEvent handles only ids that have a text, so a new button
// needs an entry here before its clicks do anything in the shop.
struct ShopHelp
{
    int nID;
    const char* pszHelp;
};
const ShopHelp SHOP_HELP[] = {
    {UpgradeOptionScene::ID_PLAY, "Play Game"},
    {UpgradeOptionScene::ID_AUTO_PLAY, "Angelegg Auto Play"},
    {UpgradeOptionScene::ID_LAST_REPLAY, "Show your replay last game"},
    {UpgradeOptionScene::ID_EXIT, "Back to Main Menu"},
    {UpgradeOptionScene::ID_BOARD, "Increase table size"},
    {UpgradeOptionScene::ID_ANGEL, "Help you to collect egg"},
    {UpgradeOptionScene::ID_COMBO, "Use combo get more score"},
};

// The egg colour of an egg button's id, or -1.
int EggColourOf(int nID)
{
    // Id 0x10032 gives colour 2. ID_BOARD, 0x10001, comes out negative and ID_MONEY far above 3,
    // so both end as -1.
    const int nColour = nID - UpgradeOptionScene::ID_EGG_BASE;
    return nColour >= 0 && nColour < UpgradeOptionScene::EGG_COLOURS ? nColour : -1;
}

// The help text of a shop control; empty for any other id.
String HelpTextOf(int nID)
{
    for (const ShopHelp& h : SHOP_HELP)
    {
        if (h.nID == nID)
            return String(h.pszHelp);
    }
    const int nColour = EggColourOf(nID);
    if (nColour >= 0)
        return String("Increase Glimmet Level ") + String(nColour + 1, 10);
    return String();
}

void SetWindowState(Window* pWindow, const String& strText, int bEnabled)
{
    // The kept pointers are null before BuildControls and after Leave.
    if (!pWindow)
        return;
    pWindow->SetText(strText);
    pWindow->SetEnabled(bEnabled);
}

String PriceText(int nPrice) { return String(" ( ") + FormatThousands(nPrice) + " ) "; }
}

UpgradeOptionScene::UpgradeOptionScene()
    : SlideScene(BACKGROUND_SPRITE), m_bResumed(0), m_bNewGame(0), m_fClock(0.0f), m_pMoney(nullptr), m_pSummaryScore(nullptr), m_pAutoPlay(nullptr), m_pBoard(nullptr),
      m_pAngel(nullptr), m_pCombo(nullptr), m_pEggs{nullptr, nullptr, nullptr, nullptr}, m_pHelp(nullptr)
{
}

UpgradeOptionScene::~UpgradeOptionScene() {}

// Level 2 costs 45000 to raise. Level 7, or a level outside the table from a bad record, gives 0,
// which Buy takes as nothing for sale, and the check also keeps the index inside the table.
int UpgradeOptionScene::GetBoardUpgradePrice()
{
    const int nLevel = m_Progress.GetBoardLevel();
    return nLevel >= 0 && nLevel < MAX_BOARD_LEVEL ? BOARD_PRICES[nLevel] : 0;
}

int UpgradeOptionScene::GetAngelEggPrice()
{
    const int nCount = m_Progress.GetAngelCount();
    return nCount >= 0 && nCount < MAX_ANGELS ? ANGEL_PRICES[nCount] : 0;
}

// Does not look at the record: an upgraded colour still has its price here. Buy and
// RefreshShopButtons check ownership themselves.
int UpgradeOptionScene::GetEggUpgradePrice(int nColour)
{
    return nColour >= 0 && nColour < EGG_COLOURS ? EGG_PRICES[nColour] : 0;
}

// Button places are kept as layers of the "POSITION" action in the sprite set, so the layout is
// data and not code. The result is null when the sprite or its action is missing.
SpriteLayer* UpgradeOptionScene::GetPlace(int nLayer) const
{
    const Sprite* pSprite = m_ShopSet.FindSprite("POSITION");
    const SpriteAction* pAction = pSprite ? pSprite->FindAction("POSITION") : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}

int UpgradeOptionScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pData = GetGameShareData(this);
    m_bResumed = 0;
    m_bNewGame = 0;
    m_fClock = 0.0f;
    // Has to precede BuildControls, which looks up its skins and places in this set.
    EnterSlide(&m_ShopSet, SHOP_SET_FILE);

    // The two flags are cleared above because this call sets them again as the file demands.
    PrepareRecord();
    BuildControls();
    RefreshShopButtons();
    PlayFrontEndMusic(pData, SHOP_MUSIC);
    return 1;
}

// Ends in one of three ways: a record between stages stays in the shop, a stage left early sets
// m_bResumed and moves on to play, and no file at all creates a new game and sets m_bNewGame.
// Without share data there is no path to read, and the record stays as Reset left it.
void UpgradeOptionScene::PrepareRecord()
{
    GameShareData* pData = GetGameShareData(this);
    // Nothing of an earlier visit's record may carry over.
    m_Progress.Reset();
    if (!pData)
        return;
    const int nMode = pData->m_nGameMode;
    const String strPath = pData->GetModeDirectory(nMode) + SAVED_GAME_FILE;

    // The record's own load cannot tell a missing file from a short one.
    FileReader probe;
    const int bOpens = probe.Open(strPath, READ_BUFFER_SIZE);
    // The probe only answers whether the file opens; it is closed before the path is opened again
    // for reading.
    probe.Close();
    if (bOpens)
    {
        // A damaged record reads as zeros (its mode kept) and is shown so.
        m_Progress.LoadFromFile(strPath);
        PackedFileReader reader;
        // The size decides: 92 bytes stays in the shop, any other size goes to play. If this
        // reader cannot open the file, it is not taken for a saved stage and the shop shows what
        // was loaded.
        if (reader.Open(strPath, READ_BUFFER_SIZE) && reader.GetSize() != RECORD_FILE_BYTES)
        {
            // A stage left early: play takes it over at once.
            m_strNextScene = SCENE_NAME_PLAY;
            m_bResumed = 1;
        }
        reader.Close();
        // So is a record whose stage the game never reaches: the next one
        // would be no number. Play reports a saved stage's own damage.
        String strProblem;
        if (!IsIntInBounds("stage", m_Progress.GetStage(), 0, STAGE_MAX_STAGE, &strProblem))
        {
            if (!m_bResumed)
                LogF("Error : game record %s is damaged (%s); its values were reset", strPath.GetBuffer(),
                     strProblem.GetBuffer());
            // For a record between stages, the values left by this call are what Leave later
            // writes over the file. For a resumed stage they stay in memory, since Leave does not
            // save then.
            ResetProgressOutOfBounds(&m_Progress, nMode);
        }
        return;
    }

    // A new game.
    m_Progress.SetMode(nMode);
    if (nMode == GAME_MODE_SHORTGAME)
    {
        // A short game begins with the largest board and all four eggs upgraded, and names play as
        // the next scene at once, so it has no need of starting money.
        m_Progress.SetMoney(0);
        m_Progress.SetAngelCount(0);
        m_Progress.SetBoardLevel(SHORT_GAME_BOARD_LEVEL);
        m_Progress.SetStage(0);
        for (int i = 0; i < EGG_COLOURS; ++i)
            m_Progress.SetEggUpgrade(i, 1);
        m_Progress.SaveToFile(strPath);
        m_strNextScene = SCENE_NAME_PLAY;
    }
    else
    {
        // Exactly the price of the first board step, so a new player can buy that one upgrade
        // before the first stage.
        m_Progress.SetMoney(NEW_GAME_MONEY);
        m_Progress.SetAngelCount(0);
        m_Progress.SetBoardLevel(0);
        m_Progress.SetStage(0);
        m_Progress.SaveToFile(strPath);
    }
    // The result of SaveToFile is not looked at above, so reading the file back is the test that
    // it was written. A failure replaces the play scene a short game has already chosen.
    if (!m_Progress.LoadFromFile(strPath))
    {
        LogF("Error : cannot read back the new game's record %s", strPath.GetBuffer());
        m_strNextScene = SCENE_NAME_EXIT;
    }
    // Makes RenderOverSlide play the intro during this visit.
    m_bNewGame = 1;
}

// Puts the controls into one dialog, with texts taken from the record, so PrepareRecord must have
// run. The stage is stored from 0 and shown from 1. Windows that change later are also kept in
// members, which RefreshShopButtons updates and Leave sets back to null.
void UpgradeOptionScene::BuildControls()
{
    GameShareData* pData = GetGameShareData(this);

    ImageDialog* pDialog = new ImageDialog;
    pDialog->m_nID = ID_DIALOG;
    Sprite* pSkin = m_ShopSet.FindSprite("DLG");
    pDialog->SetSkin(pSkin);
    const SpriteAction* pDialogPlace = pSkin ? pSkin->FindAction("DLG") : nullptr;
    // The last layer of the skin's action gives the dialog its place.
    pDialog->SetPositionFromLayer(pDialogPlace ? pDialogPlace->GetLayer(pDialogPlace->GetLayerCount() - 1) : nullptr);
    pDialog->SizeToImage();
    pDialog->SetEnabled(1);
    pDialog->SetVisible(1);
    pDialog->SetDraggable(0);
    AddChild(pDialog);

    m_pHelp = new Label;
    m_pHelp->m_nID = ID_HELP;
    m_pHelp->SetPosition(Vector2(334.0f, 25.0f));
    m_pHelp->SetSize(Vector2(280.0f, 30.0f));
    m_pHelp->SetFonts(1, 2, 0);
    m_pHelp->SetAlign(ALIGN_CENTER);
    m_pHelp->SetText("Welcome to Glimmet");
    pDialog->AddChild(m_pHelp);

    // Text-only boxes: buttons without images that never react.
    const struct
    {
        int nID;
        int x, y, w, h;
        int nAlign;
        String strText;
        // Address of the member that receives the window, or null for a text that does not change
        // during the visit.
        Window** ppKeep;
    } aTexts[] = {
        {ID_TEXT, 53, 55, 230, 25, ALIGN_CENTER, String("Stage ") + String(m_Progress.GetStage() + 1, 10) + "   ",
         nullptr},
        {ID_TEXT, 70, 95, 180, 25, ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM, String("Score"), nullptr},
        {ID_SUMMARY_SCORE, 135, 95, 120, 25, ALIGN_CENTER, String(), &m_pSummaryScore},
        {ID_TEXT, 70, 125, 180, 25, ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM, String("Money"), nullptr},
        {ID_MONEY, 135, 125, 120, 25, ALIGN_CENTER, String(), &m_pMoney},
    };
    for (const auto& t : aTexts)
    {
        ImageButtonEx* pText = new ImageButtonEx;
        pText->m_nID = t.nID;
        pText->SetPosition(Vector2(static_cast<float>(t.x), static_cast<float>(t.y)));
        pText->SetSize(Vector2(static_cast<float>(t.w), static_cast<float>(t.h)));
        pText->SetAlign(t.nAlign);
        pText->SetText(t.strText);
        pText->SetEnabled(0);
        pDialog->AddChild(pText);
        if (t.ppKeep)
            *t.ppKeep = pText;
    }

    const struct
    {
        int nID;
        const char* pszImages;
        int nPlace;
        // On the upgrade buttons this text is short-lived: Enter calls RefreshShopButtons right
        // after building and replaces it.
        const char* pszText;
        Window** ppKeep;
    } aButtons[] = {
        {ID_EXIT, "BTN_EXIT", PLACE_EXIT, "Exit", nullptr},
        {ID_PLAY, "BTN_PLAY", PLACE_PLAY, "Play Game Now", nullptr},
        {ID_AUTO_PLAY, "BTN_PLAY", PLACE_AUTO_PLAY, "Angelegg Work For Me", &m_pAutoPlay},
        {ID_LAST_REPLAY, "BTN_PLAY", PLACE_LAST_REPLAY, "Show Me Lastgame", nullptr},
        {ID_BOARD, "BTN_UPGRADE", PLACE_BOARD, "", &m_pBoard},
        {ID_ANGEL, "BTN_UPGRADE", PLACE_ANGEL, "", &m_pAngel},
        {ID_COMBO, "BTN_UPGRADE", PLACE_COMBO, "Enable Combo Shot", &m_pCombo},
        {ID_EGG_BASE + 0, "BTN_UPGRADE", PLACE_EGG_FIRST + 0, "UpGrade Gems", &m_pEggs[0]},
        {ID_EGG_BASE + 1, "BTN_UPGRADE", PLACE_EGG_FIRST + 1, "UpGrade Gems", &m_pEggs[1]},
        {ID_EGG_BASE + 2, "BTN_UPGRADE", PLACE_EGG_FIRST + 2, "UpGrade Gems", &m_pEggs[2]},
        {ID_EGG_BASE + 3, "BTN_UPGRADE", PLACE_EGG_FIRST + 3, "UpGrade Gems", &m_pEggs[3]},
    };
    for (const auto& b : aButtons)
    {
        const String strImages(b.pszImages);
        ImageButtonEx* pButton = new ImageButtonEx;
        pButton->m_nID = b.nID;
        // The three skins share a stem: "BTN_PLAY" becomes "BTN_PLAY_NORMAL", "BTN_PLAY_OVER" and
        // "BTN_PLAY_CLICK". Play, auto-play and replay all use that one stem.
        pButton->SetNormalSkin(m_ShopSet.FindSprite(strImages + "_NORMAL"));
        pButton->SetHoverSkin(m_ShopSet.FindSprite(strImages + "_OVER"));
        pButton->SetPressedSkin(m_ShopSet.FindSprite(strImages + "_CLICK"));
        // The place is set from the layer, while the size comes from the skins, so these must be
        // assigned before SizeToImage.
        pButton->SetPositionFromLayer(GetPlace(b.nPlace));
        pButton->SizeToImage();
        pButton->SetText(b.pszText);
        pDialog->AddChild(pButton);
        if (b.ppKeep)
            *b.ppKeep = pButton;
        if (b.nID == ID_LAST_REPLAY)
        {
            // Loading into a scratch record tests the replay file without touching m_Progress.
            // Once per visit is enough, as the shop itself does not write that file.
            GameProgress scratch;
            pButton->SetEnabled(pData && scratch.LoadFromFile(pData->GetModeDirectory(pData->m_nGameMode) +
                                                              SAVED_REPLAY_FILE));
        }
    }
}

// Runs on entering, in each Update and after a purchase. A button is disabled when its limit is
// reached, not when money is short; a click on something too dear is turned down by Buy.
int UpgradeOptionScene::RefreshShopButtons()
{
    const int nLevel = m_Progress.GetBoardLevel();
    // The number shown is the level to be bought: at level 2 the text names board 3 with the price
    // 45000.
    if (nLevel < MAX_BOARD_LEVEL)
        SetWindowState(m_pBoard, String("Upgrade Board") + String(nLevel + 1, 10) + PriceText(GetBoardUpgradePrice()),
                       1);
    else
        SetWindowState(m_pBoard, String("Maximum Board Size"), 0);

    const int nAngels = m_Progress.GetAngelCount();
    if (nAngels < MAX_ANGELS)
        SetWindowState(m_pAngel, String("Buy Angelegg") + String(nAngels + 1, 10) + PriceText(GetAngelEggPrice()), 1);
    else
        SetWindowState(m_pAngel, String("Maximum Angelegg"), 0);

    if (!m_Progress.GetComboShot())
        SetWindowState(m_pCombo, String("Buy Combo Shot") + PriceText(COMBO_PRICE), 1);
    else
        SetWindowState(m_pCombo, String("You Have Combo Shot"), 0);

    if (m_pMoney)
        m_pMoney->SetText(FormatThousands(m_Progress.GetMoney()));
    if (m_pSummaryScore)
        m_pSummaryScore->SetText(FormatThousands(m_Progress.GetSummaryScore()));
    // Auto-play opens only with all three angel eggs owned.
    if (m_pAutoPlay)
        m_pAutoPlay->SetEnabled(nAngels >= MAX_ANGELS);

    for (int i = 0; i < EGG_COLOURS; ++i)
    {
        // The order of the tests matters: owned first, then blocked by the colour before it, then
        // for sale. With only colour 0 upgraded, colour 1 is for sale and colours 2 and 3 are
        // blocked. Colour 0 has none before it, and i > 0 keeps the index from reaching -1.
        if (m_Progress.GetEggUpgrade(i))
            SetWindowState(m_pEggs[i], String("Upgraded Egg"), 0);
        else if (i > 0 && !m_Progress.GetEggUpgrade(i - 1))
            SetWindowState(m_pEggs[i], String("Cannot Upgrade Egg"), 0);
        else
            SetWindowState(m_pEggs[i], String("Upgrade Egg ") + PriceText(GetEggUpgradePrice(i)), 1);
    }

    // Nothing reacts while the shop slides in, nor after a leaving click.
    SetEnabled(IsAcceptingInput());
    return 1;
}

// Finds the price first, which stays 0 when the item is at its limit, and only then takes the
// money and raises the level. With 7000 at board level 0 the price is met exactly: the level
// becomes 1 and the money 0. That colours are bought in order is enforced by RefreshShopButtons,
// which disables the blocked buttons.
void UpgradeOptionScene::Buy(int nID)
{
    const int nMoney = m_Progress.GetMoney();
    const int nColour = EggColourOf(nID);
    int nPrice = 0;
    if (nID == ID_BOARD && m_Progress.GetBoardLevel() < MAX_BOARD_LEVEL)
        nPrice = GetBoardUpgradePrice();
    else if (nID == ID_ANGEL && m_Progress.GetAngelCount() < MAX_ANGELS)
        nPrice = GetAngelEggPrice();
    else if (nID == ID_COMBO && !m_Progress.GetComboShot())
        nPrice = COMBO_PRICE;
    else if (nColour >= 0 && !m_Progress.GetEggUpgrade(nColour))
        nPrice = GetEggUpgradePrice(nColour);
    // A price of 0 is no step to buy (a level read out of range).
    if (nPrice <= 0 || nMoney < nPrice)
        return;

    // From here on the purchase is certain. A price above 0 with none of the three fixed ids means
    // an egg button, so nColour is a valid index in the last branch.
    m_Progress.SetMoney(nMoney - nPrice);
    if (nID == ID_BOARD)
        m_Progress.SetBoardLevel(m_Progress.GetBoardLevel() + 1);
    else if (nID == ID_ANGEL)
        m_Progress.SetAngelCount(m_Progress.GetAngelCount() + 1);
    else if (nID == ID_COMBO)
        m_Progress.SetComboShot(1);
    else
        m_Progress.SetEggUpgrade(nColour, 1);
    // Shows the new money and the next price at once. The file itself is written in Leave.
    RefreshShopButtons();
}

void UpgradeOptionScene::LeaveFor(const char* pszScene)
{
    // Kept apart from m_strNextScene, which PrepareRecord uses to move on directly, so that the
    // slide out can be played first.
    m_strPendingScene = pszScene;
    // Any value other than 0 marks the scene as leaving, as GetSlide compares with exactly 0. The
    // step is tiny, so the curve still starts practically at rest.
    m_fSlideOut += 0.00001f;
}

int UpgradeOptionScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    GameShareData* pData = GetGameShareData(this);
    // The help text doubles as the filter: an empty one means the id is no shop control, and the
    // event only goes on to the base class.
    const String strHelp = HelpTextOf(nID);
    if (!strHelp.IsEmpty())
    {
        if (nCode == EVENT_BUTTON_CLICK)
        {
            PlayFrontEndEffect(pData, SOUND_ID_CLICK);
            switch (nID)
            {
            case ID_PLAY:
                LeaveFor(SCENE_NAME_PLAY);
                break;
            case ID_AUTO_PLAY:
                LeaveFor(SCENE_NAME_PLAY_SCREENSAVER);
                break;
            case ID_LAST_REPLAY:
                LeaveFor(SCENE_NAME_PLAY_REPLAY);
                break;
            case ID_EXIT:
                LeaveFor(SCENE_NAME_MAIN_MENU);
                break;
            default:
                // The ids left over are the ones with a price: board, angel, combo and the four
                // eggs.
                Buy(nID);
                break;
            }
        }
        else if (nCode == EVENT_MOUSEENTER)
        {
            if (m_pHelp)
                m_pHelp->SetText(strHelp);
            PlayFrontEndEffect(pData, SOUND_ID_HOVER);
        }
    }
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}

int UpgradeOptionScene::Update(float fElapsedTime, int)
{
    AdvanceSlide(fElapsedTime);
    m_fClock += fElapsedTime;
    // Comes after AdvanceSlide so that the controls are enabled or disabled by the slide's state
    // in this frame.
    RefreshShopButtons();
    ProcessSlide(fElapsedTime);
    return 1;
}

// Writes only what differs from rest, so the caller has to fill in defaults first. Once the slide
// in is over and no exit has begun, all three outputs are left as they were.
void UpgradeOptionScene::GetSlide(Vector2* pMove, int* pAction, float* pTime) const
{
    if (m_fSlideOut == 0.0f)
    {
        // At t = 0.5 the remaining part is 0.25: the shop stands a quarter of the distance to the
        // left and the action's time is 0.75.
        const float t = m_fSlideIn;
        if (t < 1.0f)
        {
            // In from the left.
            const float fLeft = (1.0f - t) * (1.0f - t);
            *pMove = Vector2(-SLIDE_DISTANCE * fLeft, 0.0f);
            *pAction = 0;
            *pTime = 1.0f - fLeft;
        }
        return;
    }
    // Out to the right.
    const float t = m_fSlideOut;
    *pAction = 2;
    *pTime = 1.0f;
    // At t = 0.5 the shop has gone a quarter of the distance and the time is 0.25. From t = 1 on
    // the time stays at 1 and pMove is not written.
    if (t < 1.0f)
    {
        *pMove = Vector2(SLIDE_DISTANCE * t * t, 0.0f);
        *pTime = t * t;
    }
}

void UpgradeOptionScene::RenderOverSlide(Rv2D* pDevice)
{
    const Vector2 origin(0.0f, 0.0f);
    const Sprite* pIntro = m_ShopSet.FindSprite("INTRO");
    // m_fClock starts at 0 in Enter, so the intro plays from its beginning.
    if (m_bNewGame && pIntro)
        pIntro->DrawAction(pDevice, 0, origin, m_fClock);
    const Sprite* pAngels = m_ShopSet.FindSprite("BOTSHOW");
    const SpriteAction* pAngelAction = pAngels ? pAngels->GetAction(0) : nullptr;
    if (pAngelAction)
    {
        const int nAngels = m_Progress.GetAngelCount();
        // Layer i stands for angel egg i + 1. The first limit holds even if a record carries a
        // count above 3.
        for (int i = 0; i < MAX_ANGELS && i < nAngels; ++i)
        {
            const SpriteLayer* pLayer = pAngelAction->GetLayer(i);
            if (pLayer)
                pLayer->Draw(pDevice, origin, m_fClock);
        }
    }
}

// Purchases reach the file here, in the directory of the current game mode, so the mode must still
// be the one the record was loaded for.
int UpgradeOptionScene::Leave()
{
    GameShareData* pData = GetGameShareData(this);
    LeaveSlide(&m_ShopSet);
    // Takes the controls out of the scene. The members below point to them and are set to null,
    // which the checks in RefreshShopButtons and OnEvent rely on.
    RemoveAll();
    m_pMoney = nullptr;
    m_pSummaryScore = nullptr;
    m_pAutoPlay = nullptr;
    m_pBoard = nullptr;
    m_pAngel = nullptr;
    m_pCombo = nullptr;
    for (Window*& pEgg : m_pEggs)
        pEgg = nullptr;
    m_pHelp = nullptr;
    // A resumed stage is never overwritten by the record between stages.
    if (!m_bResumed && pData)
        m_Progress.SaveToFile(pData->GetModeDirectory(pData->m_nGameMode) + SAVED_GAME_FILE);
    LogSceneLeft(this);
    return 1;
}
