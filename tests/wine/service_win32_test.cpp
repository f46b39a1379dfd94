// quellarn.exe --service as Windows' service manager runs it: installed from a program folder as a site has it, its
// settings in %ProgramData%, started and stopped through the manager, with COM5 at one end of the cable.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "windows_child.h"
#include "within.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;
using testing::within;

const wchar_t* const kServiceName = L"QuellarnTest";
// The status file is written at start and every 5 seconds.
constexpr auto kStatusTime = 15s;
constexpr auto kPatience = 10s;

fs::path machineSettingsFile() {
  wchar_t programData[MAX_PATH];
  EXPECT_EQ(::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, programData), S_OK);
  return fs::path(programData) / "quellarn" / "quellarn.ini";
}

// quellarn.exe and the compiler's runtime in a folder of their own, as the package lays them out.
fs::path programFolder(const fs::path& folder) {
  fs::create_directories(folder);
  fs::copy_file(testing::onDriveZ(QUELLARN_PROGRAM), folder / "quellarn.exe");
  std::string dlls = QUELLARN_RUNTIME_DLLS;
  for (std::size_t start = 0; start < dlls.size();) {
    const std::size_t end = std::min(dlls.find('|', start), dlls.size());
    const fs::path dll = testing::onDriveZ(dlls.substr(start, end - start));
    fs::copy_file(dll, folder / dll.filename());
    start = end + 1;
  }
  return folder / "quellarn.exe";
}

// The service as an administrator installs it with sc create, and takes it away afterwards.
class InstalledService {
 public:
  explicit InstalledService(const fs::path& program) {
    manager_ = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (manager_ == nullptr) return;
    // One left by a run that did not end.
    if (const SC_HANDLE earlier = ::OpenServiceW(manager_, kServiceName, SERVICE_ALL_ACCESS)) {
      ::DeleteService(earlier);
      ::CloseServiceHandle(earlier);
    }
    const std::wstring command = L"\"" + program.wstring() + L"\" --service";
    service_ = ::CreateServiceW(manager_, kServiceName, L"Quellarn (test)", SERVICE_ALL_ACCESS,
                                SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  ~InstalledService() {
    if (service_ != nullptr) {
      SERVICE_STATUS ignored{};
      ::ControlService(service_, SERVICE_CONTROL_STOP, &ignored);
      within(kPatience, [&] { return state() == SERVICE_STOPPED; });
      ::DeleteService(service_);
      ::CloseServiceHandle(service_);
    }
    if (manager_ != nullptr) ::CloseServiceHandle(manager_);
  }
  InstalledService(const InstalledService&) = delete;
  InstalledService& operator=(const InstalledService&) = delete;

  bool installed() const { return service_ != nullptr; }
  bool start() { return ::StartServiceW(service_, 0, nullptr) != 0; }
  bool stop() {
    SERVICE_STATUS status{};
    return ::ControlService(service_, SERVICE_CONTROL_STOP, &status) != 0;
  }
  SERVICE_STATUS status() const {
    SERVICE_STATUS status{};
    ::QueryServiceStatus(service_, &status);
    return status;
  }
  DWORD state() const { return status().dwCurrentState; }

 private:
  SC_HANDLE manager_ = nullptr;
  SC_HANDLE service_ = nullptr;
};

// The site's exchange directory with worker 100 assigned, and the machine's settings file naming it, COM5 and the
// status file; the settings file goes again afterwards, since the Wine prefix is shared.
class QuellarnService : public ::testing::Test {
 protected:
  QuellarnService() {
    fs::create_directories(site());
    for (const char* name : {"rozSQLkobka.txt", "rozSQLlinka.txt", "ukonceni.txt", "ukoncenit.txt", "ukoncenik.txt",
                             "ukoncenil.txt"}) {
      testing::writeBytes(site() / name, "0");
    }
    testing::writeBytes(site() / "rozSQLpracovnik.txt", "100");
    testing::writeBytes(site() / "poplach.txt", "2");
    fs::create_directories(machineSettingsFile().parent_path());
  }
  ~QuellarnService() override { fs::remove(machineSettingsFile()); }

  void writeSettings(const std::string& port) {
    testing::writeBytes(machineSettingsFile(), "[General]\r\nExchangeDir=" + site().string() + "\\\r\n[Line]\r\nPort=" +
                                                   port + "\r\n[Log]\r\nStatus=" + status().string() + "\r\n");
  }
  fs::path site() const { return scratch_.path() / "site"; }
  fs::path status() const { return scratch_.path() / "status.json"; }
  bool statusHolds(const std::string& part) const {
    return testing::readBytes(status()).find(part) != std::string::npos;
  }

  testing::TempDir scratch_;
};

TEST_F(QuellarnService, RunsOnTheMachinesSettingsAndStopEndsItTheWayTheCloseBoxDoes) {
  writeSettings("COM5");
  InstalledService service(programFolder(scratch_.path() / "program"));
  ASSERT_TRUE(service.installed()) << ::GetLastError();
  ASSERT_TRUE(service.start()) << ::GetLastError();
  ASSERT_TRUE(within(kStatusTime, [&] { return statusHolds(R"("running":true,"link":{"state":"open","port":"COM5",)"); }))
      << testing::readBytes(status()) << " state " << service.state() << " exit " << service.status().dwWin32ExitCode;
  EXPECT_EQ(service.state(), static_cast<DWORD>(SERVICE_RUNNING));

  const auto asked = SteadyTime::now();
  ASSERT_TRUE(service.stop()) << ::GetLastError();
  ASSERT_TRUE(within(kPatience, [&] { return service.state() == SERVICE_STOPPED; }));
  EXPECT_LT(SteadyTime::now() - asked, 1s);
  EXPECT_EQ(service.status().dwWin32ExitCode, static_cast<DWORD>(NO_ERROR));
  EXPECT_TRUE(statusHolds(R"("running":false,)")) << testing::readBytes(status());
  EXPECT_EQ(testing::readBytes(site() / "rozSQLpracovnik.txt"), "100");
}

// The manager's recovery, set up to start it again on a failure, sees the program's exit code.
TEST_F(QuellarnService, APortThatDoesNotOpenStopsItWithTheProgramsExitCode) {
  writeSettings("COM8");
  InstalledService service(programFolder(scratch_.path() / "program"));
  ASSERT_TRUE(service.installed()) << ::GetLastError();
  ASSERT_TRUE(service.start()) << ::GetLastError();
  ASSERT_TRUE(within(kPatience, [&] { return service.state() == SERVICE_STOPPED; }));
  EXPECT_EQ(service.status().dwWin32ExitCode, static_cast<DWORD>(ERROR_SERVICE_SPECIFIC_ERROR));
  EXPECT_EQ(service.status().dwServiceSpecificExitCode, 1u);
}

TEST(QuellarnExeService, StartedFromACommandPromptItSaysWhatStartsIt) {
  testing::WindowsChild program(testing::onDriveZ(QUELLARN_PROGRAM), {L"quellarn", L"--service"});
  EXPECT_EQ(program.wait(30s), std::optional<DWORD>(2));
  EXPECT_NE(program.output().find("quellarn: --service: not started by the service manager"), std::string::npos)
      << program.output();
}

}  // namespace
}  // namespace quellarn
