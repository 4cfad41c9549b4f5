/*
 * Parses table text into rows and turns cells into typed values on request. The first line kept
 * becomes the column list, which the later rows share by pointer, and the typed getters find their
 * cell through one look-up by name. Values are converted when they are asked for, so a malformed
 * number surfaces at the getter and not while the table is read.
 */
#include "shared/catalogs/tables/catalog_row.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder {

std::vector<CatalogRow> CatalogRow::ReadAll(std::string_view table) {
    std::vector<CatalogRow> rows;
    Columns columns;
    for (const auto& line : Split(table, '\n', {.dropEmpty = true, .trim = true})) {
        if (line.starts_with('#')) continue;
        auto cells = Split(line, '|', {.trim = true});
        if (columns) {
            // The constructor is private, so the row is built here and moved in; emplace_back
            // could not reach it.
            rows.push_back(CatalogRow(columns, std::move(cells)));
        } else {
            columns = std::make_shared<const std::vector<std::string>>(std::move(cells));
        }
    }
    return rows;
}

CatalogRow::CatalogRow(Columns columns, std::vector<std::string> cells)
    : _columns(std::move(columns)), _cells(std::move(cells)) {
    // Checked once here, so that a column's index is also a valid cell index in Cell. The members
    // are already set, so Fail can quote the row.
    if (_cells.size() != _columns->size()) Fail("a wrong number of cells", std::to_string(_cells.size()));
}

int32_t CatalogRow::Int(std::string_view column) const {
    const auto& cell = Cell(column);
    return cell.empty() ? 0 : ToInt(cell);
}

float CatalogRow::Float(std::string_view column) const {
    if (const auto number = ParseFloat(Cell(column))) return *number;
    Fail("a malformed number", Cell(column));
}

std::vector<std::string> CatalogRow::Texts(std::string_view column) const {
    return Split(Cell(column), ';', {.dropEmpty = true, .trim = true});
}

std::vector<int32_t> CatalogRow::Ints(std::string_view column) const {
    std::vector<int32_t> numbers;
    for (const auto& element : Texts(column)) {
        // "4..7" splits into 4 and 7; a lone "5" has one part, so front and back are both 5 and
        // the loop runs once. A reversed "7..4" adds nothing.
        const auto ends = Split(element, "..", {.limit = 2});
        const int32_t last = ToInt(ends.back());
        for (int32_t number = ToInt(ends.front()); number <= last; ++number) numbers.push_back(number);
    }
    return numbers;
}

std::vector<CatalogRow::Amount> CatalogRow::Amounts(std::string_view column) const {
    std::vector<Amount> amounts;
    for (const auto& element : Texts(column)) {
        const auto parts = Split(element, "×", {.trim = true});
        if (parts.size() != 2) Fail("a malformed amount", element);
        amounts.push_back({parts[0], ToInt(parts[1])});
    }
    return amounts;
}

bool CatalogRow::Flag(std::string_view flag) const {
    // Whole elements are compared, and a table without the column "flags" throws through Cell.
    return std::ranges::count(Texts("flags"), flag) > 0;
}

bool CatalogRow::Has(std::string_view column) const {
    return std::ranges::find(*_columns, column) != _columns->end();
}

// The reference points into this row's cells and lives no longer than they do.
const std::string& CatalogRow::Cell(std::string_view column) const {
    const auto found = std::ranges::find(*_columns, column);
    if (found == _columns->end()) Fail("no such column", column);
    return _cells[static_cast<size_t>(found - _columns->begin())];
}

int32_t CatalogRow::ToInt(std::string_view text) const {
    if (const auto number = ParseInt(text)) return *number;
    Fail("a malformed number", text);
}

void CatalogRow::Fail(std::string_view problem, std::string_view text) const {
    throw std::logic_error(fmt::format("A catalog row has {} ({}): {}", problem, text, Join(_cells, " | ")));
}

}  // namespace cinder
