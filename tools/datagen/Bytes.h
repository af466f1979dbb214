#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian byte sink for the data files; every stored record of the game
// is written field by field in this order.
class Bytes
{
public:
    void PutU8(unsigned int v) { m_aData.push_back(static_cast<uint8_t>(v)); }
    void PutU16(unsigned int v)
    {
        PutU8(v & 0xFF);
        PutU8((v >> 8) & 0xFF);
    }
    void PutU32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            PutU8((v >> (8 * i)) & 0xFF);
    }
    void PutI32(int32_t v) { PutU32(static_cast<uint32_t>(v)); }
    void PutF32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        PutU32(v);
    }
    // A string in a file: its 32-bit length, then its bytes without terminator.
    void PutString(const std::string& str)
    {
        PutU32(static_cast<uint32_t>(str.size()));
        PutBytes(str.data(), str.size());
    }
    void PutBytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_aData.insert(m_aData.end(), b, b + n);
    }
    void Append(const Bytes& other) { m_aData.insert(m_aData.end(), other.m_aData.begin(), other.m_aData.end()); }

    const std::vector<uint8_t>& GetData() const { return m_aData; }
    std::vector<uint8_t>& GetData() { return m_aData; }
    size_t GetSize() const { return m_aData.size(); }

private:
    std::vector<uint8_t> m_aData;
};

// Writes the bytes to root/path (path with "/"), creating its folders, and only
// when they differ from what is there, so unchanged files keep their times.
int SaveFile(const std::string& strRoot, const std::string& strPath, const std::vector<uint8_t>& aData);
