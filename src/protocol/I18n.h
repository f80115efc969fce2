#pragma once
// Localisation: Chinese source texts are the keys; the English catalogue translates them, and
// `LocalisedMessage` records ({"source", "args"}) render on each device in its own language.
// One long-lived service instance holds the catalogues; the static operations reach it, and
// without it texts stay their sources.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PackagedCatalogues.h"

namespace jz {

using json = nlohmann::json;

class I18n {
public:
    static inline const std::vector<std::string> LOCALES{"en", "zh_CN"};
    static constexpr int MAX_DEPTH = 8;
    static constexpr size_t MAX_ARGS = 12;

    // Becomes the one instance; catalogue files of unknown locales or with bad entries are skipped.
    explicit I18n(const std::vector<CatalogueFile>& files = packaged_catalogues());
    ~I18n();
    I18n(const I18n&) = delete;
    I18n& operator=(const I18n&) = delete;

    static I18n* instance();

    static std::string system_locale(std::string_view value);
    // The preference when it is a locale, else `system_locale` of the system's language.
    static void initialize(std::string_view preference, std::string_view system_language);
    static bool set_locale(std::string_view locale);
    static const std::string& locale();

    static std::string text(std::string_view source);
    static std::vector<std::string> texts(const json& values);
    static bool has_source(std::string_view source);

    // Calls `callback` after every switch of the locale; one subscription per owner, however
    // often it connects. Nothing while no instance exists.
    static void connect_changed(const void* owner, std::function<void()> callback);
    static void disconnect_changed(const void* owner);

    static json message(std::string_view source, json::array_t args = {});
    // The message as text, or "" when it is malformed; never throws, whatever `value` holds.
    static std::string render(const json& value, int depth = 0, bool translated = true);
    // `text` of the pattern with its placeholders filled by `args`, which must fit the pattern;
    // the source pattern when the translation's placeholders differ.
    static std::string format(std::string_view pattern, std::vector<json> args);
    // The pattern itself, untranslated, with each placeholder replaced by its argument in one pass
    // (an argument holding a placeholder shows as typed); the arguments fit the pattern.
    static std::string fill(std::string_view pattern, const std::vector<json>& args);
    static std::string place(std::string_view source);
    static json place_message(std::string_view source);
    static std::string player_name(const json& player);
    static std::vector<std::string> fans(const json& values);

    // The placeholder kinds ('s', 'd', 'f') of a pattern, in order.
    static std::string placeholder_kinds(std::string_view pattern);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Catalogue = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    const std::string* find(const std::string& locale, std::string_view source) const;

    std::unordered_map<std::string, Catalogue> _catalogues;
    std::vector<std::pair<const void*, std::function<void()>>> _listeners;
};

}  // namespace jz
