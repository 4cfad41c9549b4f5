#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/recipe/statement.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// A statement at the margin, `kind "Name" options`, and the indented statements below it.
struct Recipe {
    Statement head;
    std::vector<Statement> body;
    std::string folder;     ///< What its key, and the keys it mentions, are relative to: "" or "UI/Icons/".
    bool included = false;  ///< It comes from another file, which bakes it; this one only refers to it.

    const std::string& Kind() const { return head.verb; }
    std::string Key() const { return folder + head.words.front(); }
};

/// The recipes of a source and of the files it includes. It deals with what all kinds of recipe share: `include`,
/// `defaults`, `variant`, `part` and `use`, `repeat`, `file` and `$variables`.
class RecipeBook {
public:
    explicit RecipeBook(const Source& source);

    /// In the order written. A variant has the kind and body of its original.
    const std::vector<Recipe>& Recipes() const { return _recipes; }

    /// The recipe that a statement of `from` means by `key`: one in the same folder, or else with that whole key.
    const Recipe& Find(std::string_view key, const Recipe& from, const Statement& asker) const;

    /// A copy with the variables filled in, and parts and repeats written out as plain statements.
    Recipe Expand(const Recipe& recipe, Options variables = {}) const;

    /// The bytes that a `file` statement names.
    const std::string& FileOf(const Statement& statement) const;

private:
    void Read(const std::string& path, std::string_view text);
    Recipe MakeVariant(const Recipe& variant) const;
    void Unfold(const Statement& statement, const Options& variables, const Mat4& placement, int depth,
                std::vector<Statement>& out) const;

    const Source& _source;
    std::set<std::string> _filesRead;
    std::vector<Recipe> _recipes;
    std::map<std::string, Recipe, std::less<>> _parts;
};

/// The move that the options `at`, `turn`, `scale` and `flip` of a statement ask for.
Mat4 PlacementOf(const Statement& statement);

/// True for files that are baked only through a recipe: includes, and anything in a folder named "files".
bool IsAttachment(std::string_view path);

/// Reads everything that the source's recipes include or name.
void LoadAttachments(Source& source, const std::filesystem::path& project);

}  // namespace cinder::bake
