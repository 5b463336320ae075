#include "app/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Ringfire: an idle shooter"};
    app.require_subcommand(0, 1);
    AddSaveCommand(app);
    AddHeadlessCommand(app);
    AddSimulateCommand(app);
    AddPlayCommand(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
