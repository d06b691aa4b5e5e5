#pragma once

namespace dos {

// DOS result codes the program tests and shows. Host errors are turned into
// these in one place (DosErrorFromErrno) so every caller sees the same code.
enum : int {
  kOk = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotAssigned = 102,
  kFileNotOpen = 103,
  kFileNotOpenForInput = 104,
  kFileNotOpenForOutput = 105,
  kInvalidNumericFormat = 106,
  kWriteProtected = 150,
  kDriveNotReady = 152,
  kCrcError = 154,
  kSeekError = 156,
  kUnknownMedia = 157,
  kSectorNotFound = 158,
  kDeviceWriteFault = 160,
  kDeviceReadFault = 161,
  kHardwareFailure = 162,
};

// What the program was doing when the host error occurred: some host errors
// mean a read fault while reading and a write fault while writing.
enum class TOperation { kOpen, kRead, kWrite, kOther };

int DosErrorFromErrno(int err, TOperation op = TOperation::kOther);

}  // namespace dos
