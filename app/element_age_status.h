#pragma once

// The tracking views' shared status line marks a satellite whose element
// set is older than ELEMENT_AGE_LIMIT days (orbwatch.ini) at the time shown.
// Registered once, however often the program loads its data.
void StartElementAgeStatus();
