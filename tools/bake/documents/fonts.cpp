/*
 * Resolves each line of a font list to a file in the system's font folders and stores its bytes.
 * The folders are scanned once for each source, before its lines are read.
 */
#include "tools/bake/documents/fonts.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/text.h"
#include "tools/bake/recipe/statement.h"

namespace cinder::bake {
namespace {

namespace fs = std::filesystem;

/// The files in the system's font folders, by name.
std::map<std::string, fs::path> InstalledFonts() {
    std::string dataFolders = "/usr/local/share:/usr/share";
    // The configured folders go first, and `emplace` below keeps the first file of a name, so they
    // win over the two defaults.
    if (const char* configured = std::getenv("XDG_DATA_DIRS")) dataFolders = configured + (":" + dataFolders);

    std::map<std::string, fs::path> fonts;
    // An empty part would become the relative path "fonts", and so search the working directory.
    for (const std::string& folder : Split(dataFolders, ':', {.dropEmpty = true})) {
        // With an error code, a folder that does not exist gives an empty range instead of an
        // exception.
        std::error_code absent;
        for (const auto& file : fs::recursive_directory_iterator(fs::path(folder) / "fonts", absent)) {
            fonts.emplace(file.path().filename(), file.path());
        }
    }
    return fonts;
}

}  // namespace

std::vector<Entry> BakeFonts(const Source& source) {
    const auto installed = InstalledFonts();
    std::vector<Entry> entries;
    for (const Statement& line : ParseStatements(source.path, source.bytes)) {
        if (line.verb != "font") line.Fail("expected: font \"Key\" FileName.ttf");
        // Must come before the words are read by index.
        line.ExpectWords(2);
        const auto font = installed.find(line.words[1]);
        if (font == installed.end()) line.Fail("the font {} is not installed", line.words[1]);
        entries.push_back({EntryKind::Font, line.words[0], line.where.ToString(), ReadWholeFile(font->second)});
    }
    return entries;
}

}  // namespace cinder::bake
