/*
 * Frees the strings behind its pointers on clearing and on destruction; copying is deleted because
 * two arrays would otherwise delete the same strings.
 */
#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

// An array of owned String pointers: clearing deletes every element.
class StringPtrArray : public Array<String*>
{
public:
    StringPtrArray() = default;
    StringPtrArray(const StringPtrArray&) = delete;
    StringPtrArray& operator=(const StringPtrArray&) = delete;
    ~StringPtrArray() override { DeleteElements(); }

    void Clear() override
    {
        DeleteElements();
        Array<String*>::Clear();
    }

private:
    void DeleteElements()
    {
        for (int i = 0; i < m_nCount; ++i)
        {
            delete m_pData[i];
            // A nulled slot can go through delete again without effect.
            m_pData[i] = nullptr;
        }
    }
};
