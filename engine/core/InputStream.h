#pragma once

// Abstract byte source.
class InputStream
{
public:
    virtual ~InputStream() {}
    // Returns the number of bytes delivered.
    virtual unsigned int Read(void* pBuf, unsigned int nBytes) = 0;
};
