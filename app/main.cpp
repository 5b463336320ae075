#include "app/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Ringfire: an idle shooter"};
    app.require_subcommand(0, 1);
    AddSaveCommand(app);
    AddHeadlessCommand(app);
    AddSimulateCommand(app);
    AddPlayCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::RuntimeError& e) {
        // A command's own failure, with the status it chose.
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        // Help prints and succeeds; every other parse error is a bad command line, which exits 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    return 0;
}
