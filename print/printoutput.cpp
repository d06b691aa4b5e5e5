/*
 * Connects print jobs to DOS files and the printer device. A job asks the factory for an output
 * and afterwards sees only the TPrintOutput interface, whose calls go straight to the file or
 * device with their result codes unchanged. An installed factory takes the place of the DOS one
 * for calls made from then on.
 */
#include "platform/dos/file.h"
#include "platform/dos/printer.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/quitrequest.h"
#include "print/printjob.h"

namespace {

class TFileOutput final : public TPrintOutput {
public:
  // Open to TDosOutputs, which must open the file and learn the result before handing the object
  // over as a plain TPrintOutput.
  dos::TFile file;
  int Write(std::string_view bytes) override { return file.Write(bytes.data(), bytes.size()); }
  int Close() override { return file.Close(); }
};

class TPrinterOutput final : public TPrintOutput {
public:
  // A queue program that hangs must not freeze the program: Esc drops the
  // job, a request to quit sends it to a spool file so it is not lost.
  TPrinterOutput() {
    device.SetWaitCheck([] {
      // Quitting is tested before Esc, so when both are pending the job is spooled rather than
      // dropped.
      if (tv::QuitRequested()) return dos::TPrinterDevice::TWaitAnswer::kSpool;
      if (tv::EscPressed()) return dos::TPrinterDevice::TWaitAnswer::kCancel;
      return dos::TPrinterDevice::TWaitAnswer::kWait;
    });
  }
  dos::TPrinterDevice device;
  int Write(std::string_view bytes) override { return device.Write(bytes.data(), bytes.size()); }
  int Close() override { return device.Close(); }
  std::string SpoolFile() const override { return device.SpoolFile(); }
  bool QueueFound() const override { return device.QueueFound(); }
};

class TDosOutputs final : public TPrintOutputFactory {
public:
  int Test(const std::string& name) override {
    dos::TFile f;
    const int rc = f.Open(name, dos::TOpenMode::kRead);
    if (rc == 0) f.Close();
    return rc;
  }
  int Erase(const std::string& name) override { return dos::Erase(name); }
  int Create(const std::string& name, std::unique_ptr<TPrintOutput>& out) override {
    auto file = std::make_unique<TFileOutput>();
    const int rc = file->file.Create(name);
    // The caller's pointer is set only on success. After a failure the unopened object is
    // destroyed here, and a retry starts with a new one.
    if (rc == 0) out = std::move(file);
    return rc;
  }
  int Append(const std::string& name, std::unique_ptr<TPrintOutput>& out) override {
    auto file = std::make_unique<TFileOutput>();
    const int rc = file->file.OpenAppend(name);
    if (rc == 0) out = std::move(file);
    return rc;
  }
  int OpenPrinter(std::unique_ptr<TPrintOutput>& out) override {
    auto printer = std::make_unique<TPrinterOutput>();
    const int rc = printer->device.Open();
    if (rc == 0) out = std::move(printer);
    return rc;
  }
};

TPrintOutputFactory* installed = nullptr;

}  // namespace

// The pointer is not owned: the factory has to outlive its use here, or be replaced by null first.
void SetPrintOutputFactory(TPrintOutputFactory* factory) { installed = factory; }

TPrintOutputFactory& PrintOutputFactory() {
  static TDosOutputs dosOutputs;
  return installed ? *installed : dosOutputs;
}
