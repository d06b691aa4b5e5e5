#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tv/object.h"

namespace tv {

// Stream status codes.
enum : int {
  stOk = 0,
  stError = -1,      // access error
  stInitError = -2,  // the stream could not be opened
  stReadError = -3,  // read beyond the end or a read failure
  stWriteError = -4, // the data could not be written
  stGetError = -5,   // Get met an unregistered type key
  stPutError = -6,   // Put met an unregistered object type
};

// Open modes of file streams.
enum : uint16_t {
  stCreate = 0x3C00,     // new or emptied file, read/write
  stOpenRead = 0x3D00,
  stOpenWrite = 0x3D01,
  stOpen = 0x3D02,
  // A new file beside the named one that takes its place only on Commit;
  // until then (and after any failure) the named file stays as it was.
  stCreateReplacing = 0x3C80,
  // New, or an existing file written over from its start in place (its
  // pages reused); the writer cuts what is left with Truncate.
  stRewrite = 0x3C40,
};

// A byte stream of little-endian fields and registered objects. After an
// error the status sticks: later reads give zeros and writes do nothing,
// so a caller may read a whole record and test the status once.
class TStream : public TObject {
public:
  int status = stOk;
  int errorInfo = 0;  // DOS error code, or the offending type key

  virtual void Read(void* buf, size_t n) = 0;
  virtual void Write(const void* buf, size_t n) = 0;
  virtual int64_t GetPos() = 0;
  virtual int64_t GetSize() = 0;
  virtual void Seek(int64_t pos) = 0;
  virtual void Truncate() = 0;
  virtual void Flush() {}
  virtual void Error(int code, int info);
  void Reset() {
    status = stOk;
    errorInfo = 0;
  }

  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16();
  uint32_t ReadU32();
  int32_t ReadI32();
  uint64_t ReadU64();
  double ReadDouble();
  // A length byte and that many characters.
  std::string ReadStr();
  // A fixed text field of 1 + maxLen bytes: the length byte, then maxLen
  // characters of which the first length count. A length beyond maxLen is
  // taken as maxLen.
  std::string ReadStrField(size_t maxLen);

  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteU64(uint64_t v);
  void WriteDouble(double v);
  // Length byte and characters; text beyond 255 characters is cut.
  void WriteStr(const std::string& s);
  // Fixed field: length byte, the text cut to maxLen, zero filler to maxLen.
  void WriteStrField(const std::string& s, size_t maxLen);

  // Registered objects: the type key (16 bits), then the object's fields.
  // Key 0 stands for no object. Get gives the loaded object even when the
  // stream failed while reading it; callers test status.
  TObject* Get();
  void Put(const TObject* obj);
};

}  // namespace tv
