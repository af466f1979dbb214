/*
 * Wires a board, a sound log and three angels together by pointer, and turns cells into positions
 * and saved state into bytes that tests can compare whole.
 */
#pragma once

#include "engine/core/Random.h"
#include "game/AngelEgg.h"
#include "game/Board.h"
#include "game/play/PlaySounds.h"
#include "tests/game/BoardFixture.h"
#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands in for the play scene: records the timed sounds asked for.
class SoundRecorder : public PlaySoundHost
{
public:
    int PlaySound(int nId) override
    {
        m_Ids.push_back(nId);
        return 1;
    }
    std::vector<int> m_Ids;
};

// A board and up to three angels linked as the play scene links them.
class AngelRig
{
public:
    static const int ANGELS = 3;

    explicit AngelRig(int nAngels = 1)
    {
        // All three angels are linked whatever nAngels is; only the count they hold changes. The
        // pointers lead into this rig, so a copy's angels would still use the original's board.
        for (int i = 0; i < ANGELS; ++i)
        {
            m_Angels[i].m_pBoard = &m_Board;
            m_Angels[i].m_pScene = &m_Sounds;
            m_Angels[i].m_nCount = nAngels;
            m_Angels[i].m_pAngels = m_Angels;
        }
    }

    std::vector<unsigned char> SaveBoard() const
    {
        MemoryOutputStream out;
        m_Board.Save(out);
        return out.m_Bytes;
    }

    Board m_Board;
    SoundRecorder m_Sounds;
    AngelEgg m_Angels[ANGELS];
};

// No half cell is added: with cells 46 wide, cell (2, 0) gives x = 92.
inline Vector2 CellPoint(const Board& board, int x, int y)
{
    return Vector2(static_cast<float>(x * board.GetCellWidth()), static_cast<float>(y * board.GetCellHeight()));
}

inline std::vector<unsigned char> StoredAngel(const AngelEgg& angel)
{
    MemoryOutputStream out;
    angel.Write(out);
    return out.m_Bytes;
}
