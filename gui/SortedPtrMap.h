#pragma once

class Window;

// One node of SortedPtrMap.
struct SortedPtrNode
{
    Window* pKey;
    Window* pValue;
};

// Heap nodes {key, value} sorted by the key's address, ascending. A full block
// grows to 2 * capacity + 1 nodes, as Array does.
class SortedPtrMap
{
public:
    SortedPtrMap() : m_ppNodes(nullptr), m_nCount(0), m_nCapacity(0) {}
    ~SortedPtrMap() { Clear(); }

    SortedPtrMap(const SortedPtrMap&) = delete;
    SortedPtrMap& operator=(const SortedPtrMap&) = delete;

    // An equal key goes after the existing one.
    void Insert(Window* pKey, Window* pValue);
    int Contains(const Window* pKey) const;
    // Frees every node and the block; the windows are left alone.
    void Clear();

    int GetCount() const { return m_nCount; }
    // Unchecked: callers keep 0 <= i < count.
    const SortedPtrNode* GetNode(int i) const { return m_ppNodes[i]; }

private:
    SortedPtrNode** m_ppNodes;
    int m_nCount;
    int m_nCapacity;
};
