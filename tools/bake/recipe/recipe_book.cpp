/*
 * Gathers the recipes of a source and writes them out as plain statements. `LoadAttachments` has
 * to run before a book is made, because the book takes included text from the source's attachments
 * and opens no file itself. The constructor then reads everything in order and settles variants at
 * once, while parts, repeats and variables stay as written until `Expand` unfolds them. The book
 * keeps a reference to its source, which must outlive it.
 */
#include "tools/bake/recipe/recipe_book.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/matrix_transform.hpp>

#include "base/text.h"
#include "tools/bake/recipe/expression.h"

namespace cinder::bake {
namespace {

namespace fs = std::filesystem;

// Bounds the recursion of `Unfold`, so that a part which uses itself ends in an error and not in a
// stack overflow.
constexpr int kMaxPartDepth = 16;
constexpr int kMaxRepeats = 1000;

/// The file that an `include` or a `file` statement names: beside its own, or from assets/ after a leading '/'.
std::string PathNamedBy(const Statement& statement) {
    const std::string& name = statement.Word(0);
    // The leading '/' is joined as text, because `operator/` would drop the left side before an
    // absolute path. In "assets/ui/a.sound", "../b.inc" means "assets/b.inc".
    const fs::path path =
        name.starts_with('/') ? fs::path("assets" + name) : fs::path(statement.where.file).parent_path() / name;
    // Normalizing gives a file one spelling however it is named, which matters because the result
    // is the key into the attachments.
    return path.lexically_normal().generic_string();
}

// A name is '$' and the letters after it, so with `$i` at 3, "$i0" becomes "30". Inserted values
// are not scanned again for variables.
std::string Substitute(std::string_view text, const Options& variables, const Statement& statement) {
    std::string result;
    for (size_t sign = text.find('$'); sign != std::string_view::npos; sign = text.find('$')) {
        size_t end = sign + 1;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view name = text.substr(sign, end - sign);
        const auto variable = variables.find(name);
        if (variable == variables.end()) statement.Fail("{} has no value", name);

        // A sum goes in as its value, so that "$width/2" halves all of it.
        const auto number = Evaluate(variable->second);
        // With `$width` at "40+2", "$width/2" becomes "42/2", not "40+2/2". `{:f}` avoids
        // exponents, which `Evaluate` cannot read. The zeros go before the point, so "100.000000"
        // ends as "100" and keeps its own zeros.
        const std::string value = number ? fmt::format("{:f}", *number) : variable->second;
        result.append(text.substr(0, sign)).append(number ? TrimEnd(TrimEnd(value, "0"), ".") : value);
        text.remove_prefix(end);
    }
    return result.append(text);
}

Statement Substitute(Statement statement, const Options& variables) {
    for (std::string& word : statement.words) word = Substitute(word, variables, statement);
    for (auto& [name, value] : statement.options) value = Substitute(value, variables, statement);
    return statement;
}

// The names keep their '$', as `Substitute` looks them up with it.
Options VariablesOf(const Statement& statement) {
    Options variables = statement.options;
    std::erase_if(variables, [](const auto& option) { return !option.first.starts_with('$'); });
    return variables;
}

/// Two or three numbers between commas.
Vec3 ToOffset(std::string_view text, const Statement& statement) {
    const std::vector<std::string> numbers = Split(text, ',');
    if (numbers.size() != 2 && numbers.size() != 3) statement.Fail("\"{}\" must be x,y or x,y,z", text);
    return {statement.ToNumber(numbers[0]), statement.ToNumber(numbers[1]),
            numbers.size() == 3 ? statement.ToNumber(numbers[2]) : 0};
}

// Names are taken as written, before any variable is filled in. Only an `include` is searched for
// further names; the bytes of a `file` are just stored.
void LoadNamedFiles(Source& source, const fs::path& project, const std::string& path, std::string_view text) {
    for (const Statement& statement : ParseStatements(path, text)) {
        if (statement.verb != "include" && statement.verb != "file") continue;
        const std::string named = PathNamedBy(statement);
        // Since a file is stored before its own includes are followed, this check also ends a
        // circle of includes.
        if (source.attachments.contains(named)) continue;
        if (!fs::is_regular_file(project / named)) statement.Fail("there is no file {}", named);

        const std::string& bytes = source.attachments[named] = ReadWholeFile(project / named);
        if (statement.verb == "include") LoadNamedFiles(source, project, named, bytes);
    }
}

/// The statements of a file, each that is not indented with those indented under it.
std::vector<Recipe> BlocksOf(const std::string& path, std::string_view text, bool included) {
    std::vector<Recipe> blocks;
    for (Statement& statement : ParseStatements(path, text)) {
        if (!statement.indented) {
            blocks.push_back({.head = std::move(statement), .included = included});
        } else if (blocks.empty()) {
            statement.Fail("an indented statement must belong to a recipe");
        } else {
            blocks.back().body.push_back(std::move(statement));
        }
    }
    return blocks;
}

}  // namespace

RecipeBook::RecipeBook(const Source& source) : _source(source) {
    Read(source.path, source.bytes);
}

// In the folder "UI/", the key "Icon" is tried as "UI/Icon" first and then as "Icon". The result
// points into `_recipes`, so it must not be held while `Read` adds more.
const Recipe& RecipeBook::Find(std::string_view key, const Recipe& from, const Statement& asker) const {
    for (const std::string& candidate : {from.folder + std::string(key), std::string(key)}) {
        const auto found = std::ranges::find(_recipes, candidate, &Recipe::Key);
        if (found != _recipes.end()) return *found;
    }
    asker.Fail("neither this file nor one it includes has a recipe \"{}\"", key);
}

// Works on copies, so a stored recipe can be expanded again with other variables. Each body
// statement starts at depth 0 with no placement.
Recipe RecipeBook::Expand(const Recipe& recipe, Options variables) const {
    variables.merge(VariablesOf(recipe.head));
    Recipe expanded{Substitute(recipe.head, variables), {}, recipe.folder, recipe.included};
    for (auto& [name, value] : variables) value = expanded.head.Text(name, value);
    for (const Statement& statement : recipe.body) Unfold(statement, variables, Mat4(1), 0, expanded.body);
    return expanded;
}

// A statement keeps the location it was written at, even when a variant or a part carries it
// elsewhere, so the name is resolved beside the file that holds the text.
const std::string& RecipeBook::FileOf(const Statement& statement) const {
    const auto found = _source.attachments.find(PathNamedBy(statement));
    if (found == _source.attachments.end()) statement.Fail("there is no file {}", PathNamedBy(statement));
    return found->second;
}

void RecipeBook::Read(const std::string& path, std::string_view text) {
    // A file that is included twice, or that includes itself, adds its recipes and parts only
    // once.
    if (!_filesRead.insert(path).second) return;

    std::vector<Recipe> blocks = BlocksOf(path, text, path != _source.path);
    // Both are local to one file: an included file starts without them and cannot change those of
    // the file that includes it.
    std::string folder;
    Options defaults;
    for (Recipe& block : blocks) {
        Statement& head = block.head;
        head.ExpectWords(head.verb == "defaults" ? 0 : 1);
        if (head.verb == "include") {
            Read(PathNamedBy(head), FileOf(head));
        } else if (head.verb == "defaults") {
            folder = head.Text("folder").empty() ? "" : head.Text("folder") + "/";
            // A later `defaults` replaces the earlier one as a whole, and `folder` too when it
            // names none.
            defaults = head.options;
            defaults.erase("folder");
        } else if (head.verb == "part") {
            head.AllowOptions({});
            // Parts share one set of names across files. As they are looked up only in `Expand`, a
            // part may stand below its use.
            if (!_parts.emplace(head.words[0], block).second) head.Fail("there are two parts {}", head.words[0]);
        } else {
            block.folder = folder;
            if (head.verb == "variant") {
                block = MakeVariant(block);
            } else {
                // `insert` keeps what the recipe itself says. A variant skips this step, since
                // defaults added first would hide its original's options.
                head.options.insert(defaults.begin(), defaults.end());
            }
            _recipes.push_back(std::move(block));
        }
    }
}

// Finds only recipes already read, so the original must stand above the variant or in a file
// included above it. It may be a variant itself, because its kind and body are settled by then.
Recipe RecipeBook::MakeVariant(const Recipe& variant) const {
    if (!variant.head.Has("of")) variant.head.Fail("a variant needs of=\"Key\"");
    const Recipe& original = Find(variant.head.Text("of"), variant, variant.head);

    Recipe recipe = variant;
    recipe.head.verb = original.Kind();
    recipe.head.options.erase("of");
    // The variant's own options win, since `insert` skips names already there. The original's body
    // goes first, so the variant's lines follow it.
    recipe.head.options.insert(original.head.options.begin(), original.head.options.end());
    recipe.body.insert(recipe.body.begin(), original.body.begin(), original.body.end());
    return recipe;
}

void RecipeBook::Unfold(const Statement& statement, const Options& variables, const Mat4& placement, int depth,
                        std::vector<Statement>& out) const {
    if (statement.verb == "repeat") {
        statement.ExpectWords(3, SIZE_MAX);
        // Only the count and the step are filled in here. The other words may use `$i`, which has
        // no value until the loop sets it.
        const int count = RoundToInt(statement.ToNumber(Substitute(statement.words[0], variables, statement)));
        if (count < 0 || count > kMaxRepeats) statement.Fail("a repeat must count from 0 to {}", kMaxRepeats);
        const Vec3 step = ToOffset(Substitute(statement.words[1], variables, statement), statement);

        Statement repeated = statement;
        repeated.verb = statement.words[2];
        repeated.words.erase(repeated.words.begin(), repeated.words.begin() + 3);
        Options inner = variables;
        for (int index = 0; index < count; ++index) {
            inner["$i"] = std::to_string(index);
            // "repeat 3 2,0 dot" gives three dots, moved by 0, 2 and 4. The step is applied inside
            // `placement`, so it turns and scales with the part around it. An inner repeat hides
            // the outer `$i`.
            Unfold(repeated, inner, glm::translate(placement, step * static_cast<float>(index)), depth, out);
        }
        return;
    }

    Statement filled = Substitute(statement, variables);
    if (filled.verb != "use") {
        filled.placement = placement;
        out.push_back(std::move(filled));
        return;
    }

    filled.ExpectWords(1);
    filled.AllowOptions({"at", "turn", "scale", "flip"});
    const auto part = _parts.find(filled.words[0]);
    if (part == _parts.end()) filled.Fail("there is no part {}", filled.words[0]);
    if (depth == kMaxPartDepth) filled.Fail("the part {} uses itself", filled.words[0]);

    // The first value given for a name stays: the `use` statement's, then that of the
    // surroundings, then the part's default. With `$size=4` on the part and `$size=8` on the use,
    // the part sees 8.
    Options inner = VariablesOf(filled);
    inner.insert(variables.begin(), variables.end());
    inner.merge(VariablesOf(part->second.head));
    for (const Statement& line : part->second.body) {
        // The outer placement stands on the left, so a point is placed within the part first and
        // then along with it.
        Unfold(line, inner, placement * PlacementOf(filled), depth + 1, out);
    }
}

Mat4 PlacementOf(const Statement& statement) {
    const float scale = statement.Number("scale", 1);
    if (scale <= 0) statement.Fail("scale must be above 0");

    // The product applies from right to left: scale and flip, then turn, then move. With at=10,0
    // turn=90 scale=2, the point (1,0) goes to (2,0), (0,2) and at last (10,2).
    Mat4 move = glm::translate(Mat4(1), ToOffset(statement.Text("at", "0,0"), statement));
    move = glm::rotate(move, statement.Number("turn", 0) * kDegreesToRadians, Vec3(0, 0, 1));
    return glm::scale(move, Vec3(statement.Flag("flip") ? -scale : scale, scale, scale));
}

bool IsAttachment(std::string_view path) {
    // The slashes on both sides make this match a whole folder name, so "myfiles/" does not count.
    return path.ends_with(".inc") || Contains(path, "/files/");
}

void LoadAttachments(Source& source, const fs::path& project) {
    LoadNamedFiles(source, project, source.path, source.bytes);
}

}  // namespace cinder::bake
