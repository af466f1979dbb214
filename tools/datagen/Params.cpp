/*
 * Turns a line of text into words and typed settings. SplitWords cuts the line, TakeParams moves
 * the key=value words into a Params and returns the rest, and the getters convert the stored text
 * at each call. A missing key gives the caller's default, or an empty list from GetList and
 * GetFloats.
 */
#include "tools/datagen/Params.h"

#include <cstdlib>

std::string Params::GetString(const std::string& strKey, const std::string& strDefault) const
{
    auto it = m_Values.find(strKey);
    return it == m_Values.end() ? strDefault : it->second;
}

// nDefault covers only a missing key: a stored "12px" gives 12, and "abc" gives 0.
int Params::GetInt(const std::string& strKey, int nDefault) const
{
    auto it = m_Values.find(strKey);
    return it == m_Values.end() ? nDefault : std::atoi(it->second.c_str());
}

float Params::GetFloat(const std::string& strKey, float fDefault) const
{
    auto it = m_Values.find(strKey);
    return it == m_Values.end() ? fDefault : std::strtof(it->second.c_str(), nullptr);
}

// Writes *pOut only on success, so GetColor can pass in its default and keep it when the text is
// rejected.
int ParseColor(const std::string& str, uint32_t* pOut)
{
    if (str.size() != 6)
        return 0;
    char* pEnd = nullptr;
    const unsigned long v = std::strtoul(str.c_str(), &pEnd, 16);
    if (*pEnd != 0)
        return 0;
    *pOut = static_cast<uint32_t>(v);
    return 1;
}

uint32_t Params::GetColor(const std::string& strKey, uint32_t dwDefault) const
{
    uint32_t v = dwDefault;
    auto it = m_Values.find(strKey);
    if (it != m_Values.end())
        ParseColor(it->second, &v);
    return v;
}

std::vector<std::string> Params::GetList(const std::string& strKey) const
{
    std::vector<std::string> aOut;
    const std::string str = GetString(strKey);
    size_t i = 0;
    // Letting i equal the size keeps the empty item after a last comma: "a,b," gives "a", "b" and
    // "".
    while (i <= str.size() && !str.empty())
    {
        const size_t j = str.find(',', i);
        aOut.push_back(str.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return aOut;
}

std::vector<float> Params::GetFloats(const std::string& strKey) const
{
    std::vector<float> aOut;
    for (const std::string& s : GetList(strKey))
        aOut.push_back(std::strtof(s.c_str(), nullptr));
    return aOut;
}

std::vector<std::string> SplitWords(const std::string& strLine)
{
    std::vector<std::string> aWords;
    std::string strWord;
    int bInWord = 0, bQuoted = 0;
    for (char c : strLine)
    {
        // '#' opens a comment only at the start of a word (notes such as F#4 keep it).
        if (!bQuoted && c == '#' && !bInWord)
            break;
        if (c == '"')
        {
            bQuoted = !bQuoted;
            // Even an empty pair of quotes makes a word, and name="a b" comes out as the single
            // word name=a b.
            bInWord = 1;
            continue;
        }
        if (!bQuoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
        {
            if (bInWord)
                aWords.push_back(strWord);
            strWord.clear();
            bInWord = 0;
            continue;
        }
        strWord += c;
        bInWord = 1;
    }
    if (bInWord)
        aWords.push_back(strWord);
    return aWords;
}

std::vector<std::string> TakeParams(const std::vector<std::string>& aWords, Params* pParams)
{
    std::vector<std::string> aRest;
    for (const std::string& w : aWords)
    {
        const size_t eq = w.find('=');
        // Only the first '=' splits, so a=b=c stores "b=c" under a; a word starting with '=' stays
        // an ordinary word.
        if (eq != std::string::npos && eq > 0)
            pParams->Set(w.substr(0, eq), w.substr(eq + 1));
        else
            aRest.push_back(w);
    }
    return aRest;
}
