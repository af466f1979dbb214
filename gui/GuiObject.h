#pragma once

// Root of the GUI classes: every control is deleted through this.
class GuiObject
{
public:
    GuiObject() {}
    virtual ~GuiObject() {}

    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;
};
