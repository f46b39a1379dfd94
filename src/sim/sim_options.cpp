/*
 * Holds the usage text and turns command-line arguments into a SimOptions. The loop walks the
 * arguments from left to right; an option with values takes them through a local helper that also
 * moves the index past them. An unknown option or a missing value throws std::invalid_argument,
 * and nothing is printed or started here.
 */
#include "sim/sim_options.h"

#include <stdexcept>

namespace quellarn::sim {

const std::string_view kSimUsage =
    "usage: quellarn-sim [--headless] [--script FILE] [--dir DIR] [--link PATH] [--assign WORKER CUBICLE LINE]\n"
    "                    [--help] [--version]\n"
    "  Plays Modbus slave 1 (card reader, coils 1-13) on a new pseudo-terminal and the web application\n"
    "  that writes the exchange files. Prints \"device: <path>\" first.\n"
    "  --headless        no window: commands on stdin, one answer line each (\"ok ...\" or \"error: ...\")\n"
    "  --script FILE     commands from FILE instead of stdin (implies --headless); ends after the last one\n"
    "  --dir DIR         exchange directory, created if missing (default: ./site)\n"
    "  --link PATH       also a symbolic link PATH to the device, replaced if present, removed at exit\n"
    "  --assign W C L    write this assignment at start\n"
    "  --help            prints this text and ends\n"
    "  --version         prints the version and ends\n"
    "  commands: present <card> | remove | assign <worker> <cubicle> <line> | end <worker> | alarm on|off\n"
    "            coils | exported | log [count] | wait <ms> | quit\n";

SimOptions parseSimOptions(const std::vector<std::string_view>& arguments) {
  SimOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    // Captures i by reference, so taking values advances the outer loop: for --assign at index 0,
    // i ends at 3 and ++i goes on with 4.
    const auto values = [&](std::size_t count) {
      // With two arguments in all, --dir at index 1 finds no value, as 1 + 1 >= 2.
      if (i + count >= arguments.size())
        throw std::invalid_argument(std::string(option) + " needs " + std::to_string(count) + " value(s)");
      // A value that looks like an option is still a value: "--dir --help" sets the directory to
      // --help.
      std::vector<std::string> taken(arguments.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                     arguments.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
      i += count;
      return taken;
    };
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--script") {
      options.script = values(1)[0];
      options.headless = true;
    } else if (option == "--dir") {
      options.directory = values(1)[0];
    } else if (option == "--link") {
      options.link = values(1)[0];
    } else if (option == "--assign") {
      const auto codes = values(3);
      options.assignment = std::array<std::string, 3>{codes[0], codes[1], codes[2]};
    } else if (option == "--help" || option == "-h") {
      // Parsing goes on, so a later unknown option still throws despite --help.
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else {
      throw std::invalid_argument("unknown option: " + std::string(option));
    }
  }
  return options;
}

}  // namespace quellarn::sim
