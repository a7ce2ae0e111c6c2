// showpack: the show builder. One entry per subcommand; each lives in its own cmd_<name>.cpp.
#include <iostream>
#include <string_view>

#include "builder/show_preparation.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/interrupt.h"
#include "tools/showpack/program_start.h"
#include "tools/showpack/version.h"

namespace {

using showpack::Arguments;
using showpack::CommandContext;

// One subcommand. main matches Name against the first argument and passes the remaining arguments
// to Run. PrintUsage prints Usage and Help, and Usage is repeated after a UsageError.
struct Command {
  std::string_view Name;
  int (*Run)(const Arguments&, const CommandContext&);
  std::string_view Usage;
  std::string_view Help;
  bool Cancellable = false;  // stops cleanly on Ctrl-C; the others keep the default action
};

// main searches this table in order by exact, case-sensitive name, and PrintUsage lists the
// commands in the same order.
const Command kCommands[] = {
    {"build", showpack::RunBuild,
     "build MANIFEST [-o OUT.scr] [--player SAVER.scr] [--setup SETUP_OUT.exe [--installer SETUP.exe]] [--skip-unreadable]",
     "pack the show a manifest describes into a player file, and into an installer with --setup (without -o and\n"
     "      --setup: the manifest's [build] output and setup); --skip-unreadable leaves out pictures that cannot be read",
     true},
    {"effects", showpack::RunEffects, "effects OUTDIR [--size WxH] [--steps N] [--only 1-22,65,...]",
     "render a strip picture and an animation of every effect (or the listed ones)"},
    {"setup", showpack::RunSetup, "setup PLAYER.scr -o SETUP_OUT.exe [--installer SETUP.exe] [--install-name NAME.scr]",
     "wrap a player file made by build (signed or not) into an installer that installs it byte for byte"},
    {"info", showpack::RunInfo, "info FILE", "print the show a player file carries"},
    {"new", showpack::RunNew, "new FOLDER",
     "write a starter manifest for the pictures and melodies in a folder and its sub-folders"},
    {"gradients", showpack::RunGradients, "gradients OUTDIR [--size WxH] [--colors #RRGGBB,#RRGGBB]",
     "paint every background gradient style into OUTDIR as 0.bmp .. 12.bmp"},
    {"frame", showpack::RunFrame, "frame FILE.scr [--size WxH] [--picture N] OUT.bmp|OUT.png",
     "compose the frame showing the Nth picture (the first by default) of the show a player file carries, as the\n"
     "      player shows it full screen"},
};

void PrintUsage(std::ostream& out) {
  out << "usage: showpack COMMAND [ARGUMENTS]\n       showpack --version\n\ncommands:\n";
  for (const Command& c : kCommands) out << "  " << c.Usage << "\n      " << c.Help << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const showpack::ProgramStart start = showpack::StartProgram(argc, argv);
  const Arguments& all = start.Arguments;
  // No arguments at all is a mistake, so usage goes to stderr with exit code 2; an explicit help
  // request prints to stdout and succeeds.
  if (all.empty() || all[0] == "help" || all[0] == "--help") {
    PrintUsage(all.empty() ? std::cerr : std::cout);
    return all.empty() ? 2 : 0;
  }
  if (all[0] == "--version") {
    std::cout << "showpack " << showpack::kVersion << "\n";
    return 0;
  }
  const std::string_view name = all[0];
  for (const Command& command : kCommands) {
    if (command.Name != name) continue;
    // The command sees only what follows its name: for "showpack info x.scr" it receives
    // {"x.scr"}.
    const Arguments args(all.begin() + 1, all.end());
    // Static, so the flag outlives this block and stays valid for the interrupt handler, which
    // keeps a pointer to it.
    static std::atomic<bool> cancelRequested{false};
    if (command.Cancellable) showpack::CancelOnInterrupt(cancelRequested);
    // For commands that are not cancellable the flag simply stays false, yet the context still
    // points at it, so Run always gets a non-null pointer.
    const CommandContext context{start.Program, std::cout, start.Terminal, &cancelRequested};
    try {
      return command.Run(args, context);
    } catch (const showpack::UsageError& e) {
      std::cerr << "showpack " << name << ": " << e.what() << "\nusage: showpack " << command.Usage << "\n";
      return 2;
    } catch (const showpack::BuildCancelled& e) {
      std::cerr << "showpack " << name << ": " << e.what() << "\n";
      // 130 is the shell convention for a program ended by Ctrl-C (128 plus signal 2).
      return 130;
    } catch (const std::exception& e) {
      std::cerr << "showpack " << name << ": " << e.what() << "\n";
      return 1;
    }
  }
  // Reached only when no table entry matched the name; the exit code is 2, as for any other usage
  // mistake.
  std::cerr << "showpack: unknown command \"" << name << "\"\n";
  PrintUsage(std::cerr);
  return 2;
}
