/*
 * Turns the bytes of an install description into a SetupDescription in two passes: expat, driven
 * by TreeBuilder's callbacks, builds an Element tree, then Reader walks that tree section by
 * section. Each path Reader accepts goes through Translate and IsSafeDevicePath, and each file or
 * application name goes through IsSafeName. Reader keeps one ParsedDescription; the first reason
 * recorded wins and ends the walk, while counts that disagree only add warnings. The Install
 * section is read before any other so that later sections can use %InstallDir%.
 */
#include "shell/install/setup_description.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "base/utf.h"
#include "store/device_path.h"
#include "winreg.h"

namespace device {

namespace {

// Bounds the stack of open elements: the seventeenth nested element stops the parse.
constexpr size_t kMaxDepth = 16;
constexpr size_t kMaxPathChars = 259;
constexpr size_t kMaxAppNameChars = 70;

// The document as a tree of its elements; text between them means nothing here.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Element>> children;

    // Linear search in which the first matching attribute wins; null means the attribute is
    // absent.
    const std::string* Attribute(std::string_view key) const {
        for (const auto& [attribute, value] : attributes) {
            if (attribute == key) {
                return &value;
            }
        }
        return nullptr;
    }
    // A missing type reads as empty, which each caller then refuses as an unknown section, path,
    // name or operation.
    std::string Type() const {
        const std::string* type = Attribute("type");
        return type ? *type : std::string();
    }
};

// Receives expat's callbacks through the user-data pointer; open holds raw pointers into the tree
// that root owns, innermost last, so each new element is attached to its parent.
struct TreeBuilder {
    std::unique_ptr<Element> root;
    std::vector<Element*> open;
    std::string error;
    XML_Parser parser = nullptr;

    // Keeps only the first reason and stops the parser, so XML_Parse returns an error that
    // ParseTree replaces with this reason.
    void Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
        XML_StopParser(parser, XML_FALSE);
    }

    static void Start(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto& builder = *static_cast<TreeBuilder*>(self);
        if (builder.open.size() == kMaxDepth) {
            builder.Fail("the description nests too deep");
            return;
        }
        auto element = std::make_unique<Element>();
        element->name = name;
        // expat passes attributes as a null-terminated array of alternating names and values.
        for (size_t i = 0; attributes[i]; i += 2) {
            element->attributes.emplace_back(attributes[i], attributes[i + 1]);
        }
        Element* raw = element.get();
        // The first element becomes the root; each later one goes under the innermost element
        // still open.
        if (builder.open.empty()) {
            builder.root = std::move(element);
        } else {
            builder.open.back()->children.push_back(std::move(element));
        }
        builder.open.push_back(raw);
    }

    static void End(void* self, const XML_Char*) {
        auto& builder = *static_cast<TreeBuilder*>(self);
        if (!builder.open.empty()) {
            builder.open.pop_back();
        }
    }

    // Entities could make a small document huge, and nothing here needs them.
    static void Doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<TreeBuilder*>(self)->Fail("the description may not declare a document type");
    }
};

// Lets unique_ptr free the parser on every return path of ParseTree.
struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

std::unique_ptr<Element> ParseTree(std::string_view xml, std::string& error) {
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) {
        error = "out of memory";
        return nullptr;
    }
    TreeBuilder builder;
    builder.parser = parser.get();
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetStartDoctypeDeclHandler(parser.get(), &TreeBuilder::Doctype);
    // The cast to int cannot overflow, because ParseSetupDescription refuses anything over
    // kMaxDescriptionBytes before calling this; XML_TRUE marks the buffer as the whole document.
    if (XML_Parse(parser.get(), xml.data(), int(xml.size()), XML_TRUE) != XML_STATUS_OK) {
        // A reason set by a handler wins over expat's own message, which carries the line where
        // parsing failed.
        error = !builder.error.empty()
                    ? builder.error
                    : "the description is not well-formed XML (line " +
                          std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                          "): " + XML_ErrorString(XML_GetErrorCode(parser.get()));
        return nullptr;
    }
    return std::move(builder.root);
}

// One name of a path, by the store's rule (no "." or "..", no control
// character, none of / : * ? " < > |), and no trailing dot or space, which
// the platform's file system drops.
bool IsSafeName(std::u16string_view name) {
    // Backslashes are refused first so the store's splitter sees one name, and it must then
    // succeed and return exactly one: "a.txt" passes, while "a." and "a " fail on their last
    // character.
    std::vector<std::u16string> names;
    return !name.empty() && name.find(u'\\') == std::u16string_view::npos &&
           SplitDevicePath(name, false, names) == ERROR_SUCCESS && names.size() == 1 &&
           name.back() != u' ' && name.back() != u'.';
}

// The CE strings of the platform and %InstallDir%.
std::optional<std::u16string> Translate(std::u16string_view text, std::u16string_view installDir) {
    // Copies text through, replacing each %...% token with its table value; "%CE1%\App" becomes
    // "\Program Files\App". An unknown token or an unmatched % gives nullopt.
    static const std::pair<std::u16string_view, std::u16string_view> kStrings[] = {
        {u"%CE1%", u"\\Program Files"},
        {u"%CE2%", u"\\Windows"},
        {u"%CE4%", u"\\Windows\\StartUp"},
        {u"%CE5%", u"\\My Documents"},
        {u"%CE11%", u"\\Windows\\Start Menu\\Programs"},
        {u"%CE17%", u"\\Windows\\Start Menu"},
    };
    std::u16string out;
    while (!text.empty()) {
        if (text.front() != u'%') {
            out += text.front();
            text.remove_prefix(1);
            continue;
        }
        // The search starts after the opening %, so "%%" is a token of its own and is unknown.
        const size_t end = text.find(u'%', 1);
        if (end == std::u16string_view::npos) {
            return std::nullopt;
        }
        const std::u16string_view token = text.substr(0, end + 1);
        bool known = false;
        for (const auto& [name, value] : kStrings) {
            if (token == name) {
                out += value;
                known = true;
            }
        }
        // An empty installDir leaves %InstallDir% unknown, which is the case while the InstallDir
        // parm itself is translated.
        if (token == u"%InstallDir%" && !installDir.empty()) {
            out += installDir;
            known = true;
        }
        if (!known) {
            return std::nullopt;
        }
        text.remove_prefix(end + 1);
    }
    return out;
}

// Walks the tree once, filling parsed_; each Read method returns false after recording why, and
// Read then hands back the partial result together with its error.
class Reader {
  public:
    ParsedDescription Read(const Element& root) {
        if (root.name != "wap-provisioningdoc") {
            return Fail("the description is no provisioning document");
        }
        // The install section first: the other sections may name %InstallDir%.
        const Element* install = nullptr;
        // Only children named characteristic are looked at here; any other element is refused in
        // the second loop.
        for (const auto& section : root.children) {
            if (section->name == "characteristic" && section->Type() == "Install") {
                if (install) {
                    // Which name, folder or library would be meant is anyone's guess.
                    return Fail("the description has two Install sections");
                }
                install = section.get();
            }
        }
        // A failed Install section returns at once, since its reason is already recorded.
        if (install && !ReadInstall(*install)) {
            return Result();
        }
        // Without an Install section, or with one lacking AppName, app_name stays empty and the
        // document is refused.
        if (parsed_.description.app_name.empty()) {
            return Fail("the description names no application (AppName)");
        }
        for (const auto& section : root.children) {
            if (section->name != "characteristic") {
                return Fail("unexpected <" + section->name + "> in the description");
            }
            const std::string type = section->Type();
            // The Install section was read above, so it passes here; any other unknown type is
            // refused through Failed, which yields false.
            const bool read =
                type == "Install"         ? true
                : type == "FileOperation" ? ReadFileOperations(*section)
                : type == "Registry"
                    ? ReadRegistry(*section)
                    : Failed("the installer does not know the section \"" + type + "\"");
            if (!read) {
                return Result();
            }
        }
        // Counts are checked last, once every section has filled the lists they are compared with.
        if (install) {
            CheckCounts(*install);
        }
        return Result();
    }

  private:
    ParsedDescription Fail(std::string why) {
        if (parsed_.error.empty()) {
            parsed_.error = std::move(why);
        }
        return Result();
    }
    ParsedDescription Result() const { return parsed_; }
    // Records why and returns false, so a bool-returning reader can fail in one statement.
    bool Failed(std::string why) { return Fail(std::move(why)).ok(); }

    // Both checks record their own reason, quoting the text as written, before translation.
    std::optional<std::u16string> Path(const std::string& text) {
        std::optional<std::u16string> path =
            Translate(FromUtf8(text), parsed_.description.install_dir);
        if (!path) {
            Fail("unknown placeholder in \"" + text + "\"");
            return std::nullopt;
        }
        if (!IsSafeDevicePath(*path)) {
            Fail("the path \"" + text + "\" leads outside the device's folders");
            return std::nullopt;
        }
        return path;
    }

    // The value of the parm named `name` among the children of `element`.
    static const std::string* Parm(const Element& element, std::string_view name) {
        for (const auto& child : element.children) {
            const std::string* key = child->Attribute("name");
            if (child->name == "parm" && key && *key == name) {
                return child->Attribute("value");
            }
        }
        return nullptr;
    }

    // The counts the Install section declares are not needed (the sections
    // themselves say what there is), but a count that disagrees says the
    // description was not made with care: a warning, not a refusal.
    void CheckCounts(const Element& section) {
        const SetupDescription& description = parsed_.description;
        // Compared as text, so NumFiles="07" with 7 files still gives a warning.
        const std::pair<const char*, size_t> counts[] = {
            {"NumFiles", description.files.size()},
            {"NumDirs", description.folders.size()},
            {"NumShortcuts", description.shortcuts.size()},
        };
        for (const auto& [parm, actual] : counts) {
            const std::string* declared = Parm(section, parm);
            if (declared && *declared != std::to_string(actual)) {
                parsed_.description.warnings.push_back(std::string(parm) + " says \"" + *declared +
                                                       "\", the description holds " +
                                                       std::to_string(actual));
            }
        }
    }

    bool ReadInstall(const Element& section) {
        SetupDescription& description = parsed_.description;
        // The application name must be a single safe name of at most 70 characters.
        if (const std::string* name = Parm(section, "AppName")) {
            description.app_name = FromUtf8(*name);
            if (!IsSafeName(description.app_name) ||
                description.app_name.size() > kMaxAppNameChars) {
                return Failed("the application name \"" + *name + "\" cannot be used");
            }
        }
        // InstallDir is translated while install_dir is still empty, so it may use CE strings but
        // not %InstallDir%.
        if (const std::string* folder = Parm(section, "InstallDir")) {
            std::optional<std::u16string> path = Path(*folder);
            if (!path) {
                return false;
            }
            description.install_dir = *path;
        }
        // The setup library keeps the cabinet's name for it and is not checked as a path here.
        if (const std::string* library = Parm(section, "SetupDLL")) {
            description.setup_library = *library;
        }
        return true;
    }

    // Each child is a folder whose type is its path; each of its items is either MakeDir, which
    // records the folder path once per MakeDir, or a named file.
    bool ReadFileOperations(const Element& section) {
        for (const auto& folder : section.children) {
            if (folder->name != "characteristic") {
                return Failed("unexpected <" + folder->name + "> among the file operations");
            }
            std::optional<std::u16string> path = Path(folder->Type());
            if (!path) {
                return false;
            }
            for (const auto& item : folder->children) {
                if (item->name != "characteristic") {
                    return Failed("unexpected <" + item->name + "> in a folder");
                }
                if (item->Type() == "MakeDir") {
                    parsed_.description.folders.push_back(*path);
                } else if (!ReadFileItem(*path, *item)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The item's type is the file's name; the joined path is checked again because folder plus
    // name may exceed 259 characters even when both are safe alone.
    bool ReadFileItem(const std::u16string& folder, const Element& item) {
        const std::string type = item.Type();
        const std::u16string name = FromUtf8(type);
        if (!IsSafeName(name) || !IsSafeDevicePath(folder + u"\\" + name)) {
            return Failed("the file name \"" + type + "\" cannot be used");
        }
        if (item.children.size() != 1 || item.children[0]->name != "characteristic") {
            return Failed("\"" + type + "\" needs one operation");
        }
        const Element& operation = *item.children[0];
        const std::string* source = Parm(operation, "Source");
        if (!source || source->empty()) {
            return Failed("\"" + type + "\" names no source");
        }
        // An Extract source is the cabinet's name for the file rather than a device path, so only
        // a Shortcut's source goes through Path.
        if (operation.Type() == "Extract") {
            parsed_.description.files.push_back({*source, folder + u"\\" + name});
            return true;
        }
        if (operation.Type() == "Shortcut") {
            std::optional<std::u16string> target = Path(*source);
            if (!target) {
                return false;
            }
            parsed_.description.shortcuts.push_back({folder + u"\\" + name, *target});
            return true;
        }
        return Failed("the installer does not know the file operation \"" + operation.Type() +
                      "\"");
    }

    bool ReadRegistry(const Element& section) {
        for (const auto& key : section.children) {
            const std::string type = key->Type();
            SetupDescription::Value value;
            std::string path;
            if (type.starts_with("HKLM\\")) {
                path = type.substr(5);
            } else if (type.starts_with("HKCU\\")) {
                value.root = RegistryRoot::CurrentUser;
                path = type.substr(5);
            } else {
                return Failed("the registry key \"" + type +
                              "\" is under no root the "
                              "installer writes (HKLM, HKCU)");
            }
            value.key = FromUtf8(path);
            // An empty key path, from a type of exactly "HKLM\", is refused, as is a UTF-8 path
            // longer than 255 bytes.
            if (key->name != "characteristic" || path.empty() || path.size() > 255) {
                return Failed("the registry key \"" + type + "\" cannot be used");
            }
            // Each parm overwrites name, type and data of the same Value and appends a copy; a key
            // with no parms adds nothing.
            for (const auto& parm : key->children) {
                if (!ReadValue(*parm, value)) {
                    return false;
                }
                parsed_.description.values.push_back(value);
            }
        }
        return true;
    }

    bool ReadValue(const Element& parm, SetupDescription::Value& value) {
        const std::string* name = parm.Attribute("name");
        const std::string* data = parm.Attribute("value");
        const std::string* datatype = parm.Attribute("datatype");
        if (parm.name != "parm" || !name || !data || name->size() > 255) {
            return Failed("a registry value needs a name and a value");
        }
        value.name = FromUtf8(*name);
        // A missing datatype is read as a string.
        if (!datatype || *datatype == "string") {
            std::optional<std::u16string> text =
                Translate(FromUtf8(*data), parsed_.description.install_dir);
            if (!text) {
                return Failed("unknown placeholder in \"" + *data + "\"");
            }
            value.type = REG_SZ;
            // REG_SZ data is the UTF-16 text with its terminator, so "ab" is stored as 6 bytes.
            value.data.assign(reinterpret_cast<const char*>(text->c_str()),
                              (text->size() + 1) * sizeof(char16_t));
            return true;
        }
        if (*datatype == "integer") {
            uint32_t number = 0;
            const char* end = data->data() + data->size();
            // from_chars into uint32_t refuses a sign, trailing text such as "12x", and anything
            // above 4294967295, which it reports as out of range.
            const auto [stop, error] = std::from_chars(data->data(), end, number);
            if (error != std::errc() || stop != end || data->empty()) {
                return Failed("\"" + *data + "\" is no number for " + *name);
            }
            value.type = REG_DWORD;
            // The number's four bytes are stored in the host's byte order.
            value.data.assign(reinterpret_cast<const char*>(&number), sizeof number);
            return true;
        }
        return Failed("the installer does not write registry values of type \"" + *datatype + "\"");
    }

    ParsedDescription parsed_;
};

}  // namespace

bool IsSafeDevicePath(std::u16string_view path) {
    if (path.size() < 2 || path.size() > kMaxPathChars || path.front() != u'\\') {
        return false;
    }
    // Letting start reach the size makes a trailing backslash yield an empty last name, which
    // IsSafeName refuses: "\A\" gives "A" and then "".
    for (size_t start = 1; start <= path.size();) {
        const size_t end = std::min(path.find(u'\\', start), path.size());
        if (!IsSafeName(path.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

ParsedDescription ParseSetupDescription(std::string_view xml) {
    ParsedDescription parsed;
    // The size is checked before parsing, which also keeps the length passed to expat within an
    // int.
    if (xml.size() > kMaxDescriptionBytes) {
        parsed.error = "the description is too large";
        return parsed;
    }
    std::unique_ptr<Element> root = ParseTree(xml, parsed.error);
    if (!root) {
        // Falls back to this message only when no earlier step recorded a reason.
        if (parsed.error.empty()) {
            parsed.error = "the description is empty";
        }
        return parsed;
    }
    return Reader().Read(*root);
}

}  // namespace device
