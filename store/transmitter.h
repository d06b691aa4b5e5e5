#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSatellite;

// One transmitter, transceiver or transponder of a satellite as the
// community transmitter database publishes it. Frequencies in Hz; 0 where
// the record gives none. A transponder has a passband: low and high both set.
struct TTransmitter {
  std::string uuid;
  std::string description;
  std::string type;    // "Transmitter", "Transceiver", "Transponder"
  std::string mode;    // as published: "FM", "USB", "CW", "AFSK", "APT", ...
  std::string status;  // "active", "inactive", "invalid", ... (empty when not given)
  bool alive = true;
  bool invert = false;
  double uplinkLow = 0, uplinkHigh = 0;
  double downlinkLow = 0, downlinkHigh = 0;
  double baud = 0;
  long catalogNumber = 0;  // the full catalog number
  std::string published;   // the record's JSON text as it came

  // Alive and, where a status is given, active: offered first.
  bool Active() const;
  // A passband on both links (a linear transponder).
  bool Linear() const;
  // The CTCSS tone in Hz the record asks for (its description names one,
  // "67.0 Hz" or "CTCSS 67"); 0 when none.
  double Tone() const;
};

// Reads one published record (the text of a JSON object). False when it is
// no object, or lacks what makes it usable: a uuid, a catalog number above
// 0 and a downlink or uplink frequency. Optional fields of the wrong type
// read as absent.
bool ParseTransmitterRecord(std::string_view json, TTransmitter& out);

// Records nest a level or two; text nested deeper than this is no reply of
// the database, and is refused before it is read (writing a value back out
// goes down its nesting on the stack).
inline constexpr int kMaxTransmitterNesting = 32;
// True when the JSON text's arrays and objects nest no deeper than maxDepth
// (brackets inside strings do not count).
bool NestsWithin(std::string_view json, int maxDepth);

// The transmitters of every satellite by full catalog number, each list in
// the order published.
class TTransmitterTable {
public:
  // What a satellite offers: active transmitters first, then the dead, each
  // in published order. Empty for a number with none.
  std::vector<const TTransmitter*> Offered(long catalogNumber) const;
  const TTransmitter* Find(long catalogNumber, std::string_view uuid) const;
  // Every satellite that the records name gets exactly their list; the
  // others keep theirs. Returns how many satellites changed.
  int Merge(const std::vector<TTransmitter>& records);
  std::size_t Satellites() const { return bySat_.size(); }
  std::size_t Count() const;
  const std::map<long, std::vector<TTransmitter>>& All() const { return bySat_; }

private:
  std::map<long, std::vector<TTransmitter>> bySat_;
};

// msats.trx, the transmitter companion of the data folder: a JSON object
// {"format": "OrbWatch transmitters", "version": 1, "satellites": {"<full
// catalog number>": [record as published, ...], ...}}. Replaced whole
// through a temporary file.
inline constexpr const char* kTransmitterFileName = "msats.trx";

// 0, or the DOS code / stream status of a failure; a missing or damaged
// file leaves the table empty.
int ReadTransmitterFile(const std::string& fileName, TTransmitterTable& table);
int WriteTransmitterFile(const std::string& fileName, const TTransmitterTable& table);

// The program's table, read from kTransmitterFileName the first time it is
// asked for (after a change of folder, ResetTransmitters).
TTransmitterTable& Transmitters();
void ResetTransmitters();
// Writes the program's table to kTransmitterFileName; 0 or the DOS code.
int SaveTransmitters();

// The satellite's full catalog number: the published set's, else the
// record's catalog text; 0 when it has none.
long FullCatalogNumber(const TSatellite& sat);
