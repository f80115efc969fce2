/*
 * Looks up source texts in per-locale catalogues and fills printf-like patterns with JSON
 * arguments. text() is the basic lookup and falls back to the source; format() translates a
 * pattern before fill() inserts the arguments, and render() checks a nested message before doing
 * the same. The locale belongs to the process, while catalogues and listeners belong to an I18n
 * object that the static methods reach through g_instance.
 */
#include "I18n.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "JsonRead.h"
#include "Utf8Text.h"

namespace jz {

namespace {

// The instance constructed last, not owned. While it is null, text() returns its source unchanged
// and listeners are not stored.
I18n* g_instance = nullptr;

std::string& current_locale() {
    static std::string locale = "zh_CN";
    return locale;
}

constexpr std::string_view AI_NAME_PATTERN = "海岛伙伴 %d";
constexpr std::string_view KONG_PATTERN = "杠×%d";
constexpr std::string_view PLACE_PATTERN = "%s %d";
constexpr size_t MAX_FIELD = 64;  // width and precision of a placeholder

// One piece of a pattern: literal text, an escaped "%", or a placeholder with its flags.
struct Token {
    enum Kind { Literal, Percent, Placeholder } type;
    std::string_view text;  // the literal, or the placeholder's characters between "%" and its letter
    char kind = 0;          // 's', 'd' or 'f' for a placeholder
};

// Tokens are views into the pattern, which must outlive them. "a%05.1f" becomes the literal "a"
// and a placeholder with the text "05.1" and the kind 'f'.
std::vector<Token> tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    size_t literal = 0, i = 0;
    auto flush = [&](size_t end) {
        if (end > literal) tokens.push_back({Token::Literal, pattern.substr(literal, end - literal)});
    };
    while (i < pattern.size()) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) { ++i; continue; }
        if (pattern[i + 1] == '%') {
            flush(i);
            tokens.push_back({Token::Percent, {}});
            i += 2;
            literal = i;
            continue;
        }
        // The first of these letters ends the placeholder, whatever stands before it. In "5% off"
        // the text " o" would become the spec and "f" the kind, so a literal percent sign in a
        // pattern has to be written "%%".
        size_t letter = pattern.find_first_of("sdf", i + 1);
        if (letter == std::string_view::npos) break;  // an unterminated "%" stays text
        flush(i);
        tokens.push_back({Token::Placeholder, pattern.substr(i + 1, letter - i - 1), pattern[letter]});
        i = letter + 1;
        literal = i;
    }
    flush(pattern.size());
    return tokens;
}

struct Spec {
    bool left = false, plus = false, zero = false;
    size_t width = 0;
    std::optional<size_t> precision;
};

// "-8.2" gives left alignment, width 8 and precision 2; unknown characters are skipped. Capping
// after every digit keeps a long run of digits from overflowing.
Spec read_spec(std::string_view text) {
    Spec spec;
    bool in_precision = false, width_started = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (in_precision) {
                spec.precision = std::min(MAX_FIELD, spec.precision.value_or(0) * 10 + size_t(c - '0'));
            } else if (c == '0' && !width_started) {
                // A zero is a flag only before the width begins: "05" means zero padding to width
                // 5, while "10" is simply width 10.
                spec.zero = true;
            } else {
                width_started = true;
                spec.width = std::min(MAX_FIELD, spec.width * 10 + size_t(c - '0'));
            }
        } else if (c == '.') {
            in_precision = true;
            spec.precision = 0;
        } else if (c == '-') {
            spec.left = true;
        } else if (c == '+') {
            spec.plus = true;
        }
    }
    return spec;
}

std::string number_text(const json& value) {
    // Unsigned values are tested first because is_number_integer() is true for them too, and the
    // largest would not fit int64_t.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // value, such as "0.5".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
    return std::string(buffer, result.ptr);
}

std::string fixed_text(double value, int precision) {
    // Large enough for the longest result: 309 digits before the point, a sign, the point and at
    // most MAX_FIELD decimals.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// Digits of a number argument for "%d" (a real is cut toward zero) or "%f".
std::string numeric_field(const json& value, char kind, const Spec& spec) {
    if (kind == 'f') return fixed_text(value.get<double>(), int(spec.precision.value_or(6)));
    // Adding 0.0 turns a negative zero into a plain one, so -0.4 is shown as "0" and not "-0".
    if (value.is_number_float()) return fixed_text(std::trunc(value.get<double>()) + 0.0, 0);
    return number_text(value);
}

// For 7 with "+04" the body becomes "+7", two characters are missing, and the zeros go in after
// the sign: "+007". A body already as wide as asked is never cut.
std::string pad(std::string body, const Spec& spec, bool numeric) {
    if (numeric && spec.plus && !body.empty() && body[0] != '-') body.insert(body.begin(), '+');
    size_t length = cp_length(body);
    if (length >= spec.width) return body;
    size_t missing = spec.width - length;
    // Left alignment comes before zero padding, since zeros added on the right would change the
    // number.
    if (spec.left) return body + std::string(missing, ' ');
    if (numeric && spec.zero) {
        size_t sign = !body.empty() && (body[0] == '-' || body[0] == '+');
        return body.insert(sign, std::string(missing, '0'));
    }
    return std::string(missing, ' ') + body;
}

// A whole number written in plain digits, from low to high.
std::optional<int> small_number(std::string_view digits, int low, int high) {
    // Three digits at most, so the sum below cannot overflow. Signs and blanks are refused, but
    // leading zeros pass: "007" is 7.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The number after a pattern's fixed prefix ("海岛伙伴 " of "海岛伙伴 %d"), when in range.
std::optional<int> numbered(std::string_view value, std::string_view pattern, int low, int high) {
    // Cuts the last two bytes, so the pattern must end in "%d". With the range 1 to 6, "海岛伙伴 3"
    // gives 3 and "海岛伙伴 9" gives nothing.
    std::string_view prefix = pattern.substr(0, pattern.size() - 2);
    if (value.substr(0, prefix.size()) != prefix) return std::nullopt;
    return small_number(value.substr(prefix.size()), low, high);
}

struct PlaceName {
    std::string_view name;
    int number;
};

// "North 12" splits into "North" and 12. A last word that is not a number from 1 to 40 gives
// nothing, and callers then treat the whole text as one name. The name is a view into the source.
std::optional<PlaceName> split_place(std::string_view source) {
    size_t blank = source.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    auto number = small_number(source.substr(blank + 1), 1, 40);
    if (!number) return std::nullopt;
    return PlaceName{source.substr(0, blank), *number};
}

}  // namespace

std::string I18n::fill(std::string_view pattern, const std::vector<json>& args) {
    // Without arguments the pattern comes back untouched, so even "%%" stays doubled.
    if (args.empty()) return std::string(pattern);
    std::string out;
    size_t next = 0;
    for (const Token& token : tokenize(pattern)) {
        if (token.type == Token::Literal) {
            out += token.text;
        } else if (token.type == Token::Percent) {
            out += '%';
        } else if (next < args.size()) {
            const json& arg = args[next++];
            Spec spec = read_spec(token.text);
            if (token.kind == 's') {
                out += pad(arg.is_string() ? arg.get<std::string>() : number_text(arg), spec, false);
            } else {
                out += pad(numeric_field(arg, token.kind, spec), spec, true);
            }
        }
    }
    return out;
}

std::string I18n::format(std::string_view pattern, std::vector<json> args) {
    std::string translated = text(pattern);
    // Arguments are matched by position, so a translation must keep the same kinds in the same
    // order. One that turns "%s %d" into "%d %s" is dropped in favour of the source pattern.
    if (placeholder_kinds(translated) != placeholder_kinds(pattern)) translated = pattern;
    return fill(translated, args);
}

I18n::I18n(const std::vector<CatalogueFile>& files) {
    for (const CatalogueFile& file : files) {
        if (std::find(LOCALES.begin(), LOCALES.end(), file.locale) == LOCALES.end()) continue;
        auto parsed = parse_json(file.text);
        if (!parsed || !parsed->is_object()) continue;
        // Several files may name the same locale; their entries end up in one catalogue.
        Catalogue& catalogue = _catalogues[std::string(file.locale)];
        for (const auto& [source, translation] : parsed->items()) {
            // Empty translations are left out so that text() falls back to the source. emplace()
            // keeps the first translation when a source is repeated.
            if (translation.is_string() && !translation.get_ref<const std::string&>().empty())
                catalogue.emplace(source, translation.get<std::string>());
        }
    }
    g_instance = this;
}

I18n::~I18n() {
    // A newer object may have taken over the pointer and must not be unregistered by an older one.
    if (g_instance == this) g_instance = nullptr;
}

I18n* I18n::instance() { return g_instance; }

const std::string* I18n::find(const std::string& locale, std::string_view source) const {
    auto catalogue = _catalogues.find(locale);
    if (catalogue == _catalogues.end()) return nullptr;
    auto entry = catalogue->second.find(source);
    return entry == catalogue->second.end() ? nullptr : &entry->second;
}

std::string I18n::system_locale(std::string_view value) {
    std::string lowered(value);
    for (char& c : lowered) {
        if (c == '-') c = '_';
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    // Only the part before the first separator counts: "zh-Hant-TW" becomes "zh_hant_tw" and gives
    // "zh_CN", while "fr" or an empty value gives "en".
    return lowered.substr(0, lowered.find('_')) == "zh" ? "zh_CN" : "en";
}

void I18n::initialize(std::string_view preference, std::string_view system_language) {
    bool known = std::find(LOCALES.begin(), LOCALES.end(), preference) != LOCALES.end();
    set_locale(known ? std::string(preference) : system_locale(system_language));
}

bool I18n::set_locale(std::string_view locale) {
    if (std::find(LOCALES.begin(), LOCALES.end(), locale) == LOCALES.end()) return false;
    // Choosing the current locale again succeeds without telling the listeners.
    if (current_locale() == locale) return true;
    // Stored before the listeners run, so the texts they fetch are already in the new language.
    current_locale() = std::string(locale);
    if (g_instance) {
        // A listener may subscribe or leave while being told.
        auto listeners = g_instance->_listeners;
        for (auto& listener : listeners) listener.second();
    }
    return true;
}

const std::string& I18n::locale() { return current_locale(); }

std::string I18n::text(std::string_view source) {
    const std::string* entry = g_instance ? g_instance->find(current_locale(), source) : nullptr;
    return entry ? *entry : std::string(source);
}

std::vector<std::string> I18n::texts(const json& values) {
    std::vector<std::string> out;
    if (!values.is_array()) return out;
    // A value that is not a string becomes an empty text, which keeps the results aligned with the
    // input.
    for (const json& value : values) out.push_back(value.is_string() ? text(value.get<std::string>()) : "");
    return out;
}

// The English catalogue serves as the list of known source texts whatever the current locale is.
// Without an instance nothing is known, and render() then answers with an empty text.
bool I18n::has_source(std::string_view source) {
    return g_instance && g_instance->find("en", source) != nullptr;
}

// Each owner has one callback; a second registration is ignored and the first stays. The owner is
// only compared, never dereferenced, but it must disconnect before anything its callback uses is
// destroyed.
void I18n::connect_changed(const void* owner, std::function<void()> callback) {
    if (!g_instance || !callback) return;
    auto& listeners = g_instance->_listeners;
    auto same = [owner](const auto& listener) { return listener.first == owner; };
    if (std::none_of(listeners.begin(), listeners.end(), same)) listeners.emplace_back(owner, std::move(callback));
}

void I18n::disconnect_changed(const void* owner) {
    if (!g_instance) return;
    auto& listeners = g_instance->_listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [owner](const auto& listener) { return listener.first == owner; }),
                    listeners.end());
}

json I18n::message(std::string_view source, json::array_t args) {
    return json{{"source", std::string(source)}, {"args", std::move(args)}};
}

// Gives "sd" for "%s %d"; an escaped percent sign does not count.
std::string I18n::placeholder_kinds(std::string_view pattern) {
    std::string kinds;
    for (const Token& token : tokenize(pattern))
        if (token.type == Token::Placeholder) kinds += token.kind;
    return kinds;
}

std::string I18n::render(const json& value, int depth, bool translated) {
    // Any failed check gives an empty text rather than an exception; the depth limit bounds the
    // recursion into nested messages.
    if (depth > MAX_DEPTH || !value.is_object()) return "";
    const json* source = field(value, "source");
    const json* args = field(value, "args");
    if (!source || !source->is_string() || !args || !args->is_array() || args->size() > MAX_ARGS) return "";
    const std::string& src = source->get_ref<const std::string&>();
    if (!has_source(src)) return "";
    std::vector<json> filled;
    for (const json& arg : *args) {
        // A nested message is rendered to a string first, so it can fill only a "%s". If it fails
        // its own checks it contributes an empty string and the outer message still appears.
        if (arg.is_object()) filled.emplace_back(render(arg, depth + 1, translated));
        else if (arg.is_string() || arg.is_number_integer()) filled.push_back(arg);
        else if (arg.is_number_float() && std::isfinite(arg.get<double>())) filled.push_back(arg);
        else return "";
    }
    // Count and kinds are checked before filling because reading a string as a number in fill()
    // would throw.
    std::string kinds = placeholder_kinds(src);
    if (kinds.size() != filled.size()) return "";
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != 's' && !filled[i].is_number()) return "";
    // The flag is also passed to nested messages, so with it off the whole text stays in the
    // source language.
    if (!translated) return fill(src, filled);
    return format(src, std::move(filled));
}

std::string I18n::place(std::string_view source) {
    auto split = split_place(source);
    if (!split) return text(source);
    return text(split->name) + " " + std::to_string(split->number);
}

json I18n::place_message(std::string_view source) {
    auto split = split_place(source);
    if (!split) return message(source);
    // The name becomes a message of its own so that render() can translate it apart from the
    // number. Both PLACE_PATTERN and the name must be known to has_source() to be shown.
    return message(PLACE_PATTERN, {message(split->name), split->number});
}

std::string I18n::player_name(const json& player) {
    std::string name = read_string(player, "name");
    // Names of players other than AI are returned as typed, even when one equals a catalogue
    // entry.
    if (read_string(player, "kind") != "ai") return name;
    if (auto number = numbered(name, AI_NAME_PATTERN, 1, 6)) return format(AI_NAME_PATTERN, {*number});
    return text(name);
}

std::vector<std::string> I18n::fans(const json& values) {
    std::vector<std::string> out;
    if (!values.is_array()) return out;
    for (const json& value : values) {
        if (!value.is_string()) {
            // Keeps an empty slot so that later results stay at the index of their input.
            out.emplace_back();
            continue;
        }
        const std::string& fan = value.get_ref<const std::string&>();
        // "杠×2" is translated through the shared pattern with 2 filled in, while "杠×5" is out of
        // range and is looked up as a whole text.
        auto count = numbered(fan, KONG_PATTERN, 1, 4);
        out.push_back(count ? format(KONG_PATTERN, {*count}) : text(fan));
    }
    return out;
}

}  // namespace jz
