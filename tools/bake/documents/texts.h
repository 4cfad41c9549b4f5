#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Reads one area's lines of `key | Russian | English`, and gives an entry for each, for `TextTables::Add`.
std::vector<Entry> BakeTexts(const Source& source);

/// The texts of all areas, merged into one flat table for each language, and the keys that lack one.
class TextTables {
public:
    static constexpr std::string_view kExtension = ".texts";
    static constexpr std::array<std::string_view, 2> kLanguages = {"ru", "en"};

    void Add(std::vector<Entry> texts);

    /// Looks for literal keys that have no text: `L::T("key"...)` in code, `"@key"` in a template.
    void CheckCode(const std::string& path, std::string_view code);
    void CheckTemplate(const std::string& path, std::string_view xml);

    const std::vector<std::string>& Faults() const { return _faults; }

    /// "Localization/ru" and "Localization/en", each a JSON object from key to text.
    std::vector<Entry> ToEntries() const;

private:
    void Require(const std::string& path, std::string_view text, size_t keyStart, size_t keyEnd);

    std::map<std::string, Entry, std::less<>> _texts;
    std::vector<std::string> _faults;
};

}  // namespace cinder::bake
