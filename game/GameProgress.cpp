/*
 * Keeps eleven game values as masked words, each paired with a mirror, under one check word. The
 * getters go through GetValue and the setters through SetValue, which both judge the whole record
 * with IsValid first, so one damaged word affects every value; only SetMode skips that test. A
 * change to any word must be followed by UpdateCheck, or the next read finds the record invalid.
 * Streams and files carry the words exactly as stored, and ReadWords does the loading and zeroing
 * for both Read and LoadFromFile.
 */
#include "game/GameProgress.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/core/StreamValues.h"
#include "game/ProtectionKeys.h"

namespace
{
// Positions inside the stored record, so renumbering them would misread existing files. Indices 2
// to 4 have no name because the four colours take 1 to 4, and GetValue relies on the order from
// WORD_MONEY upwards.
enum
{
    WORD_MODE = 0,
    WORD_EGG_UPGRADE = 1,
    WORD_BOARD_LEVEL = 5,
    WORD_ANGEL_COUNT = 6,
    WORD_STAGE = 7,
    WORD_MONEY = 8,
    WORD_SUMMARY_SCORE = 9,
    WORD_COMBO_SHOT = 10
};
}

GameProgress::GameProgress() { Reset(); }

// Fills the words directly: SetValue would first test the old contents, which the constructor has
// not set yet.
int GameProgress::Reset()
{
    for (int i = 0; i < VALUE_COUNT; ++i)
    {
        m_nWords[i] = PROGRESS_VALUE_MASK;
        m_nWords[VALUE_COUNT + i] = PROGRESS_VALUE_MASK ^ PROGRESS_MIRROR_MASK;
    }
    UpdateCheck();
    return 1;
}

// Sums words 0 to 21 with unsigned wrap-around and leaves out the check word itself. Words 3 and
// 4, the ones SetEggUpgrade fills for colours 2 and 3, go in without the mask. Saved records stay
// valid only while this formula is unchanged.
unsigned int GameProgress::ComputeCheck() const
{
    unsigned int nSum = 0;
    for (int i = 0; i < CHECK_WORD; ++i)
    {
        // The first two colour-upgrade words enter the sum as they are stored.
        if (i == 3 || i == 4)
            nSum += m_nWords[i];
        else
            nSum += m_nWords[i] ^ PROGRESS_CHECK_MASK;
    }
    return nSum ^ PROGRESS_CHECK_MASK;
}

void GameProgress::UpdateCheck() { m_nWords[CHECK_WORD] = ComputeCheck(); }

// The mirrors are compared as well as the sum, because UpdateCheck gives a matching sum even to a
// pair that disagrees.
int GameProgress::IsValid() const
{
    for (int i = 0; i < VALUE_COUNT; ++i)
    {
        if (m_nWords[VALUE_COUNT + i] != (m_nWords[i] ^ PROGRESS_MIRROR_MASK))
            return 0;
    }
    return m_nWords[CHECK_WORD] == ComputeCheck() ? 1 : 0;
}

// Value 8 has its mirror in word 19 (11 + 8), stored as value ^ value mask ^ mirror mask, so
// applying both masks again gives back the plain number.
int GameProgress::GetValue(int nIndex) const
{
    if (!IsValid())
        return 0;
    // Money, summary score and combo shot are read from their mirrors.
    if (nIndex >= WORD_MONEY)
        return static_cast<int>(m_nWords[VALUE_COUNT + nIndex] ^ PROGRESS_VALUE_MASK ^ PROGRESS_MIRROR_MASK);
    return static_cast<int>(m_nWords[nIndex] ^ PROGRESS_VALUE_MASK);
}

int GameProgress::SetValue(int nIndex, int nValue)
{
    // Validity must be tested before the first write, since changing one word alone breaks both
    // its mirror and the check word.
    const unsigned int nPlain = IsValid() ? static_cast<unsigned int>(nValue) : 0u;
    m_nWords[nIndex] = nPlain ^ PROGRESS_VALUE_MASK;
    m_nWords[VALUE_COUNT + nIndex] = m_nWords[nIndex] ^ PROGRESS_MIRROR_MASK;
    UpdateCheck();
    return 1;
}

int GameProgress::GetMode() const { return GetValue(WORD_MODE); }

int GameProgress::GetEggUpgrade(int nColour) const
{
    // An index outside the four colours would read other words of the record.
    if (nColour < 0 || nColour > 3)
        return 0;
    return GetValue(WORD_EGG_UPGRADE + nColour);
}

int GameProgress::GetBoardLevel() const { return GetValue(WORD_BOARD_LEVEL); }
int GameProgress::GetAngelCount() const { return GetValue(WORD_ANGEL_COUNT); }
int GameProgress::GetStage() const { return GetValue(WORD_STAGE); }
int GameProgress::GetMoney() const { return GetValue(WORD_MONEY); }
int GameProgress::GetSummaryScore() const { return GetValue(WORD_SUMMARY_SCORE); }
int GameProgress::GetComboShot() const { return GetValue(WORD_COMBO_SHOT); }

// Rewrites both mode words without asking IsValid, so a mode pair that disagreed agrees
// afterwards. A mismatch in another pair still leaves the record invalid.
int GameProgress::SetMode(int nMode)
{
    m_nWords[WORD_MODE] = static_cast<unsigned int>(nMode) ^ PROGRESS_VALUE_MASK;
    m_nWords[VALUE_COUNT + WORD_MODE] = m_nWords[WORD_MODE] ^ PROGRESS_MIRROR_MASK;
    UpdateCheck();
    return 1;
}

int GameProgress::SetEggUpgrade(int nColour, int nValue)
{
    // Returns 1 although nothing is stored, so the result does not tell whether the colour was
    // accepted.
    if (nColour < 0 || nColour > 3)
        return 1;
    return SetValue(WORD_EGG_UPGRADE + nColour, nValue);
}

int GameProgress::SetBoardLevel(int nLevel) { return SetValue(WORD_BOARD_LEVEL, nLevel); }
int GameProgress::SetAngelCount(int nCount) { return SetValue(WORD_ANGEL_COUNT, nCount); }
int GameProgress::SetStage(int nStage) { return SetValue(WORD_STAGE, nStage); }
int GameProgress::SetMoney(int nMoney) { return SetValue(WORD_MONEY, nMoney); }
int GameProgress::SetSummaryScore(int nScore) { return SetValue(WORD_SUMMARY_SCORE, nScore); }
int GameProgress::SetComboShot(int nOwned) { return SetValue(WORD_COMBO_SHOT, nOwned); }

int GameProgress::Write(OutputStream& out) const
{
    for (int i = 0; i < WORD_COUNT; ++i)
        WriteUInt32(out, m_nWords[i]);
    return 1;
}

// Collects all 23 words locally first, so a stream that ends early never leaves a mixture of old
// and new words.
GameProgress::ReadResult GameProgress::ReadWords(InputStream& in)
{
    unsigned int nWords[WORD_COUNT];
    for (int i = 0; i < WORD_COUNT; ++i)
    {
        if (!ReadUInt32(in, nWords[i]))
        {
            Reset();
            return READ_SHORT;
        }
    }
    for (int i = 0; i < WORD_COUNT; ++i)
        m_nWords[i] = nWords[i];
    if (IsValid())
        return READ_VALID;

    // Every value but the mode becomes 0; the setters' first check-word update
    // may already make the record valid, so each is given 0 explicitly.
    for (int nColour = 0; nColour < 4; ++nColour)
        SetEggUpgrade(nColour, 0);
    // With only the check word damaged, the zero for colour 0 already makes the record valid
    // again; the money read from the stream would then survive if its own setter were not called.
    SetBoardLevel(0);
    SetAngelCount(0);
    SetStage(0);
    SetMoney(0);
    SetSummaryScore(0);
    SetComboShot(0);
    UpdateCheck();
    return READ_REPAIRED;
}

int GameProgress::Read(InputStream& in)
{
    const ReadResult result = ReadWords(in);
    if (result == READ_SHORT)
    {
        LogF("Error : game-progress record cut short");
        return 0;
    }
    if (result == READ_REPAIRED)
        LogF("Error : damaged game-progress record, its values were reset");
    return 1;
}

namespace
{
// The block the record's files are read and written with.
const int FILE_BUFFER_SIZE = 1048576;
}

int GameProgress::SaveToFile(const String& strPath) const
{
    PackedFileWriter writer;
    if (!writer.Open(strPath, FILE_BUFFER_SIZE, 0))
    {
        Log("Error : Can't write the game-progress record " + strPath);
        return 0;
    }
    Write(writer);
    // Closing compresses and puts the file in place; a failure keeps the old file.
    if (!writer.Close())
    {
        Log("Error : Can't write the game-progress record " + strPath);
        return 0;
    }
    return 1;
}

int GameProgress::LoadFromFile(const String& strPath)
{
    PackedFileReader reader;
    if (!reader.Open(strPath, FILE_BUFFER_SIZE))
        return 0;
    // Calls ReadWords instead of Read so that the log lines can name the file. A repaired record
    // still counts as loaded and returns 1.
    const ReadResult result = ReadWords(reader);
    reader.Close();
    if (result == READ_SHORT)
    {
        Log("Error : game-progress record cut short in " + strPath);
        return 0;
    }
    if (result == READ_REPAIRED)
        Log("Error : damaged game-progress record in " + strPath + ", its values were reset");
    return 1;
}
