// The catalogues under localization/ are well formed, and every Chinese string literal in src/ has
// an English entry (unless its line says "i18n-skip"), so no user text can ship untranslated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "FileIO.h"
#include "JsonRead.h"
#include "Utf8Text.h"
#include "I18n.h"

namespace {

namespace fs = std::filesystem;
using jz::I18n;

constexpr std::string_view EXEMPT_MARKER = "i18n-skip";

// Gives an empty path when JZ_SOURCE_DIR is unset. The tests then look for "localization" and
// "src" relative to the working directory and stop at their is_directory assertion if those are
// not there.
fs::path source_root() {
    const char* root = std::getenv("JZ_SOURCE_DIR");
    return root ? fs::path(root) : fs::path();
}

// Takes in CJK punctuation and full-width forms as well as ideographs, so a literal holding just
// U+3002 or U+FF01 needs a catalogue entry too.
bool is_cjk(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

bool has_cjk(std::string_view text) {
    for (char32_t cp : jz::to_code_points(text))
        if (is_cjk(cp)) return true;
    return false;
}

struct Literal {
    // Value after escapes are decoded and neighbours joined; this is the exact text looked up as a
    // catalogue source.
    std::string text;
    int first_line;
    int last_line;
    bool exempt = false;
};

bool identifier_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The -1 for a non-digit is what ends the digit loops in decode_escape.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one escape sequence starting after the backslash at `i`; advances `i` past it.
void decode_escape(std::string_view code, size_t& i, std::string& out) {
    // Reads without a bounds check, so the caller must make sure a character follows the
    // backslash.
    char c = code[i++];
    switch (c) {
        case 'n': out += '\n'; return;
        case 't': out += '\t'; return;
        case 'r': out += '\r'; return;
        case 'a': out += '\a'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'v': out += '\v'; return;
        case 'x': {
            // Takes every hex digit that follows, as C++ does, and keeps the low byte: \x41 gives
            // 4 * 16 + 1 = 65, 'A'.
            int value = 0;
            while (i < code.size() && hex_digit(code[i]) >= 0) value = value * 16 + hex_digit(code[i++]);
            out += char(value);
            return;
        }
        case 'u':
        case 'U': {
            size_t digits = c == 'u' ? 4 : 8;
            char32_t value = 0;
            for (size_t k = 0; k < digits && i < code.size() && hex_digit(code[i]) >= 0; ++k)
                value = value * 16 + char32_t(hex_digit(code[i++]));
            jz::append_utf8(out, value);
            return;
        }
        default:
            // An octal escape has up to three digits, the first already in c: \101 goes 1, 8, 65
            // and gives 'A'.
            if (c >= '0' && c <= '7') {
                int value = c - '0';
                for (int k = 0; k < 2 && i < code.size() && code[i] >= '0' && code[i] <= '7'; ++k)
                    value = value * 8 + (code[i++] - '0');
                out += char(value);
                return;
            }
            out += c;  // \\ \" \' \?
    }
}

// Every string literal of C++ source text, adjacent literals joined as the compiler joins them.
std::vector<Literal> string_literals(std::string_view code) {
    std::vector<Literal> literals;
    std::set<int> marked_lines;
    int line = 1;
    // last_end is the offset just past the latest literal, prefix and quotes included; npos means
    // none has been read yet.
    size_t i = 0, last_end = std::string_view::npos;
    // A branch that moves i over text which may hold newlines has to call this, or the line
    // numbers after it come out too low.
    auto count_lines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < code.size(); ++k) line += code[k] == '\n';
    };
    while (i < code.size()) {
        // Comments are tested before quotes, so quoted words in a comment never become literals,
        // while "//" inside a string is consumed by the string branch and starts no comment.
        char c = code[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (code.compare(i, 2, "//") == 0) {
            size_t end = std::min(code.find('\n', i), code.size());
            if (code.substr(i, end - i).find(EXEMPT_MARKER) != std::string_view::npos) marked_lines.insert(line);
            // Stops on the newline, not past it, so that the first branch counts the line.
            i = end;
        } else if (code.compare(i, 2, "/*") == 0) {
            size_t end = std::min(code.find("*/", i + 2), code.size());
            // line has not moved yet, so a marker in a comment of several lines is recorded for
            // the line where the comment starts.
            if (code.substr(i, end - i).find(EXEMPT_MARKER) != std::string_view::npos) marked_lines.insert(line);
            count_lines(i, end);
            i = std::min(end + 2, code.size());
        } else if (c == '\'') {
            // Walks back to the start of the token before the apostrophe. If it starts with a
            // digit, the apostrophe separates digits; a prefix such as the u in u'x' still opens a
            // character literal.
            size_t start = i;
            while (start > 0 && identifier_char(code[start - 1])) --start;
            bool separator = start < i && code[start] >= '0' && code[start] <= '9';  // 1'000'000
            ++i;
            // A character literal is skipped whole, so the double quote in '"' cannot open a
            // string. A backslash takes the next character with it, which keeps '\'' from ending
            // early.
            if (separator) continue;
            while (i < code.size() && code[i] != '\'' && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == '"') {
            // start is moved back over a prefix such as u8 or R. It also ends the gap checked for
            // joining, so a prefix does not count as something between two literals.
            size_t start = i;
            while (start > 0 && identifier_char(code[start - 1])) --start;
            std::string_view prefix = code.substr(start, i - start);
            bool raw = !prefix.empty() && prefix.back() == 'R';
            int first_line = line;
            std::string text;
            if (raw) {
                size_t open = code.find('(', i);
                // With no parenthesis the scan ends here; literals gathered so far still get their
                // exempt flags below.
                if (open == std::string_view::npos) break;
                // The delimiter between quote and parenthesis is part of the closer: R"x( is ended
                // by )x" and not by a plain quote inside the text.
                std::string close = ")" + std::string(code.substr(i + 1, open - i - 1)) + "\"";
                size_t end = std::min(code.find(close, open), code.size());
                text = std::string(code.substr(open + 1, end - open - 1));
                count_lines(i, end);
                i = std::min(end + close.size(), code.size());
            } else {
                ++i;
                while (i < code.size() && code[i] != '"' && code[i] != '\n') {
                    if (code[i] == '\\' && i + 1 < code.size()) {
                        ++i;
                        decode_escape(code, i, text);
                    } else {
                        text += code[i++];
                    }
                }
                ++i;
            }
            // Only whitespace may lie between joined literals; a comma or an operator keeps them
            // apart.
            bool joined = last_end != std::string_view::npos && !literals.empty() &&
                          code.substr(last_end, start - last_end).find_first_not_of(" \t\r\n") == std::string_view::npos;
            if (joined) {
                literals.back().text += text;
                literals.back().last_line = line;
            } else {
                literals.push_back({std::move(text), first_line, line});
            }
            last_end = i;
        } else {
            ++i;
        }
    }
    for (Literal& literal : literals) {
        auto marked = marked_lines.lower_bound(literal.first_line);
        literal.exempt = marked != marked_lines.end() && *marked <= literal.last_line;
    }
    return literals;
}

TEST(LocalisationCatalogue, LiteralScannerReadsCppStrings) {
    const char* code = "auto a = \"第一\"; // i18n-skip: data\n"
                       "auto b = u8\"拼\" \"接\\\"\\n\";\n"
                       "/* \"注释\" */ int n = 1'000; char q = '\"';\n"
                       "auto r = R\"x(原样\"\\n)x\";\n"
                       "auto e = \"\\u4e2d\\x41\";\n";
    auto literals = string_literals(code);
    ASSERT_EQ(literals.size(), 4u);
    EXPECT_EQ(literals[0].text, "第一");
    EXPECT_TRUE(literals[0].exempt);
    EXPECT_EQ(literals[1].text, "拼接\"\n");
    EXPECT_FALSE(literals[1].exempt);
    EXPECT_EQ(literals[1].first_line, 2);
    // Raw text is not decoded, so the backslash and the n stay two characters.
    EXPECT_EQ(literals[2].text, "原样\"\\n");
    EXPECT_EQ(literals[2].first_line, 4);
    EXPECT_EQ(literals[3].text, "中A");
}

struct CatalogueEntry {
    std::string translation;
    // First file that gave this translation, named when a later one disagrees.
    std::string file;
};

TEST(LocalisationCatalogue, FilesAreFlatMapsWithMatchingPlaceholders) {
    fs::path folder = source_root() / "localization";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // Faults are collected, not asserted one by one, so a single run lists them all.
    std::vector<std::string> faults;
    std::map<std::string, std::map<std::string, CatalogueEntry>> merged;  // locale -> source -> entry
    size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file() || item.path().extension() != ".json") continue;
        ++files;
        std::string name = fs::relative(item.path(), folder).generic_string();
        std::string locale = item.path().parent_path().filename().string();
        // Requires exactly one folder level: a file directly in localization/ or two levels down
        // fails the first test, an unlisted locale the second.
        if (item.path().parent_path().parent_path() != folder ||
            std::find(I18n::LOCALES.begin(), I18n::LOCALES.end(), locale) == I18n::LOCALES.end()) {
            faults.push_back(name + ": catalogues live in localization/<locale>/<area>.json");
            continue;
        }
        auto text = jz::read_file(item.path());
        auto parsed = text ? jz::parse_json(*text) : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            faults.push_back(name + ": not a JSON object");
            continue;
        }
        for (const auto& [source, value] : parsed->items()) {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                faults.push_back(name + ": \"" + source + "\" needs a non-empty text");
                continue;
            }
            const std::string& translation = value.get_ref<const std::string&>();
            if (I18n::placeholder_kinds(translation) != I18n::placeholder_kinds(source))
                faults.push_back(name + ": \"" + source + "\" and \"" + translation + "\" differ in placeholders");
            // emplace leaves an existing entry alone, so later files are compared with the first
            // translation met. Repeating a source within a locale is accepted if the translations
            // are equal.
            auto [it, fresh] = merged[locale].emplace(source, CatalogueEntry{translation, name});
            if (!fresh && it->second.translation != translation)
                faults.push_back(name + ": \"" + source + "\" is translated differently in " + it->second.file);
        }
    }
    // An empty folder would otherwise pass with no faults.
    EXPECT_GT(files, 0u);
    std::ostringstream report;
    for (const auto& fault : faults) report << "\n  " << fault;
    EXPECT_TRUE(faults.empty()) << report.str();
}

TEST(LocalisationCatalogue, EveryChineseLiteralInTheCodeHasAnEnglishEntry) {
    I18n i18n;  // the catalogues built into the program
    fs::path src = source_root() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> missing;
    size_t checked = 0;
    for (const auto& item : fs::recursive_directory_iterator(src)) {
        auto extension = item.path().extension();
        if (!item.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".hpp")) continue;
        auto code = jz::read_file(item.path());
        ASSERT_TRUE(code) << item.path();
        for (const Literal& literal : string_literals(*code)) {
            // A joined literal is looked up as one text, so a sentence split over several source
            // lines needs a single entry with the whole sentence.
            if (literal.exempt || !has_cjk(literal.text)) continue;
            ++checked;
            if (!I18n::has_source(literal.text))
                missing.push_back(fs::relative(item.path(), source_root()).generic_string() + ":" +
                                  std::to_string(literal.first_line) + ": \"" + literal.text + "\"");
        }
    }
    // Fails if the scan found no Chinese literal to check, which would make an empty missing list
    // worthless.
    EXPECT_GT(checked, 0u);
    std::ostringstream report;
    for (const auto& entry : missing) report << "\n  " << entry;
    EXPECT_TRUE(missing.empty()) << "add English entries under localization/en/ for:" << report.str();
}

}  // namespace
