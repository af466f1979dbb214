#pragma once

// A small headless bench for the scrolling controls: a recording root
// container, one frame of pointer input at a time, and sprites built in
// memory whose pictures are bare rectangles (no image: hit tests fall back
// to the controls' rectangles, and bounds come from the rectangles).

#include <vector>

#include "engine/frame/InputState.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "gui/WindowContainerVZ.h"

namespace scrolltest
{

struct Event
{
    int nID;
    int nCode;
    long long p1;
    long long p2;
    bool operator==(const Event& o) const { return nID == o.nID && nCode == o.nCode && p1 == o.p1 && p2 == o.p2; }
};

// A root container that is its own listener and records what reaches it.
class RecordingRoot : public WindowContainerVZ
{
public:
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override
    {
        m_events.push_back(Event{nID, nCode, static_cast<long long>(p1), static_cast<long long>(p2)});
        return 1;
    }
    std::vector<Event> Codes(int nCode) const
    {
        std::vector<Event> v;
        for (const Event& e : m_events)
            if (e.nCode == nCode)
                v.push_back(e);
        return v;
    }
    int CountCode(int nCode) const { return static_cast<int>(Codes(nCode).size()); }
    std::vector<Event> m_events;
};

// One frame's pointer events; cleared after every frame, as the scenes do.
class Bench
{
public:
    Bench& Down(int x, int y) { return Set(MOUSE_LBUTTON_DOWN, x, y); }
    Bench& Up(int x, int y) { return Set(MOUSE_LBUTTON_UP, x, y); }
    Bench& Move(int x, int y) { return Set(MOUSE_MOVE, x, y); }

    // Runs one frame of the root; returns whether a control took the action.
    int Frame(float fElapsed = 1.0f / 60.0f)
    {
        int bAccept = 0;
        m_root.Process(fElapsed, &m_input, &bAccept, Vector2(0.0f, 0.0f));
        m_input.ClearFrame();
        return bAccept;
    }
    void Frames(int n, float fElapsed = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i)
            Frame(fElapsed);
    }

    RecordingRoot m_root;
    InputState m_input;

private:
    Bench& Set(int nKind, int x, int y)
    {
        m_input.m_aMouse[nKind].bSet = 1;
        m_input.m_aMouse[nKind].pt = Point(x, y);
        return *this;
    }
};

// A layer showing a w x h picture rectangle at (x, y) from time 0.
inline SpriteLayer* MakeLayer(int x, int y, int w, int h)
{
    SpriteLayer* pLayer = new SpriteLayer;
    SpritePicture* pPicture = new SpritePicture;
    pPicture->SetRect(Rect(0, 0, w - 1, h - 1));
    pLayer->AddPictureKey(pPicture, 0.0f);
    pLayer->AddOffsetKey(new Vector2(static_cast<float>(x), static_cast<float>(y)), 0.0f);
    return pLayer;
}

struct LayerDef
{
    int x, y, w, h;
};

// A sprite whose action 0 holds the given layers, in order.
inline Sprite* MakeSprite(const std::vector<LayerDef>& layers)
{
    Sprite* pSprite = new Sprite;
    SpriteAction* pAction = new SpriteAction;
    for (const LayerDef& l : layers)
        pAction->AddLayer(MakeLayer(l.x, l.y, l.w, l.h));
    pSprite->AddAction("NORMAL", pAction);
    return pSprite;
}

// An item image: one action of one w x h picture at (0, 0).
inline SpriteAction* MakeImage(int w, int h)
{
    SpriteAction* pAction = new SpriteAction;
    pAction->AddLayer(MakeLayer(0, 0, w, h));
    return pAction;
}

} // namespace scrolltest
