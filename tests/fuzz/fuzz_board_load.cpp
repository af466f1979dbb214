// Any bytes loaded as a saved board: a load that fails leaves an empty board
// that is still safe to use; a load that succeeds saves back to a stream that
// loads to the same bytes, and the loaded board plays on exactly like the
// board it came from.
//
// The first byte picks the source: even, the rest of the input is the stream;
// odd, the rest drives a game on a fresh board (size, generator state, clicks
// and steps), whose saved stream is then damaged at one word when the input
// asks for it, so that well-formed boards are met from an empty corpus.

#include "engine/core/Random.h"
#include "game/Board.h"
#include "tests/fuzz/FuzzByteSource.h"
#include "tests/game/MemoryStreams.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

std::vector<unsigned char> SaveBoard(const Board& board)
{
    MemoryOutputStream out;
    Require(board.Save(out) == 1);
    return out.m_Bytes;
}

// Steps and clicks as the play scene makes them: select, hit with two or more, update.
void Play(Board& board, ByteSource& source, int nActions)
{
    const int nColumns = board.GetColumns() > 0 ? board.GetColumns() : 1;
    const int nRows = board.GetRows() > 0 ? board.GetRows() : 1;
    for (int i = 0; i < nActions && !source.IsEmpty(); ++i)
    {
        const unsigned int b = source.Next();
        if (b & 0x80)
        {
            // Clicks may fall outside the board too.
            const int x = static_cast<int>(b % (nColumns + 2)) - 1;
            const int y = static_cast<int>((b >> 2) % (nRows + 2)) - 1;
            if (board.SelectGroup(x, y) >= 2)
            {
                String strText;
                board.Hit(x, y, &strText);
            }
            board.GroupSizeAt(x, y);
        }
        else
        {
            int bLanded = 0;
            Require(board.Update(static_cast<float>(b & 0x1F) / 60.0f, &bLanded) == 1);
            Require(bLanded == 0 || bLanded == 1);
        }
        board.GetScore();
        for (int g = 0; g < board.m_GroupList.GetCount(); ++g)
            Require(board.GetGroupAnchor(g) != nullptr);
    }
}

void CheckLoaded(Board& loaded, const std::vector<unsigned char>& actions)
{
    // Saved again, the board loads to the same bytes.
    const std::vector<unsigned char> saved = SaveBoard(loaded);
    Board again;
    MemoryInputStream in(saved);
    Require(again.Load(in) == 1);
    Require(in.GetPosition() == saved.size());
    Require(SaveBoard(again) == saved);

    // Both play on alike from the same generator state.
    const unsigned int nState = GetRandomState();
    ByteSource first(actions.data(), actions.size());
    Play(loaded, first, 24);
    const unsigned int nAfter = GetRandomState();
    SetRandomState(nState);
    ByteSource second(actions.data(), actions.size());
    Play(again, second, 24);
    Require(GetRandomState() == nAfter);
    Require(SaveBoard(loaded) == SaveBoard(again));
}

void LoadAndCheck(const std::vector<unsigned char>& stream, const std::vector<unsigned char>& actions)
{
    Board board;
    MemoryInputStream in(stream);
    if (board.Load(in))
    {
        CheckLoaded(board, actions);
        return;
    }
    // A failed load leaves an empty board that takes every call.
    Require(board.GetColumns() == 0 && board.GetRows() == 0 && board.m_ppCells == nullptr);
    Require(board.Hit(0, 0, nullptr) == 0 && board.SelectGroup(0, 0) == 0 && board.Update(0.1f, nullptr) == 1);
    Require(board.GetScore() == 0);
}

std::vector<unsigned char> PlayedStream(ByteSource& source)
{
    SetRandomState(source.Next32());
    Board board;
    const unsigned int nShape = source.Next();
    const int nColumns = 1 + static_cast<int>(nShape % BOARD_MAX_COLUMNS);
    const int nRows = 1 + static_cast<int>((nShape / BOARD_MAX_COLUMNS) % BOARD_MAX_ROWS);
    const int nCell = 30 + static_cast<int>(source.Next() % 30);
    board.SetCellWidth(nCell);
    board.SetCellHeight(nCell);
    board.Create(nColumns, nRows);
    const unsigned int nOptions = source.Next();
    for (int i = 0; i < 4; ++i)
    {
        board.m_bColourUpgrade[i] = (nOptions >> i) & 1;
        board.m_nSpecialCredits[i] = static_cast<int>(source.Next() % 8);
    }
    board.m_bComboShot = (nOptions >> 4) & 1;
    // Long steps, so that the first refill lands in a few of them; then the input's own play.
    for (int i = 0; i < 20; ++i)
        board.Update(0.2f, nullptr);
    Play(board, source, 48);

    std::vector<unsigned char> stream = SaveBoard(board);
    {
        // The untouched stream loads to the same board.
        Board loaded;
        MemoryInputStream in(stream);
        Require(loaded.Load(in) == 1);
        Require(SaveBoard(loaded) == stream);
    }
    const unsigned int nDamage = source.Next32();
    if (nDamage & 1)
    {
        const size_t nWord = (nDamage >> 1) % (stream.size() / 4);
        const unsigned int nValue = source.Next32();
        for (int b = 0; b < 4; ++b)
            stream[4 * nWord + b] = static_cast<unsigned char>(nValue >> (8 * b));
    }
    if (nDamage & 2)
        stream.resize((nDamage >> 8) % (stream.size() + 1));
    return stream;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    SetRandomState(0);
    std::vector<unsigned char> stream;
    std::vector<unsigned char> actions;
    if (pData[0] & 1)
    {
        ByteSource source(pData + 1, nSize - 1);
        stream = PlayedStream(source);
        while (!source.IsEmpty())
            actions.push_back(static_cast<unsigned char>(source.Next()));
    }
    else
    {
        stream.assign(pData + 1, pData + nSize);
        // The tail doubles as the play after the load.
        const size_t nTail = stream.size() < 32 ? stream.size() : 32;
        actions.assign(stream.end() - static_cast<long>(nTail), stream.end());
    }
    LoadAndCheck(stream, actions);
    return 0;
}
