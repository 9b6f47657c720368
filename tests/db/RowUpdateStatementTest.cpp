/*
 * Checks how RowUpdateStatement builds a parameterised UPDATE for one row. The SET clause has one
 * placeholder per change. The WHERE clause finds the row by its key when every key column was read
 * and not NULL, and otherwise by every comparable column. A NULL original is tested with IS NULL
 * and takes no parameter. Describe flattens the statement into text and parameter values for
 * comparison. QuoteIdentifier is checked separately.
 */
#include "db/EDatabaseError.h"
#include "db/odbc/RowUpdateStatement.h"

#include <gtest/gtest.h>

namespace {

// Changes and original values are secrets, which a list cannot copy: they are made one by one.
std::vector<TFieldChange> Changes(std::initializer_list<std::pair<std::string, std::string_view>> rows) {
    std::vector<TFieldChange> changes;
    for (const auto& [column, value] : rows)
        changes.emplace_back(column, value);
    return changes;
}

std::vector<TOriginalValue> Originals(
    std::initializer_list<std::pair<std::string, std::optional<std::string_view>>> rows) {
    std::vector<TOriginalValue> original;
    for (const auto& [column, value] : rows)
        original.emplace_back(column, value);
    return original;
}

std::vector<TOriginalValue> Original() {
    // hint is read as NULL, and blob is left out of every WHERE clause by NotBlob.
    return Originals({{"id", "7"}, {"code", "zhang"}, {"pw", "old"}, {"hint", std::nullopt}, {"blob", "00ff"}});
}

bool NotBlob(const std::string& column) {
    return column != "blob";
}

// The statement's text and its parameters' values, in order.
std::string Describe(const TRowUpdateStatement& statement) {
    // SET parameters come first, then the WHERE ones, in the statement's own order.
    std::string text = statement.Sql + " |";
    for (const auto& parameter : statement.Parameters)
        text += " " + parameter.Column + "=" + std::string(parameter.Value->View());
    return text;
}

TEST(RowUpdateStatementTest, FindsTheRowByItsKeyAndTheChangedColumns) {
    std::vector<TOriginalValue> original = Original();
    std::vector<TFieldChange> changes = Changes({{"pw", "new"}, {"hint", "q"}});
    // Key id was read as 7, so the WHERE clause is the key plus each changed column's original: pw
    // = old, and hint IS NULL with no parameter. Every name is wrapped in the given quote.
    EXPECT_EQ(Describe(RowUpdateStatement("\"s014\"", "\"", {"id"}, NotBlob, original, changes)),
              "UPDATE \"s014\" SET \"pw\" = ?, \"hint\" = ? WHERE \"id\" = ? AND \"pw\" = ? AND "
              "\"hint\" IS NULL | pw=new hint=q id=7 pw=old");
}

TEST(RowUpdateStatementTest, WithoutAKeyFindsTheRowByEveryComparableColumn) {
    std::vector<TOriginalValue> original = Original();
    std::vector<TFieldChange> changes = Changes({{"pw", "new"}});
    // Every comparable column is used here (id, code, pw, hint), and blob is skipped; an empty
    // quote leaves the names bare.
    const std::string everyColumn =
        "UPDATE t SET pw = ? WHERE id = ? AND code = ? AND pw = ? AND hint IS NULL | pw=new id=7 "
        "code=zhang pw=old";
    // "other" was never read, so the key cannot be used and the statement falls back to every
    // column.
    EXPECT_EQ(Describe(RowUpdateStatement("t", "", {}, NotBlob, original, changes)), everyColumn);
    // A key column that was not read, or read as NULL, cannot find the row.
    EXPECT_EQ(Describe(RowUpdateStatement("t", "", {"id", "other"}, NotBlob, original, changes)),
              everyColumn);
    // The key hint was read as NULL, so it falls back to every column as well.
    EXPECT_EQ(Describe(RowUpdateStatement("t", "", {"hint"}, NotBlob, original, changes)),
              everyColumn);
}

TEST(RowUpdateStatementTest, RefusesARowThatNothingCanFind) {
    // The only column is blob, which is not comparable, and there is no key, so the WHERE clause
    // would be empty and the call throws.
    std::vector<TOriginalValue> original = Originals({{"blob", "00ff"}});
    std::vector<TFieldChange> changes = Changes({{"blob", "0000"}});
    EXPECT_THROW(RowUpdateStatement("t", "", {}, NotBlob, original, changes), EDatabaseError);
}

TEST(RowUpdateStatementTest, QuotesIdentifiers) {
    // A quote character inside a name is doubled.
    EXPECT_EQ(QuoteIdentifier("a\"b", "\""), "\"a\"\"b\"");
    EXPECT_EQ(QuoteIdentifier("S014", "`"), "`S014`");
    EXPECT_EQ(QuoteIdentifier("S014", ""), "S014");
}

}  // namespace
