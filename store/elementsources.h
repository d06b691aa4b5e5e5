#pragma once

#include <string>
#include <vector>

#include "store/extsettings.h"

// The element sources of File / Import / Satellites / From Internet and the
// limits of their downloads, kept in orbwatch.ini: "SOURCES = n" and
// "SOURCEi = form|name|address" for i = 1..n. With no SOURCES line the
// preset list applies; an emptied list stays empty.

// Transmitters: the transmitter database's JSON list of records.
enum class TSourceFormat { Omm, TwoLine, Transmitters };

struct TElementSource {
  std::string name;
  std::string url;
  TSourceFormat format = TSourceFormat::Omm;

  friend bool operator==(const TElementSource&, const TElementSource&) = default;
};

// Names are at most this long and hold no '|'.
inline constexpr std::size_t kMaxSourceName = 30;
inline constexpr std::size_t kMaxSourceUrl = 255;

// A few common groups of a public element service.
const std::vector<TElementSource>& PresetSources();

std::vector<TElementSource> ElementSources(const TExtSettings& settings);
void SetElementSources(TExtSettings& settings, const std::vector<TElementSource>& sources);

// "OMM", "TLE" or "TRX", as the settings and the list write it.
const char* SourceFormatText(TSourceFormat format);

// Download limits in seconds: NET_CONNECT_TIMEOUT (10) and NET_TIMEOUT (60);
// values below 1 give the defaults.
long NetConnectTimeout(const TExtSettings& settings);
long NetTimeout(const TExtSettings& settings);

// Days after its epoch an element set counts as old: ELEMENT_AGE_LIMIT (14).
long ElementAgeLimit(const TExtSettings& settings);
// The same from the program's settings (the default before they are read).
long ElementAgeLimit();
