#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/enum_names.h"

namespace cinder {

/// One row of a `.table` file, whose cells are read by column name.
///
/// A table has one row per line and "|" between cells; its first row names the columns. Blank lines, lines that begin
/// with "#" and spaces around a cell are ignored. A cell may hold a list, with ";" between the elements.
///
/// Tables are part of the program, so a malformed one is a programming error: it throws std::logic_error, quoting the
/// row.
class CatalogRow {
public:
    /// A list element written "Ткань × 10".
    struct Amount {
        std::string name;
        int32_t count = 0;
    };

    static std::vector<CatalogRow> ReadAll(std::string_view table);

    std::string Text(std::string_view column) const { return Cell(column); }
    /// An empty cell is 0.
    int32_t Int(std::string_view column) const;
    float Float(std::string_view column) const;

    template <class E>
    E Enum(std::string_view column) const {
        if (const auto value = EnumFromName<E>(Cell(column))) return *value;
        Fail("an unknown name", Cell(column));
    }

    std::vector<std::string> Texts(std::string_view column) const;
    /// An element "4..7" stands for 4, 5, 6 and 7.
    std::vector<int32_t> Ints(std::string_view column) const;
    std::vector<Amount> Amounts(std::string_view column) const;
    /// Whether the table has the column.
    bool Has(std::string_view column) const;
    /// The cell of a column that not every table of a kind has; empty without it.
    std::string TextIfAny(std::string_view column) const { return Has(column) ? Cell(column) : std::string(); }
    /// Whether the list in the column "flags" holds this word.
    bool Flag(std::string_view flag) const;

private:
    using Columns = std::shared_ptr<const std::vector<std::string>>;

    CatalogRow(Columns columns, std::vector<std::string> cells);

    const std::string& Cell(std::string_view column) const;
    int32_t ToInt(std::string_view text) const;
    [[noreturn]] void Fail(std::string_view problem, std::string_view text) const;

    Columns _columns;
    std::vector<std::string> _cells;
};

/// Makes one record of each row of a table.
template <class Read>
auto ReadCatalog(std::string_view table, Read read) {
    std::vector<std::invoke_result_t<Read, const CatalogRow&>> records;
    for (const auto& row : CatalogRow::ReadAll(table)) records.push_back(read(row));
    return records;
}

}  // namespace cinder
