// `ringfire simulate --data-dir DIR --hours H [--dt S] [--seed N] [--strategy NAME] [--out FOLDER]`
#include "app/simulate/command.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/commands.h"
#include "app/common/data_folder.h"
#include "app/common/text_file.h"
#include "app/headless/command.h"
#include "app/simulate/report_svg.h"
#include "app/simulate/strategy.h"
#include "app/simulate/summary.h"

namespace {

// Longer runs are likelier a typo than a wish (and would take days of wall time).
constexpr double kMaxHours = 100000.0;

// The character check comes first because strtod alone would also take leading spaces, signs,
// exponents, hex, "inf" and "nan". strtod must then use up the whole text: "1.5" passes, while
// "1.2.3" stops after "1.2" and fails, as does a lone ".". On failure `newValue` may already have
// been overwritten.
bool ParseHours(const std::string& newText, double& newValue) {
    if (newText.empty() || newText.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would reject good
    // input.
    errno = 0;
    newValue = std::strtod(newText.c_str(), &end);
    return errno == 0 && end == newText.c_str() + newText.size() && std::isfinite(newValue) &&
           newValue > 0.0 && newValue <= kMaxHours;
}

std::string JoinedStrategies() {
    std::string names;
    for (const std::string& each : StrategyNames()) names += (names.empty() ? "" : ", ") + each;
    return names;
}

// Makes the folder and proves a file can be written there, before hours of simulation depend on it.
std::string PrepareOutFolder(const std::filesystem::path& newFolder) {
    std::error_code error;
    std::filesystem::create_directories(newFolder, error);
    if (error) return "cannot make the folder " + newFolder.string() + ": " + error.message();
    // With an error code this returns false instead of throwing, so a folder that cannot be
    // examined is refused too.
    if (!std::filesystem::is_directory(newFolder, error)) return newFolder.string() + " is not a folder";
    const std::filesystem::path probe = newFolder / ".ringfire-simulate-probe";
    if (std::string failed = WriteTextFile(probe.string(), ""); !failed.empty()) return failed;
    // A failed removal is ignored: the write has already given the answer, and a leftover probe
    // does not stop the run.
    std::filesystem::remove(probe, error);
    return {};
}

}  // namespace

std::optional<SimulateOptions> ParseSimulateFlags(const SimulateFlags& newFlags, std::string& newError) {
    // The flags shared with `headless` are checked by its rules, so both commands take the same values.
    HeadlessFlags shared;
    shared.dataDir = newFlags.dataDir;
    shared.dt = newFlags.dt;
    shared.seed = newFlags.seed;
    // Runs before the other checks, so with several bad flags a shared one is reported first.
    const auto headless = ParseHeadlessFlags(shared, newError);
    if (!headless) return std::nullopt;
    SimulateOptions options;
    options.dataDir = headless->dataDir;
    // Without --dt the default of SimulateOptions stands, so the headless default does not leak
    // in. The seed has no such guard and takes whatever the headless rules give.
    if (!newFlags.dt.empty()) options.dt = headless->dt;
    options.seed = headless->seed;
    if (newFlags.hours.empty()) {
        newError = "--hours is required: the game time to simulate, in hours";
        return std::nullopt;
    }
    if (!ParseHours(newFlags.hours, options.hours)) {
        newError = "--hours '" + newFlags.hours + "' is not a number of hours (more than 0, at most 100000)";
        return std::nullopt;
    }
    if (!newFlags.strategy.empty()) {
        // The lookup only proves that the name exists; the options carry the name, not the
        // strategy itself.
        if (StrategyByName(newFlags.strategy) == nullptr) {
            newError = "--strategy '" + newFlags.strategy + "' is not one of " + JoinedStrategies();
            return std::nullopt;
        }
        options.strategy = newFlags.strategy;
    }
    if (!newFlags.outDir.empty()) options.outDir = newFlags.outDir;
    return options;
}

int RunSimulate(const SimulateOptions& newOptions, std::ostream& newErr, bool newProgress) {
    // Declared at function scope, so the lock object lives through the run and the writing of the
    // reports.
    FolderLock lock;
    if (!LockDataFolder(newOptions.dataDir, "simulate", lock, newErr)) return kFolderInUseStatus;
    const std::filesystem::path out(newOptions.outDir);
    if (std::string error = PrepareOutFolder(out); !error.empty()) {
        newErr << "simulate: " << error << '\n';
        return 1;
    }
    // A null stream stands for no progress output; error messages still go to `newErr`.
    const Simulation simulation = RunSimulation(newOptions, newProgress ? &newErr : nullptr);
    int status = 0;
    // The braced list is built in full before the loop body first runs, so all three writes are
    // attempted even if the first one fails. Each error then gets its own line, and a single one
    // is enough to make the status 1.
    for (const std::string& error :
         {WriteTimelineCsv(simulation.record, (out / "timeline.csv").string()),
          WriteTextFile((out / "report.svg").string(), ReportSvg(simulation)),
          WriteTextFile((out / "summary.json").string(), SummaryJson(simulation).dump(2) + "\n")}) {
        if (error.empty()) continue;
        newErr << "simulate: " << error << '\n';
        status = 1;
    }
    if (status == 0)
        newErr << "simulate: wrote timeline.csv, report.svg and summary.json in " << out.string() << '\n';
    return status;
}

void AddSimulateCommand(CLI::App& newApp) {
    auto flags = std::make_shared<SimulateFlags>();
    CLI::App* command =
        newApp.add_subcommand("simulate", "Play headless with an automatic player and chart the economy");
    command->add_option("--data-dir", flags->dataDir, "Folder of the save file (required)")
        ->check(NotEmpty());
    // Not marked as required to CLI11: when the flag is left out the string stays empty, and
    // ParseSimulateFlags answers with its own message.
    command->add_option("--hours", flags->hours, "Game time to simulate, in hours (required)")
        ->check(NotEmpty());
    command->add_option("--dt", flags->dt, "Seconds per frame (default 0.1)")->check(NotEmpty());
    command->add_option("--seed", flags->seed, "Seed of the random numbers (default 1)")->check(NotEmpty());
    command
        ->add_option("--strategy", flags->strategy,
                     "What to buy: " + JoinedStrategies() + " (default best-value)")
        ->check(NotEmpty());
    command
        ->add_option("--out", flags->outDir,
                     "Folder for timeline.csv, report.svg, summary.json (default simulation)")
        ->check(NotEmpty());
    // The captured shared pointer keeps the flag strings alive after this function returns, since
    // the options write into them during the parse.
    command->callback([flags] {
        std::string error;
        const auto options = ParseSimulateFlags(*flags, error);
        if (!options) {
            std::cerr << "simulate: " << error << '\n';
            // Status 2 marks a bad flag value, apart from the 1 that RunSimulate returns when an
            // output cannot be written.
            throw CLI::RuntimeError(2);
        }
        if (int code = RunSimulate(*options, std::cerr); code != 0) throw CLI::RuntimeError(code);
    });
}
