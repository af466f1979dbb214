#pragma once

// The game's growable array {data, count, capacity}. A full array grows to
// exactly 2 * capacity + 1 elements; the block never shrinks except by Clear.
// Elements move by assignment, so the same template serves String.
template <typename T>
class Array
{
public:
    Array() : m_pData(nullptr), m_nCount(0), m_nCapacity(0) {}
    Array(const Array& other) : Array() { CopyFrom(other); }
    Array& operator=(const Array& other)
    {
        if (&other != this)
        {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    virtual ~Array() { delete[] m_pData; }

    void PushBack(const T& v)
    {
        if (m_nCount >= m_nCapacity)
        {
            const T vCopy = v; // v may live in the block about to be freed
            Grow(2 * m_nCapacity + 1);
            m_pData[m_nCount++] = vCopy;
            return;
        }
        m_pData[m_nCount++] = v;
    }

    // Returns 0 and changes nothing for an index outside 0..count.
    int InsertAt(int i, const T& v)
    {
        if (i < 0 || i > m_nCount)
            return 0;
        const T vCopy = v;
        if (m_nCount >= m_nCapacity)
            Grow(2 * m_nCapacity + 1);
        for (int j = m_nCount; j > i; --j)
            m_pData[j] = m_pData[j - 1];
        m_pData[i] = vCopy;
        ++m_nCount;
        return 1;
    }

    void Reserve(int n)
    {
        if (n > m_nCapacity)
            Grow(n);
    }

    // New elements are not initialised (plain types).
    void SetSize(int n)
    {
        if (n < 0)
            return;
        if (n <= m_nCapacity)
        {
            m_nCount = n;
            return;
        }
        Grow(n);
        m_nCount = n;
    }

    // Cuts the tail when the range reaches the end; a range that starts
    // outside the elements, or a negative count, changes nothing.
    int RemoveRange(int nIndex, int nCount)
    {
        if (nIndex < 0 || nIndex >= m_nCount || nCount < 0)
            return 0;
        if (nCount >= m_nCount - nIndex)
        {
            m_nCount = nIndex;
            return 1;
        }
        for (int j = nIndex + nCount; j < m_nCount; ++j)
            m_pData[j - nCount] = m_pData[j];
        m_nCount -= nCount;
        return 1;
    }

    int RemoveAt(int nIndex) { return RemoveRange(nIndex, 1); }

    virtual void Clear()
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_nCount = 0;
        m_nCapacity = 0;
    }

    // Unchecked: callers keep 0 <= i < count.
    T* At(int i) { return m_pData + i; }
    const T* At(int i) const { return m_pData + i; }
    T& operator[](int i) { return m_pData[i]; }
    const T& operator[](int i) const { return m_pData[i]; }

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }

protected:
    void Grow(int nCapacity)
    {
        T* pNew = new T[nCapacity];
        for (int j = 0; j < m_nCount; ++j)
            pNew[j] = m_pData[j];
        delete[] m_pData;
        m_pData = pNew;
        m_nCapacity = nCapacity;
    }

    void CopyFrom(const Array& other)
    {
        if (other.m_nCount > 0)
        {
            Grow(other.m_nCount);
            for (int j = 0; j < other.m_nCount; ++j)
                m_pData[j] = other.m_pData[j];
        }
        m_nCount = other.m_nCount;
    }

    T* m_pData;
    int m_nCount;
    int m_nCapacity;
};
