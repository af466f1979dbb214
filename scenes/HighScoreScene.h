#pragma once

#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/StringArray.h"
#include "engine/core/Vector2.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/WindowContainerVZ.h"

class ImageButton;
class ImageDialog;
class ImageEditBox;
class Sprite;

// The two high-score tables of five rows, Classic and ShortGame, kept in
// "data\hscore.dat". After a finished game whose score beats a row of its
// mode's table it asks for the player's name and inserts the new row, which
// then flashes. A second button resets both tables after a question; Back
// returns to the main menu. Each visit reads the file and writes it back.
class HighScoreScene : public Scene, public WindowContainerVZ
{
public:
    enum ControlId
    {
        ID_OK = 0x20001,
        ID_NAME_DIALOG = 0x20002,
        ID_NAME_EDIT = 0x20003,
        ID_NAME_LABEL = 0x20004,
        ID_BACK = 0x10001,
        ID_RESET = 0x10002,
        ID_RESET_DIALOG = 0x30001,
        ID_YES = 0x30002,
        ID_NO = 0x30003,
        ID_RESET_LABEL = 0x30004
    };
    enum
    {
        // Rows of each table: the screen has places for this many.
        TABLE_ROWS = 5,
        // The longest name kept; a longer stored one makes the file unreadable.
        MAX_NAME_BYTES = 255
    };

    HighScoreScene();
    ~HighScoreScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    using WindowContainerVZ::Render;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Both tables from the file; 0 (and empty tables) when it does not open
    // or does not hold two tables of TABLE_ROWS named rows (logged).
    virtual int LoadScores();
    // 0 when the file cannot be written.
    virtual int SaveScores();
    virtual void ResetScores();
    // Whether m_nNewScore earns a row of nMode's table; sets m_nNewRow.
    virtual int IsNewHighScore(int nMode);
    // m_strEnteredName and m_nNewScore into nMode's table; the last row drops out.
    virtual void InsertScore(int nMode);
    virtual void CreateButtons();
    virtual void CreateNameDialog(int bShow);
    virtual void CreateResetDialog();
    virtual void DrawBackground();
    virtual void DrawScores();
    virtual void DrawCursor();

    float m_fClock;
    SpriteCollection m_Sprites;
    Sprite* m_pBackgroundSprite;
    SpriteCollection m_CursorSkins;
    Sprite* m_pCursorSprite;
    Sprite* m_pNameDialogImage;
    BitmapFont m_FontText;
    BitmapFont m_FontTextShadow;
    int m_nNewRow;
    int m_bNameEntered;
    StringArray m_aClassicNames;
    StringArray m_aShortNames;
    Array<int> m_aClassicScores;
    Array<int> m_aShortScores;
    int m_nNewScore;
    ImageButton* m_pOkButton;
    String m_strEnteredName;
    ImageDialog* m_pNameDialog;
    ImageDialog* m_pResetDialog;
    ImageEditBox* m_pNameEdit;
    Vector2 m_vCursor;
    ImageButton* m_pSendButton;
    ImageButton* m_pBackButton;

private:
    // The table of a mode; both null for a mode without one (Relax).
    void GetTable(int nMode, StringArray** ppNames, Array<int>** ppScores);
    void ClearTables();
    // The row the score would take in the table; -1 when it beats none.
    int FindRow(const Array<int>& scores) const;
    void DrawTable(const char* pszPlaces, const StringArray& names, const Array<int>& scores, int nMode);
    void DrawShadowedText(BitmapFont& font, BitmapFont& shadow, int x, int y, const String& strText);
    void EnableMainButtons(int bOn);
};
