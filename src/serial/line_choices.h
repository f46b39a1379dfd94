#pragma once
#include "platform/controls.h"
#include "platform/line_settings.h"

namespace quellarn {

// The four lists of line settings the operator chooses from before connecting.
struct LineLists {
  TComboBox& baudRate;
  TComboBox& stopBits;
  TComboBox& parity;
  TComboBox& dataBits;
};

// Fills the lists in the order baud rate, stop bits, parity, data bits and selects their start-up items:
// "9600", "1", "Žádná" and "8".
void fillLineLists(const LineLists& lists);

// What the selected items stand for; an index that selects nothing (-1) leaves that setting as the port has it.
// The data bits list is not read: the line always carries eight.
LineSettings lineSettingsOf(int baudRateIndex, int stopBitsIndex, int parityIndex, bool checkParity);

// The item that stands for a setting in its list, for choosing it there as the operator does; -1 where the list has
// none.
int baudRateItem(unsigned rate);
int stopBitsItem(StopBits stopBits);
int parityItem(Parity parity);

}  // namespace quellarn
