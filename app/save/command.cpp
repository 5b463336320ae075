/*
 * Converts between save files and JSON for the two `save` subcommands. Each run function reads its
 * whole input, decodes it and only then produces output, so undecodable input ends in a message
 * and status 1 with the output untouched. AddSaveCommand binds both to CLI11, and its callbacks
 * turn a nonzero status into an exception.
 */
#include "app/save/command.h"

#include "app/commands.h"
#include "app/common/record_json.h"
#include "platform/storage.h"
#include "progress/save_file.h"

#include <iostream>
#include <memory>
#include <vector>

int RunSaveShow(const std::string& newSavePath, std::ostream& newOut, std::ostream& newErr) {
    // Read and decode apart, so each message names the file once (the storage layer's already does).
    std::vector<uint8_t> bytes;
    if (std::string error = Storage::ReadFile(newSavePath, bytes); !error.empty()) {
        newErr << "ringfire save show: " << error << "\n";
        return 1;
    }
    const SaveReadResult read = DeserializePlayerData(bytes);
    if (!read.record) {
        newErr << "ringfire save show: " << newSavePath << ": " << read.error << "\n";
        return 1;
    }
    newOut << RecordToJson(*read.record).dump(2) << "\n";
    return 0;
}

int RunSaveWrite(const std::string& newJsonPath, const std::string& newSavePath, std::ostream& newErr) {
    std::vector<uint8_t> bytes;
    if (std::string error = Storage::ReadFile(newJsonPath, bytes); !error.empty()) {
        newErr << "ringfire save write: " << error << "\n";
        return 1;
    }
    // The view borrows `bytes`, which has no terminating zero, so the size is passed explicitly
    // and the buffer must stay alive during the parse.
    const RecordJsonResult parsed =
        ParseRecordJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed.Ok()) {
        newErr << "ringfire save write: " << newJsonPath << ": " << parsed.error << "\n";
        return 1;
    }
    if (std::string error = WriteSaveFile(*parsed.record, newSavePath); !error.empty()) {
        newErr << "ringfire save write: " << error << "\n";
        return 1;
    }
    return 0;
}

void AddSaveCommand(CLI::App& newApp) {
    CLI::App* save = newApp.add_subcommand("save", "Show or write a save file");
    // Exactly one of the two must follow: `save` alone is a parse error.
    save->require_subcommand(1);

    // The parsed values must outlive this function: the callbacks share them with the options.
    auto showPath = std::make_shared<std::string>();
    CLI::App* show = save->add_subcommand("show", "Print the record stored in FILE as JSON (no repair)");
    show->add_option("FILE", *showPath, "Save file to read")->required();
    show->callback([showPath] {
        // A callback returns nothing, so the status travels in the exception to whoever started
        // the parse; a plain return counts as success.
        if (int code = RunSaveShow(*showPath, std::cout, std::cerr); code != 0) throw CLI::RuntimeError(code);
    });

    auto jsonPath = std::make_shared<std::string>();
    auto outPath = std::make_shared<std::string>();
    CLI::App* write = save->add_subcommand("write", "Write a save file OUT from a record in the JSON file");
    write->add_option("JSON", *jsonPath, "JSON file holding the record")->required();
    write->add_option("OUT", *outPath, "Save file to write")->required();
    // Runs after CLI11 has filled both strings, so the paths are read here and not when the lambda
    // is made.
    write->callback([jsonPath, outPath] {
        if (int code = RunSaveWrite(*jsonPath, *outPath, std::cerr); code != 0) throw CLI::RuntimeError(code);
    });
}
