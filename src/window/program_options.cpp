/*
 * Turns the command line into ProgramOptions and builds the help and version texts. Each argument
 * is looked up among the program's own options first and then among the toolkit's, which are
 * collected in their order for handing on. Combinations that exclude each other are checked once
 * the whole line is read, so the order of the options does not matter there. Parsing reports
 * errors by throwing std::invalid_argument, which readCommandLine turns into a message and an
 * empty result.
 */
#include "window/program_options.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quellarn {
namespace {

struct OwnOption {
  std::string_view name;
  bool takesValue;
  // The value is empty for an option that takes none. A plain function pointer suffices because
  // the lambdas in the table capture nothing.
  void (*apply)(ProgramOptions& options, std::string_view value);
};

// The size must match the number of rows: a spare slot would have an empty name and a null apply,
// and an empty argument would select it.
constexpr std::array<OwnOption, 6> kOwnOptions{{
    {"--help", false, [](ProgramOptions& options, std::string_view) { options.help = true; }},
    {"-h", false, [](ProgramOptions& options, std::string_view) { options.help = true; }},
    {"--version", false, [](ProgramOptions& options, std::string_view) { options.version = true; }},
    {"--headless", false, [](ProgramOptions& options, std::string_view) { options.headless = true; }},
    {"--service", false, [](ProgramOptions& options, std::string_view) { options.service = true; }},
    {"--screenshot", true, [](ProgramOptions& options, std::string_view path) { options.screenshot = path; }},
}};

// The options Qt's applications take from the command line, and whether a value follows. A session manager, for
// one, starts a program again with -session.
struct ToolkitOption {
  std::string_view name;
  bool takesValue;
};

constexpr std::array<ToolkitOption, 16> kToolkitOptions{{
    {"-platform", true},   {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},  {"-qwindowtitle", true},   {"-session", true},
    {"-display", true},    {"-geometry", true},           {"-name", true},          {"-style", true},
    {"-stylesheet", true}, {"-reverse", false},           {"-widgetcount", false},  {"-sync", false},
}};

template <typename Option, std::size_t N>
const Option* findOption(const std::array<Option, N>& options, std::string_view name) {
  // The result points into the table itself, so it stays valid as long as the table does.
  const auto found = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == name; });
  return found == options.end() ? nullptr : &*found;
}

// Qt reads "--platform" as "-platform", and "-style=fusion" as "-style fusion".
std::string_view toolkitName(std::string_view argument) {
  // One dash goes and one stays, as the table's names have it: "--style=fusion" becomes
  // "-style=fusion", and the cut at the equals sign leaves "-style". Without an equals sign find
  // gives npos and the whole argument is the name.
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument.substr(0, argument.find('='));
}

bool carriesItsValue(std::string_view argument) { return argument.find('=') != std::string_view::npos; }

}  // namespace

ProgramOptions parseProgramOptions(std::span<const std::string_view> arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool valueFollows = i + 1 < arguments.size();
    // Own options must match in full, so "--screenshot=a.png" is not found here and ends as an
    // unknown option; the path has to be the next argument.
    if (const OwnOption* own = findOption(kOwnOptions, argument)) {
      if (own->takesValue && !valueFollows) throw std::invalid_argument(std::string(argument) + " needs a value");
      // Advancing i consumes the value, so it is not read as an option even if it starts with a
      // dash.
      own->apply(options, own->takesValue ? arguments[++i] : std::string_view());
      continue;
    }
    const ToolkitOption* toolkit =
        argument.starts_with('-') ? findOption(kToolkitOptions, toolkitName(argument)) : nullptr;
    if (toolkit == nullptr) {
      throw std::invalid_argument(
          (argument.starts_with('-') ? "unknown option: " : "unexpected argument: ") + std::string(argument));
    }
    // The argument is kept as typed, not as the normalized name: "-style=fusion" stays one entry,
    // while "-style fusion" becomes two.
    options.toolkitArguments.emplace_back(argument);
    if (toolkit->takesValue && !carriesItsValue(argument)) {
      if (!valueFollows) throw std::invalid_argument(std::string(argument) + " needs a value");
      options.toolkitArguments.emplace_back(arguments[++i]);
    }
  }
  if (options.headless && options.service) throw std::invalid_argument("--service is --headless already");
  // At most one of the two is set by now. With neither set the name goes unused, as both checks
  // below need one of them.
  const std::string windowless = options.service ? "--service" : "--headless";
  if ((options.headless || options.service) && options.screenshot) {
    throw std::invalid_argument(windowless + " shows no window to --screenshot");
  }
  if ((options.headless || options.service) && !options.toolkitArguments.empty()) {
    throw std::invalid_argument(windowless + " shows no window to " + options.toolkitArguments.front());
  }
  return options;
}

std::optional<ProgramOptions> readCommandLine(int argc, char* argv[], std::ostream& errors) {
  try {
    // Skips argv[0], the program's own name. The views refer to argv's strings without copying
    // them.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return parseProgramOptions(arguments);
  } catch (const std::invalid_argument& error) {
    // Only std::invalid_argument is turned into a message; other exceptions, such as a failed
    // allocation, pass to the caller.
    errors << "quellarn: " << error.what() << "\nTry 'quellarn --help'.\n";
    return std::nullopt;
  }
}

std::string programUsage(const std::filesystem::path& settings) {
  std::string usage =
      "usage: quellarn [--help] [--version] [--headless | --service]\n"
      "  The Modbus RTU master of the access-control site, in one window.\n"
      "  The settings are read once at start from ";
  // The path is only printed, so the help works even when no settings file exists there.
  usage += settings.string();
  usage +=
      "\n"
      "  (see the README: the exchange directory, the card table, the serial ports).\n"
      "  --help       prints this text and ends\n"
      "  --version    prints the version and ends\n"
      "  --headless   runs without a window and without a display, as a service: connects at start to the port\n"
      "               of the settings' [Line] section, writes message boxes to standard error, and ends on\n"
      "               SIGTERM or SIGINT (on Windows Ctrl+C, Ctrl+Break or the console's close) as the window's\n"
      "               close box ends it\n"
      "  --service    on Windows: --headless as a service of the service manager; its settings are read from\n"
      "               %ProgramData%\\quellarn\\quellarn.ini, and the service's Stop ends it as the close box does\n"
      "  The window toolkit's own options (-platform NAME, -display NAME, -style NAME, ...) are handed on to it.\n";
  return usage;
}

std::string_view programVersion() { return QUELLARN_VERSION; }

// The line carries its own newline, so a caller can print it as it is.
std::string versionLine(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += programVersion();
  line += '\n';
  return line;
}

}  // namespace quellarn
