#pragma once

class ImageDialogEx;
class SpriteAction;

// What the play scene's pop-up handling shares between its events and its
// paused frames.

// The pop-up's animation (action 0 of its skin); null when it has none.
SpriteAction* GetPopupAnimation(ImageDialogEx* pPopup);

// 1 once the pop-up's clock has passed its animation's length; a pop-up
// without an animation has always ended.
int HasPopupEnded(ImageDialogEx* pPopup);

// Shows the in-pop-up at the start of its entrance, not yet pressable; 0,
// nothing shown, when either pop-up lacks its picture.
int OpenPopup(ImageDialogEx* pIn, ImageDialogEx* pOut);

// An in-pop-up pressed (or timed out) gives way to its out-pop-up.
void SendPopupOff(ImageDialogEx* pIn, ImageDialogEx* pOut);
