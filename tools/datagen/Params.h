#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The key=value settings of one line of a data source.
class Params
{
public:
    void Set(const std::string& strKey, const std::string& strValue) { m_Values[strKey] = strValue; }
    int Has(const std::string& strKey) const { return m_Values.count(strKey) != 0; }
    std::string GetString(const std::string& strKey, const std::string& strDefault = "") const;
    int GetInt(const std::string& strKey, int nDefault) const;
    float GetFloat(const std::string& strKey, float fDefault) const;
    // Colours are written RRGGBB (hex), as in the sprite files' 0x00RRGGBB.
    uint32_t GetColor(const std::string& strKey, uint32_t dwDefault) const;
    std::vector<float> GetFloats(const std::string& strKey) const;
    std::vector<std::string> GetList(const std::string& strKey) const;

private:
    std::map<std::string, std::string> m_Values;
};

// Splits a line into words; '#' starts a comment; "quoted words" keep spaces.
std::vector<std::string> SplitWords(const std::string& strLine);
// Words of the form key=value become parameters; the others are returned in order.
std::vector<std::string> TakeParams(const std::vector<std::string>& aWords, Params* pParams);
int ParseColor(const std::string& str, uint32_t* pOut);
