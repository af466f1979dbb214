#pragma once

#include "engine/core/Point.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/WindowContainerVZ.h"

class Rv2D;
class Sprite;

// What the shop, the stage result and the replay list share: each slides in
// and out over a second on its own background of "data\BG1.kvp", which stays
// in place and shows the slide through its own actions, and draws the cursor
// of "data\MouseCursor.kvp" on top, unmoved by the slide. Only the way each
// screen slides is its own.
class SlideScene : public Scene, public WindowContainerVZ
{
public:
    // How far the content starts (and ends) off the screen.
    static constexpr float SLIDE_DISTANCE = 800.0f;

    // nBackgroundSprite: this screen's sprite of "data\BG1.kvp".
    explicit SlideScene(int nBackgroundSprite);
    ~SlideScene() override;

    int Render() override;
    // The root container's own drawing, which Render() calls.
    using WindowContainerVZ::Render;

    float m_fSlideIn;
    float m_fSlideOut;
    String m_strPendingScene;
    Point m_ptCursor;
    SpriteCollection m_BackgroundSet;
    SpriteCollection m_CursorSet;
    Sprite* m_pBackground;
    Sprite* m_pCursor;

protected:
    // The clocks at 0, nothing pending, the cursor taken over, the background
    // and cursor sets and then pScreenSet (from pszScreenSet) loaded through
    // the image cache.
    void EnterSlide(SpriteCollection* pScreenSet, const char* pszScreenSet);
    // The music stopped, the cursor handed on, the three sets cleared and
    // the kept sprites forgotten.
    void LeaveSlide(SpriteCollection* pScreenSet);
    // The slide-in clock, and the slide-out clock once a leaving click started it.
    void AdvanceSlide(float fElapsedTime);
    // The controls with the frame's input, the cursor; the pending scene
    // once the slide-out is over.
    void ProcessSlide(float fElapsedTime);
    // Both, in that order.
    void UpdateSlide(float fElapsedTime);
    // 1 once the slide-in is over and no leaving click came: the controls react.
    int IsAcceptingInput() const;
    // This screen's slide at the clocks: how far its content moves and the
    // background's action and time. They come in as the open screen's: no
    // move, action 1 at the slide-in clock.
    virtual void GetSlide(Vector2* pMove, int* pAction, float* pTime) const = 0;
    // What moves with the slide over the controls; nothing here.
    virtual void RenderOverSlide(Rv2D* pDevice);

private:
    const int m_nBackgroundSprite;
};
