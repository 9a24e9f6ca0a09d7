// What a Firebird client does on its own at attach time, for the stand-in
// kit (kit/): its root is the folder of its own module, as GetModuleFileName
// gives it in a MAX_PATH buffer; it reads firebird.msg and firebird.conf
// there; and it loads the plugin that firebird.conf names from plugins\ below
// the root, by its full path with LOAD_WITH_ALTERED_SEARCH_PATH, as Firebird's
// module loader does. The plugin imports fbclient.dll, which lies in the root,
// not beside it. A failure is told in the client's words, the message file's.
// Windows only.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadText(const std::string& path, std::string& text) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, got);
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The value of "<key> = <value>" in firebird.conf's lines, "#" starting a comment.
std::string ConfigValue(std::string_view config, std::string_view key) {
    while (!config.empty()) {
        const auto end = config.find('\n');
        std::string_view line = config.substr(0, end);
        config = end == std::string_view::npos ? std::string_view{} : config.substr(end + 1);
        line = Trimmed(line.substr(0, line.find('#')));
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && Trimmed(line.substr(0, equals)) == key)
            return std::string(Trimmed(line.substr(equals + 1)));
    }
    return {};
}

// The text of message <name> ("<name> <text>" lines) with @1 replaced by `argument`.
std::string Message(std::string_view messages, std::string_view name, const std::string& argument) {
    std::string text = "can't format message " + std::string(name);
    while (!messages.empty()) {
        const auto end = messages.find('\n');
        const std::string_view line = Trimmed(messages.substr(0, end));
        messages = end == std::string_view::npos ? std::string_view{} : messages.substr(end + 1);
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ' ') {
            text = std::string(line.substr(name.size() + 1));
            break;
        }
    }
    if (const auto at = text.find("@1"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

HMODULE ModuleOf(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const char*>(address), &module);
    return module;
}

int master;  // what fb_get_master_interface hands out: its address says which module answered

}  // namespace

// The kit's entry that its plugins import.
extern "C" __declspec(dllexport) void* fb_get_master_interface() { return &master; }

std::vector<std::string> KitAttachFailure(std::string& done) {
    const std::string self = ModulePath(ModuleOf(&master));
    const auto separator = self.find_last_of('\\');
    if (separator == std::string::npos) {
        done = "root unknown: module path \"" + self + "\"";
        return {"fake kit: no root from the module path \"" + self + "\""};
    }
    const std::string root = self.substr(0, separator + 1);
    done = "root=" + root;
    std::string messages, config;
    if (!ReadText(root + "firebird.msg", messages)) return {"fake kit: no message file " + root + "firebird.msg"};
    if (!ReadText(root + "firebird.conf", config)) return {"fake kit: no firebird.conf in " + root};
    const std::string plugin = ConfigValue(config, "WireCryptPlugin");
    if (plugin.empty()) return {};
    const std::string pluginPath = root + "plugins\\" + plugin + ".dll";
    done += " plugin=" + pluginPath;
    const DWORD attributes = GetFileAttributesA(pluginPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {Message(messages, "module_not_found", pluginPath)};
    const HMODULE module = LoadLibraryExA(pluginPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        done += " error=" + std::to_string(GetLastError());
        return {Message(messages, "module_bad", pluginPath)};
    }
    using PluginEntry = void* (*)();
    const auto entry =
        reinterpret_cast<PluginEntry>(reinterpret_cast<void (*)()>(GetProcAddress(module, "firebird_plugin")));
    if (!entry) return {Message(messages, "module_bad", pluginPath)};
    // Which fbclient.dll the plugin's import was bound to.
    done += " its fbclient=" + ModulePath(ModuleOf(entry()));
    return {};
}
