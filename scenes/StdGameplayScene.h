#pragma once

#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"

class Sprite;

// A still field of animated eggs over the play background, in a framed
// panel. It is registered as "STD_GAMEPLAY", but no screen leads to it.
class StdGameplayScene : public Scene
{
public:
    enum
    {
        COLUMNS = 9,
        ROWS = 10,
        CELL_SIZE = 48,
        GEM_COLOURS = 4
    };

    StdGameplayScene();
    ~StdGameplayScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;

    // The nine-piece frame of the panel sprite around the rectangle; nothing
    // without a panel sprite (none is ever loaded).
    virtual void DrawPanel(int left, int top, int right, int bottom);
    // The egg sprite of a cell (one of the four colours), or null.
    virtual Sprite* GetGemSprite(int nColumn, int nRow) const;

    float m_fClock;
    SpriteCollection m_PanelSet;
    SpriteCollection m_BackgroundSet;
    SpriteCollection m_GemSet;
    Sprite* m_pPanel;
    Sprite* m_pBackground;
};
