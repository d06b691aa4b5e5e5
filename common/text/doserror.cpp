/*
 * Turns an error code into a text by a linear search of a fixed table, and falls back to the
 * number itself, so the result is never empty. One code is settled before the search because its
 * text depends on the program that asks.
 */
#include "common/text/doserror.h"

#include <string>

namespace {

struct TErrorText {
  int code;
  const char* text;
};

// The first match wins, so the order of the rows would matter only if a code stood here twice.
constexpr TErrorText kErrorTexts[] = {
    {2, "COULDN'T FIND THE FILE"},
    {3, "COULDN'T FIND THE PATH"},
    {4, "TOO MANY OPEN FILES"},
    {5, "FILE ACCESS DENIED"},
    {6, "INVALID FILE HANDLE"},
    {12, "INVALID FILE ACCESS MODE"},
    {15, "INVALID DRIVE NUMBER"},
    {16, "CANNOT REMOVE CURRENT DIRECTORY"},
    {17, "CANNOT RENAME ACROSS DRIVES"},
    {100, "DISK READ ERROR (READ PAST END OF FILE)"},
    {101, "DISK WRITE ERROR (DISK FULL)"},
    {102, "FILE NOT ASSIGNED"},
    {103, "FILE NOT OPEN"},
    {104, "FILE NOT OPEN FOR INPUT"},
    {105, "FILE NOT OPEN FOR OUTPUT"},
    {106, "INVALID NUMERIC FORMAT"},
    {150, "DISK IS WRITE PROTECTED"},
    {151, "UNKNOWN UNIT"},
    {152, "DRIVE IS NOT READY"},
    {153, "UNKNOWN COMMAND"},
    {154, "CRC ERROR IN DATA"},
    {155, "BAD DRIVE REQUEST STRUCTURE LENGTH"},
    {156, "DISK SEEK ERROR"},
    {157, "UNKNOWN MEDIA TYPE"},
    {158, "SECTOR NOT FOUND"},
    {159, "PRINTER OUT OF PAPER"},
    {160, "DISK PROBLEM...CAN'T WRITE"},
    {161, "DEVICE READ FAULT"},
    {162, "HARDWARE FAILURE"},
};

}  // namespace

std::string DosErrorText(int code, TErrorTexts program) {
  // Code 8 has no row in the table, so for Main it comes out as "8".
  if (code == 8 && program == TErrorTexts::Installer) return "NOT ENOUGH MEMORY";
  for (const TErrorText& e : kErrorTexts)
    if (e.code == code) return e.text;
  return std::to_string(code);
}
