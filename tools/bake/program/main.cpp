/*
 * Runs the baker from the command line: it parses the arguments, then writes packs, draws gallery
 * sheets or performs one sound recipe. The parser keeps references to the local variables and
 * fills them when CLI11_PARSE runs, so their final values are known only after it. The work runs
 * inside one try block, which turns a standard exception into text on stderr and exit code 1.
 */
#include <exception>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "tools/bake/gallery.h"
#include "tools/bake/pipeline.h"
#include "tools/bake/sound/sound_file.h"
#include "tools/bake/sound/sounds.h"

int main(int argc, char** argv) {
    using namespace cinder::bake;

    std::filesystem::path project = ".";
    std::filesystem::path cacheFolder;
    std::filesystem::path recipe;
    // Each of the three subcommands binds this one variable, which works because
    // `require_subcommand(1)` accepts exactly one of them in a run.
    std::filesystem::path output;
    GalleryOptions galleryOptions;

    CLI::App command("Turns the sources in assets/ into packs.");
    command.add_option("--project", project, "The folder that holds assets/ and src/")->check(CLI::ExistingDirectory);
    command.add_option("--cache", cacheFolder, "Where baked results are kept between runs");
    command.require_subcommand(1);

    CLI::App* pack = command.add_subcommand("pack", "Write the packs");
    pack->add_option("folder", output, "Where to write them")->required();

    CLI::App* gallery = command.add_subcommand("gallery", "Draw a contact sheet of each source's sprites");
    gallery->add_option("folder", output, "Where to write the sheets")->required();
    gallery->add_option("filter", galleryOptions.filter, "Only sprites whose key or source contains this");
    gallery->add_option("--zoom", galleryOptions.zoom, "Screen pixels for one of a sprite")->check(CLI::Range(1, 16));

    CLI::App* sound = command.add_subcommand("sound", "Perform one sound recipe, to listen to or measure");
    sound->add_option("recipe", recipe, "A .sound file")->required();
    sound->add_option("file", output, "The WAV file to write")->required();
    // The macro returns from `main` after `--help` or bad arguments, so nothing below runs with
    // unchecked options.
    CLI11_PARSE(command, argc, argv);

    try {
        const Pipeline pipeline(project, Cache(cacheFolder));
        // A subcommand converts to true when the command line named it.
        if (*pack) {
            pipeline.WritePacks(output);
        } else if (*sound) {
            WriteWav(PerformRecipe({recipe.string(), ReadWholeFile(recipe)}), output);
        } else {
            for (const auto& sheet : WriteGallery(pipeline.BakeSources(), output, galleryOptions)) {
                fmt::print("{}\n", sheet.string());
            }
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
