#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"

#include <cstdint>

// Little-endian fields of stored records, one at a time. Each Read returns 1
// when all of the value's bytes arrived; otherwise 0 and the value is left as it was.
int ReadUInt8(InputStream& stream, uint8_t& nValue);
int ReadUInt16(InputStream& stream, uint16_t& nValue);
int ReadInt16(InputStream& stream, int16_t& nValue);
int ReadUInt32(InputStream& stream, uint32_t& nValue);
int ReadInt32(InputStream& stream, int32_t& nValue);
int ReadFloat(InputStream& stream, float& fValue);
// Reads exactly nBytes; 1 when all of them arrived.
int ReadBytes(InputStream& stream, void* pBuf, unsigned int nBytes);

void WriteUInt8(OutputStream& stream, uint8_t nValue);
void WriteUInt16(OutputStream& stream, uint16_t nValue);
void WriteInt16(OutputStream& stream, int16_t nValue);
void WriteUInt32(OutputStream& stream, uint32_t nValue);
void WriteInt32(OutputStream& stream, int32_t nValue);
void WriteFloat(OutputStream& stream, float fValue);
