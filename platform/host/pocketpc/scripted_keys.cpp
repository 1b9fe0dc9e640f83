/*
 * Parses the blank-separated TIME:KEY and TIME:=TEXT items of --keys into ScriptedKey entries,
 * giving up on the whole list at the first bad item, with a message in error.
 */
#include <sstream>

#include "script_values.h"
#include "window_options.h"

namespace pocketpc {

std::optional<std::vector<ScriptedKey>> ReadScriptedKeys(const std::string& text,
                                                         std::string& error) {
    std::vector<ScriptedKey> keys;
    std::istringstream items(text);
    std::string item;
    while (items >> item) {
        const size_t colon = item.find(':');
        const std::optional<int64_t> time =
            colon == std::string::npos ? std::nullopt : ReadInteger(item.substr(0, colon));
        const std::string what = colon == std::string::npos ? "" : item.substr(colon + 1);
        // A bare "=" has no text to type; times must never decrease, though equal times are
        // allowed.
        if (!time || *time < 0 || what.empty() || what == "=" ||
            (!keys.empty() && *time < keys.back().time)) {
            error = "bad key " + item + " (TIME:KEY or TIME:=TEXT, times in order)";
            return std::nullopt;
        }
        // Text after '=' is what gets typed; without '=' the whole part is a key name.
        ScriptedKey key;
        key.time = *time;
        (what.front() == '=' ? key.text : key.key) = what.front() == '=' ? what.substr(1) : what;
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace pocketpc
