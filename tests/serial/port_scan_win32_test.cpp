/*
 * Drives a SerialLink through a port scan, a refused connect, a successful connect and a
 * disconnect, with FakeComm answering the system calls. The steps share one window, one PortHandle
 * and the fake's count of live handles, so each starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "platform/fake_comm_win32.h"
#include "platform/system_serial_ports.h"
#include "serial/serial_link.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

TEST(Win32PortScan, ListsThePortsThatOpenNotOneHeldElsewhereAndConnectSaysWhichFail) {
  testing::FakeComm comm;
  comm.add("\\\\.\\COM1");
  // The port exists but cannot be opened, so the scan must omit it and a connect by its typed name
  // must fail.
  comm.add("\\\\.\\COM3").heldElsewhere = true;
  comm.add("\\\\.\\COM12");
  comm.add("\\\\.\\COM98");
  // Present and free, yet expected to be missing from the list, which ends at COM98.
  comm.add("\\\\.\\COM99");
  // COM5 is an adapter the settings file names by its driver's own device name.
  comm.add("\\\\.\\CNCA0");
  SystemSerialPorts ports{PortMap{{{5, "\\\\.\\CNCA0"}}}, SerialOptions{.calls = &comm}};
  ManualForm window(ports);
  TForm1& form = window.form;
  PortHandle handle;
  SerialLink link{{form.ComboBox1,
                   {form.ComboBox2, form.ComboBox3, form.ComboBox4, form.ComboBox5},
                   form.CheckBox1,
                   form.Label18,
                   form.Button3,
                   form.Button4,
                   form.GroupBox1,
                   form.GroupBox3},
                  ports,
                  handle,
                  [](std::chrono::milliseconds) {},
                  {}};

  link.scanPorts();
  EXPECT_EQ(form.ComboBox1.Items(), (Texts{"COM1", "COM5", "COM12", "COM98"}));
  // Every handle the scan opened to try a port must be closed again.
  EXPECT_EQ(comm.liveHandles(), 0);

  form.ComboBox1.setText("COM3");
  link.connect();
  EXPECT_EQ(form.Label18.Caption(), cp1250(" Není otevřen"));
  EXPECT_FALSE(handle.isOpen());

  form.ComboBox1.setText("COM5");
  link.connect();
  EXPECT_EQ(form.Label18.Caption(), cp1250("COM5 je otevřen...."));
  EXPECT_TRUE(handle.isOpen());
  link.disconnect();
  EXPECT_EQ(comm.liveHandles(), 0);
}

}  // namespace
}  // namespace quellarn
