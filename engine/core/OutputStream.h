/*
 * Lets code that stores data emit raw bytes without knowing their destination.
 */
#pragma once

// Abstract byte sink.
class OutputStream
{
public:
    virtual ~OutputStream() {}
    virtual unsigned int Write(const void* pBuf, unsigned int nBytes) = 0;
};
