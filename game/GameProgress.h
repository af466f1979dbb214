#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/String.h"

// What carries a game from stage to stage: eleven values, each kept masked,
// with a masked mirror and one check word over all of them (92 bytes). A
// record that fails its check reads 0 for every value.
class GameProgress
{
public:
    enum
    {
        VALUE_COUNT = 11,
        WORD_COUNT = 23,
        RECORD_BYTES = 92,
        CHECK_WORD = 22
    };

    GameProgress();

    // Every value 0 in protected form, check word recomputed. Returns 1.
    int Reset();
    // Recomputes the check word from the 22 value and mirror words.
    void UpdateCheck();
    int IsValid() const;

    // Each 0 while the record is not valid.
    int GetMode() const;
    int GetEggUpgrade(int nColour) const;
    int GetBoardLevel() const;
    int GetAngelCount() const;
    int GetStage() const;
    int GetMoney() const;
    int GetSummaryScore() const;
    int GetComboShot() const;

    // The mode is stored whatever the record's state, so setting it repairs a
    // record whose only damage was its check word.
    int SetMode(int nMode);
    // The others store 0 instead of the value while the record is not valid.
    int SetEggUpgrade(int nColour, int nValue);
    int SetBoardLevel(int nLevel);
    int SetAngelCount(int nCount);
    int SetStage(int nStage);
    int SetMoney(int nMoney);
    int SetSummaryScore(int nScore);
    int SetComboShot(int nOwned);

    // The 23 words, little-endian. Returns 1.
    int Write(OutputStream& out) const;
    // A damaged record is repaired to zeros (the mode words stay as read) and
    // 1 is returned; a stream that ends inside the record leaves the record
    // reset, logs an error and returns 0.
    int Read(InputStream& in);

    // Through the packed container; 0 when the file cannot be opened.
    int SaveToFile(const String& strPath) const;
    // 0 and the record untouched when the file cannot be opened; 0 and the
    // record reset when it is too short to hold a record.
    int LoadFromFile(const String& strPath);

    // The stored words: 0-10 values, 11-21 mirrors, 22 the check word.
    unsigned int m_nWords[WORD_COUNT];

private:
    enum ReadResult
    {
        READ_SHORT,
        READ_VALID,
        READ_REPAIRED
    };

    ReadResult ReadWords(InputStream& in);
    unsigned int ComputeCheck() const;
    int GetValue(int nIndex) const;
    int SetValue(int nIndex, int nValue);
};
