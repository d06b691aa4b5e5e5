/*
 * Reads and writes numbers, strings and whole objects on top of the stream's Read and Write.
 * Numbers are put together byte by byte, lowest first, so the format does not depend on the
 * machine's byte order. An object is stored as its registered type key followed by its own data,
 * and the registry maps key to loader when reading and type to key when writing. A type must
 * therefore be registered before Get or Put meets it.
 */
#include "platform/tv/stream.h"

#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <typeindex>

#include "platform/tv/streamreg.h"

namespace tv {
namespace {

// The two maps are filled together under the lock, so each type in byType has its key in byKey.
struct TRegistry {
  std::mutex lock;
  std::map<uint16_t, TStreamRec> byKey;
  std::map<std::type_index, uint16_t> byType;
};

TRegistry& Registry() {
  // Created on first use, so types can be registered from static initialisers in other files
  // whatever their order.
  static TRegistry r;
  return r;
}

}  // namespace

bool RegisterType(const TStreamRec& rec) {
  TRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto k = r.byKey.find(rec.objType);
  auto t = r.byType.find(std::type_index(*rec.type));
  if (k != r.byKey.end() || t != r.byType.end()) {
    // Registering the same key and type again succeeds and keeps the first record. A key or type
    // already paired differently is refused.
    return k != r.byKey.end() && t != r.byType.end() && t->second == rec.objType;
  }
  r.byKey.emplace(rec.objType, rec);
  r.byType.emplace(std::type_index(*rec.type), rec.objType);
  return true;
}

const TStreamRec* FindStreamType(uint16_t objType) {
  TRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto k = r.byKey.find(objType);
  // The pointer stays valid after the lock is released, because map entries do not move when
  // others are added and nothing here erases them.
  return k == r.byKey.end() ? nullptr : &k->second;
}

const TStreamRec* FindStreamType(const std::type_info& type) {
  TRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto t = r.byType.find(std::type_index(type));
  return t == r.byType.end() ? nullptr : &r.byKey.at(t->second);
}

void TStream::Error(int code, int info) {
  status = code;
  errorInfo = info;
}

uint8_t TStream::ReadU8() {
  uint8_t b[1] = {0};
  Read(b, 1);
  return b[0];
}

uint16_t TStream::ReadU16() {
  uint8_t b[2] = {0, 0};
  Read(b, 2);
  // The bytes 0x34 0x12 give 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t TStream::ReadI16() { return static_cast<int16_t>(ReadU16()); }

uint32_t TStream::ReadU32() {
  uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

int32_t TStream::ReadI32() { return static_cast<int32_t>(ReadU32()); }

uint64_t TStream::ReadU64() {
  uint8_t b[8] = {};
  Read(b, 8);
  uint64_t bits = 0;
  // Starts with the last byte, which is the highest, and shifts it up as the lower ones follow.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  return bits;
}

double TStream::ReadDouble() { return std::bit_cast<double>(ReadU64()); }

std::string TStream::ReadStr() {
  uint8_t len = ReadU8();
  std::string s(len, '\0');
  if (len > 0) Read(s.data(), len);
  if (status != stOk) s.clear();
  return s;
}

// Reads maxLen bytes after the length byte whatever the length says, so the next field starts in
// the right place. A length above maxLen is cut to maxLen.
std::string TStream::ReadStrField(size_t maxLen) {
  uint8_t len = ReadU8();
  std::string s(maxLen, '\0');
  if (maxLen > 0) Read(s.data(), maxLen);
  if (status != stOk) return std::string();
  s.resize(len < maxLen ? len : maxLen);
  return s;
}

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  Write(b, 4);
}

void TStream::WriteU64(uint64_t v) {
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  Write(b, 8);
}

void TStream::WriteDouble(double v) { WriteU64(std::bit_cast<uint64_t>(v)); }

void TStream::WriteStr(const std::string& s) {
  // The length is stored in one byte, so anything past 255 characters is dropped.
  size_t len = s.size() > 255 ? 255 : s.size();
  WriteU8(static_cast<uint8_t>(len));
  if (len > 0) Write(s.data(), len);
}

void TStream::WriteStrField(const std::string& s, size_t maxLen) {
  size_t len = s.size() > maxLen ? maxLen : s.size();
  if (len > 255) len = 255;
  // The unused rest of the field is written as zeros.
  std::string field(maxLen, '\0');
  std::memcpy(field.data(), s.data(), len);
  WriteU8(static_cast<uint8_t>(len));
  if (maxLen > 0) Write(field.data(), maxLen);
}

TObject* TStream::Get() {
  uint16_t key = ReadU16();
  // Key 0 stands for a null object. A failed read returns null too, so callers need the status to
  // tell them apart.
  if (status != stOk || key == 0) return nullptr;
  const TStreamRec* rec = FindStreamType(key);
  if (rec == nullptr) {
    Error(stGetError, key);
    return nullptr;
  }
  return rec->load(*this);
}

void TStream::Put(const TObject* obj) {
  if (obj == nullptr) {
    WriteU16(0);
    return;
  }
  // The lookup is by exact type, so a class derived from a registered one needs its own record.
  // Without one, nothing is written.
  const TStreamRec* rec = FindStreamType(typeid(*obj));
  if (rec == nullptr) {
    Error(stPutError, 0);
    return;
  }
  WriteU16(rec->objType);
  rec->store(*obj, *this);
}

}  // namespace tv
