#pragma once

#include <cstdint>
#include <string>

// The status line's one-line hint for a help context below 10000, padded
// as the status line shows it; empty for contexts without a hint.
std::string HintText(uint16_t helpCtx);

// The hint before padding; nullptr when the context has none.
const char* RawHintText(uint16_t helpCtx);
