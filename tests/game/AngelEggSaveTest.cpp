/*
 * Checks the 48-byte stored form of an AngelEgg: its layout, a faithful round trip, and what Read
 * does with damaged or shortened input. The tests start from a busy angel, store it as bytes,
 * change or cut those bytes where needed and read them into another angel. A good stream must give
 * back the same fields and the same later play. A bad one must be logged and leave a new angel
 * that is asleep, and a damaged angel of full length must still use up its 48 bytes so that the
 * next one reads correctly.
 */
#include "game/AngelEgg.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/AngelEggFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Every stored field away from its default.
AngelEgg BusyAngel()
{
    // The timer, 1.75, stays below the delay, 2.2, as a busy angel needs to be accepted by Read.
    // The damage cases rely on these values staying valid together.
    AngelEgg angel;
    angel.m_nMode = AngelEgg::MODE_GROUP;
    angel.m_nTargetX = 7;
    angel.m_nTargetY = 5;
    angel.m_vPos = Vector2(-12.5f, -600.0f);
    angel.m_vTargetPos = Vector2(322.0f, 230.0f);
    angel.m_fClock = 81.25f;
    angel.m_fTimer = 1.75f;
    angel.m_fDelay = 2.2f;
    angel.m_nState = AngelEgg::STATE_BUSY;
    angel.m_nScanDir = 1;
    return angel;
}

// Copies the bit pattern instead of converting the number, so NaN and infinity reach the stream
// unchanged.
void StoreF32(std::vector<unsigned char>& bytes, size_t nOffset, float f)
{
    unsigned int nBits;
    std::memcpy(&nBits, &f, 4);
    StoreU32(bytes, nOffset, nBits);
}

// Compares the twelve stored values, 4 bytes each, which make up the 48 bytes. Floats are compared
// exactly, because storing must not round them. The links to the board and the other angels are
// left out, as they are not stored.
void ExpectSameStoredFields(const AngelEgg& a, const AngelEgg& b)
{
    EXPECT_EQ(a.m_nMode, b.m_nMode);
    EXPECT_EQ(a.m_nTargetX, b.m_nTargetX);
    EXPECT_EQ(a.m_nTargetY, b.m_nTargetY);
    EXPECT_EQ(a.m_vPos.x, b.m_vPos.x);
    EXPECT_EQ(a.m_vPos.y, b.m_vPos.y);
    EXPECT_EQ(a.m_vTargetPos.x, b.m_vTargetPos.x);
    EXPECT_EQ(a.m_vTargetPos.y, b.m_vTargetPos.y);
    EXPECT_EQ(a.m_fClock, b.m_fClock);
    EXPECT_EQ(a.m_fTimer, b.m_fTimer);
    EXPECT_EQ(a.m_fDelay, b.m_fDelay);
    EXPECT_EQ(a.m_nState, b.m_nState);
    EXPECT_EQ(a.m_nScanDir, b.m_nScanDir);
}

// What a refused stream leaves: a new angel, put to sleep.
void ExpectNewAngelAsleep(const AngelEgg& angel)
{
    AngelEgg expected;
    expected.SetSleeping(true);
    ExpectSameStoredFields(expected, angel);
    EXPECT_TRUE(angel.IsSleeping());
    // The expected angel went through SetSleeping too, so the comparison above would not notice a
    // changed target. The literal value does.
    EXPECT_EQ(-320.0f, angel.m_vTargetPos.x);
}

TEST(AngelEggStore, TheStoredFormIsFortyEightLittleEndianBytesInFieldOrder)
{
    const std::vector<unsigned char> bytes = StoredAngel(BusyAngel());
    // An assertion, since the loads below index into the bytes and need the full length.
    ASSERT_EQ(static_cast<size_t>(AngelEgg::STORED_SIZE), bytes.size());
    EXPECT_EQ(1u, LoadU32(bytes, 0));
    EXPECT_EQ(7u, LoadU32(bytes, 4));
    EXPECT_EQ(5u, LoadU32(bytes, 8));
    EXPECT_EQ(-12.5f, LoadF32(bytes, 12));
    EXPECT_EQ(-600.0f, LoadF32(bytes, 16));
    EXPECT_EQ(322.0f, LoadF32(bytes, 20));
    EXPECT_EQ(230.0f, LoadF32(bytes, 24));
    EXPECT_EQ(81.25f, LoadF32(bytes, 28));
    EXPECT_EQ(1.75f, LoadF32(bytes, 32));
    EXPECT_EQ(2.2f, LoadF32(bytes, 36));
    EXPECT_EQ(1u, LoadU32(bytes, 40));
    EXPECT_EQ(1u, LoadU32(bytes, 44));
    // The low byte of target column 7 comes first. Looking at the raw byte pins the order without
    // relying on LoadU32.
    EXPECT_EQ(0x07u, bytes[4]) << "little-endian";

    MemoryOutputStream out;
    WriteVector2(&out, Vector2(1.5f, -2.0f));
    ASSERT_EQ(8u, out.m_Bytes.size());
    EXPECT_EQ(1.5f, LoadF32(out.m_Bytes, 0));
    EXPECT_EQ(-2.0f, LoadF32(out.m_Bytes, 4));
}

TEST(AngelEggStore, ReadGivesBackEveryStoredFieldByteForByte)
{
    AngelEgg asleep;
    asleep.m_vPos = Vector2(0.0f, -720.0f);
    asleep.m_fClock = 0.3f;
    asleep.SetSleeping(true);
    for (const AngelEgg& original : {BusyAngel(), AngelEgg(), asleep})
    {
        const std::vector<unsigned char> bytes = StoredAngel(original);
        AngelRig rig;
        AngelEgg& read = rig.m_Angels[0];
        MemoryInputStream in(bytes);
        EXPECT_EQ(1, read.Read(in));
        // Read must take exactly its own bytes, or whatever follows in a save would shift.
        EXPECT_EQ(bytes.size(), in.GetPosition());
        ExpectSameStoredFields(original, read);
        EXPECT_EQ(bytes, StoredAngel(read));
        EXPECT_EQ(&rig.m_Board, read.m_pBoard) << "the links are not stored and stay";
        EXPECT_EQ(rig.m_Angels, read.m_pAngels);
    }
}

TEST(AngelEggStore, AReadAngelPlaysOnLikeTheOriginal)
{
    // Mid-flight at a saved stage, then the same frames on both.
    AngelRig first;
    FillBoard(first.m_Board, {"0101", "1010", "2233"});
    SetRandomState(42);
    for (int i = 0; i < 3; ++i)
        first.m_Angels[0].Update(0.5f);
    // Taken before the second rig is set up, so that random numbers drawn during setup cannot
    // change the state both runs start from.
    const unsigned int nState = GetRandomState();

    AngelRig second;
    FillBoard(second.m_Board, {"0101", "1010", "2233"});
    const std::vector<unsigned char> bytes = StoredAngel(first.m_Angels[0]);
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, second.m_Angels[0].Read(in));
    // The first board has not changed yet: the angel is still in flight.
    ASSERT_EQ(first.SaveBoard(), second.SaveBoard());

    for (AngelRig* pRig : {&first, &second})
    {
        // Each rig plays its 30 frames, 15 seconds, from the same generator state. Without the
        // reset the second would carry on from where the first left the generator.
        SetRandomState(nState);
        for (int i = 0; i < 30; ++i)
            pRig->m_Angels[0].Update(0.5f);
    }
    EXPECT_EQ(StoredAngel(first.m_Angels[0]), StoredAngel(second.m_Angels[0]));
    EXPECT_EQ(first.SaveBoard(), second.SaveBoard());
    // The first list also covers the three frames before the save, so equality means that those
    // frames played no sound.
    EXPECT_EQ(first.m_Sounds.m_Ids, second.m_Sounds.m_Ids);
    // Guards against a run in which nothing happened, where two empty lists would match.
    EXPECT_FALSE(first.m_Sounds.m_Ids.empty());
}

// One stored field to overwrite. bFloat picks fValue or nValue, and 0xFFFFFFFF in nValue stands
// for -1 in a signed field.
struct DamageCase
{
    const char* pszName;
    size_t nOffset;
    bool bFloat;
    unsigned int nValue;
    float fValue;
};

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each row spoils one field of BusyAngel and leaves the rest valid. Some limits depend on other
// fields: timer 3.5 is refused beside a busy angel's delay of 2.2, while an angel asleep may hold
// 2410. Column 10 and row 9 are each one past the last index of the largest board.
const DamageCase kDamageCases[] = {
    {"mode 2", 0, false, 2u, 0.0f},
    {"mode -1", 0, false, 0xFFFFFFFFu, 0.0f},
    {"target column -1", 4, false, 0xFFFFFFFFu, 0.0f},
    {"target column past every board", 4, false, 10u, 0.0f},
    {"target row past every board", 8, false, 9u, 0.0f},
    {"target row huge", 8, false, 0x7FFFFFFFu, 0.0f},
    {"start x not a number", 12, true, 0u, kNaN},
    {"start y infinite", 16, true, 0u, -kInf},
    {"start y far off", 16, true, 0u, 1.0e7f},
    {"end x infinite", 20, true, 0u, kInf},
    {"end y not a number", 24, true, 0u, kNaN},
    {"clock negative", 28, true, 0u, -1.0f},
    {"clock not a number", 28, true, 0u, kNaN},
    {"timer negative", 32, true, 0u, -0.5f},
    {"timer infinite", 32, true, 0u, kInf},
    {"timer far beyond any stage", 32, true, 0u, 1.0e6f},
    {"busy with the timer long past the delay", 32, true, 0u, 3.5f},
    {"delay 0", 36, true, 0u, 0.0f},
    {"delay too short for a flight", 36, true, 0u, 0.01f},
    {"delay negative", 36, true, 0u, -3.0f},
    {"delay not a number", 36, true, 0u, kNaN},
    {"delay beyond any stage", 36, true, 0u, 1.0e9f},
    {"state 3", 40, false, 3u, 0.0f},
    {"state -1", 40, false, 0xFFFFFFFFu, 0.0f},
    {"scan direction 2", 44, false, 2u, 0.0f},
};

TEST(AngelEggStore, ADamagedAngelIsLoggedAndReadAsANewAngelAsleep)
{
    ScratchFolder scratch("angel_damaged");
    mediatest::EnableLog();
    const std::vector<unsigned char> good = StoredAngel(BusyAngel());
    const std::vector<unsigned char> next = StoredAngel(AngelEgg());
    int nErrors = 0;
    for (const DamageCase& c : kDamageCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<unsigned char> bytes = good;
        if (c.bFloat)
            StoreF32(bytes, c.nOffset, c.fValue);
        else
            StoreU32(bytes, c.nOffset, c.nValue);
        // A good angel follows the damaged one, to show that the refusal does not disturb the
        // reading position.
        bytes.insert(bytes.end(), next.begin(), next.end());

        AngelRig rig(2);
        MemoryInputStream in(bytes);
        EXPECT_EQ(0, rig.m_Angels[0].Read(in));
        ExpectNewAngelAsleep(rig.m_Angels[0]);
        EXPECT_EQ(static_cast<size_t>(AngelEgg::STORED_SIZE), in.GetPosition()) << "the next angel still lines up";
        EXPECT_EQ(1, rig.m_Angels[1].Read(in));
        ExpectSameStoredFields(AngelEgg(), rig.m_Angels[1]);

        // The angel put to sleep is harmless on a board full of lone eggs.
        FillBoard(rig.m_Board, {"0101", "1010"});
        const std::vector<unsigned char> board = rig.SaveBoard();
        // A known state makes any random draw by the sleeping angel visible: it must still be 9
        // after the update.
        SetRandomState(9);
        rig.m_Angels[0].Update(0.5f);
        EXPECT_EQ(board, rig.SaveBoard());
        EXPECT_EQ(9u, GetRandomState());

        ++nErrors;
    }
    const std::string strLog = mediatest::ReadLog();
    int nLogged = 0;
    for (size_t i = strLog.find("Error : "); i != std::string::npos; i = strLog.find("Error : ", i + 1))
        ++nLogged;
    // Equal counts mean one error for each damaged angel and none for the good angel read after
    // it.
    EXPECT_EQ(nErrors, nLogged) << strLog;
}

TEST(AngelEggStore, ACutShortAngelIsLoggedAndReadAsANewAngelAsleep)
{
    ScratchFolder scratch("angel_cut_short");
    mediatest::EnableLog();
    const std::vector<unsigned char> good = StoredAngel(BusyAngel());
    for (size_t n = 0; n < good.size(); ++n)
    {
        SCOPED_TRACE(n);
        // Starts busy, not new, so fields left over from before the failed read would show up.
        // Lengths run from 0, an empty stream, to 47.
        AngelEgg angel = BusyAngel();
        MemoryInputStream in(good.data(), n);
        EXPECT_EQ(0, angel.Read(in));
        ExpectNewAngelAsleep(angel);
    }
    EXPECT_TRUE(mediatest::LogContains("Error : saved angel egg is cut short"));
}

TEST(AngelEggStore, ValuesAtTheEdgesOfTheirRangesAreKept)
{
    AngelEgg edge;
    edge.m_nTargetX = BOARD_MAX_COLUMNS - 1;
    edge.m_nTargetY = BOARD_MAX_ROWS - 1;
    edge.m_vPos = Vector2(-100000.0f, 100000.0f);
    edge.m_fDelay = 12.5f;
    edge.m_nState = AngelEgg::STATE_ASLEEP;
    // Asleep through the longest stage.
    AngelEgg asleep = edge;
    asleep.m_fTimer = 2410.0f;
    asleep.m_fClock = 2410.0f;
    // Busy, one frame past its delay: it removes its egg on the next update.
    AngelEgg busy = BusyAngel();
    // 2.25 against a delay of 2.2 is accepted, because a frame may carry the timer slightly over
    // before the next update deals with it.
    busy.m_fTimer = busy.m_fDelay + 0.05f;
    for (const AngelEgg& angel : {edge, asleep, busy})
    {
        const std::vector<unsigned char> bytes = StoredAngel(angel);
        // No rig is needed here: Read works on an angel that has not been linked to a board.
        AngelEgg read;
        MemoryInputStream in(bytes);
        EXPECT_EQ(1, read.Read(in));
        EXPECT_EQ(bytes, StoredAngel(read));
    }
}
}
