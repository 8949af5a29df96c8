// Turns the language files under texts/strings/ into the C++ text table, so
// that the program reads no file to get a text. It is run by the build (see
// texts/CMakeLists.txt) and fails with "file:line: error: ..." messages that
// name the key at fault, so that a broken translation stops the build.
//
// Usage:
//   quorbel_text_table_generator --keys N --out-dir DIR --english en.tsv
//                                [--language CODE FILE]...
//
// A language file holds one entry per line, "key<TAB>text", UTF-8, in the
// order of the English file, every key exactly once. Texts are taken as they
// stand: there are no escapes, a backslash is an ordinary character, and a
// text can hold neither a tab nor a line break.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string key;
    std::u32string text;
    int line = 0;
};

struct LanguageFile {
    std::string code;
    std::string path;
    std::vector<Entry> entries;
};

class Diagnostics {
public:
    void Error(const std::string& path, int line, const std::string& message)
    {
        std::cerr << path;
        if (line > 0)
            std::cerr << ':' << line;
        std::cerr << ": error: " << message << '\n';
        ++m_count;
    }
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF). Answers the byte offset of the first bad sequence on failure.
bool DecodeUtf8(const std::string& bytes, std::u32string& out, std::size_t& badOffset)
{
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            badOffset = i;
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) {
            badOffset = i;
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) {
                badOffset = i;
                return false;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            badOffset = i;
            return false;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool IsValidKey(const std::string& key)
{
    if (key.size() < 3 || key.size() > 55 || !(key[0] >= 'a' && key[0] <= 'z'))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A key as the messages show it; bytes outside printable ASCII as \xHH.
std::string Quoted(const std::string& key)
{
    std::string out = "'";
    char buffer[8];
    for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        }
    }
    return out + "'";
}

// Reads one language file and checks its form line by line; the order of the
// keys is checked against English afterwards.
std::optional<LanguageFile> ReadLanguageFile(const std::string& code, const std::string& path, Diagnostics& diag)
{
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        diag.Error(path, 0, "cannot read the file");
        return std::nullopt;
    }
    std::string bytes = *content;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);

    LanguageFile file{code, path, {}};
    const int errorsBefore = diag.Count();
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        const std::size_t tab = line.find('\t');
        const std::string key = line.substr(0, tab);
        const std::string where = key.empty() ? std::string("this line") : "key " + Quoted(key);
        if (line.empty()) {
            diag.Error(path, lineNumber, "empty line: every line is one key, a tab and its text");
            continue;
        }
        if (line.find('\r') != std::string::npos) {
            diag.Error(path, lineNumber, where + ": carriage return; save the file with plain line feeds");
            continue;
        }
        if (tab == std::string::npos) {
            diag.Error(path, lineNumber, where + ": no tab between the key and its text");
            continue;
        }
        if (!IsValidKey(key)) {
            diag.Error(path, lineNumber, where + ": not a key (3 to 55 ASCII letters, digits or '_', starting with a lower-case letter)");
            continue;
        }
        const std::string rawText = line.substr(tab + 1);
        Entry entry{key, {}, lineNumber};
        std::size_t badOffset = 0;
        if (!DecodeUtf8(rawText, entry.text, badOffset)) {
            diag.Error(path, lineNumber, where + ": the text is not valid UTF-8 (byte " + std::to_string(tab + 2 + badOffset) + " of the line)");
            continue;
        }
        if (entry.text.empty()) {
            diag.Error(path, lineNumber, where + ": the text is empty");
            continue;
        }
        const auto control = std::find_if(entry.text.begin(), entry.text.end(),
                                          [](char32_t c) { return c < 0x20 || c == 0x7F; });
        if (control != entry.text.end()) {
            diag.Error(path, lineNumber, where + (*control == U'\t' ? ": the text holds a tab" : ": the text holds a control character"));
            continue;
        }
        file.entries.push_back(std::move(entry));
    }
    if (diag.Count() != errorsBefore)
        return std::nullopt;
    return file;
}

// English defines the keys: exactly `expected` of them, none twice.
bool CheckEnglish(const LanguageFile& english, int expected, Diagnostics& diag)
{
    const int errorsBefore = diag.Count();
    std::map<std::string, int> firstLine;
    for (const Entry& e : english.entries) {
        const auto [it, added] = firstLine.emplace(e.key, e.line);
        if (!added)
            diag.Error(english.path, e.line, "key " + Quoted(e.key) + " appears twice (lines " + std::to_string(it->second) + " and " + std::to_string(e.line) + ")");
    }
    if (static_cast<int>(english.entries.size()) != expected)
        diag.Error(english.path, 0, "holds " + std::to_string(english.entries.size()) + " keys; the text table has " + std::to_string(expected));
    return diag.Count() == errorsBefore;
}

// A translation holds the English keys in the English order. The first
// departure is reported with what went wrong there; later lines would only
// repeat it.
bool CheckTranslation(const LanguageFile& file, const LanguageFile& english, Diagnostics& diag)
{
    std::map<std::string, int> englishLine;
    for (const Entry& e : english.entries)
        englishLine.emplace(e.key, e.line);
    std::map<std::string, int> seen;
    const std::size_t count = english.entries.size();
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const Entry& e = file.entries[i];
        const auto [previous, added] = seen.emplace(e.key, e.line);
        if (i < count && e.key == english.entries[i].key)
            continue;
        const auto known = englishLine.find(e.key);
        std::string message;
        if (!added) {
            message = "key " + Quoted(e.key) + " appears twice (lines " + std::to_string(previous->second) + " and " + std::to_string(e.line) + ")";
        } else if (known == englishLine.end()) {
            message = "key " + Quoted(e.key) + " is not a key of " + english.path;
        } else if (i >= count) {
            message = "key " + Quoted(e.key) + " is one too many: the table ends at line " + std::to_string(count);
        } else if (known->second > e.line) {
            const Entry& expected = english.entries[i];
            message = "key " + Quoted(expected.key) + " (line " + std::to_string(expected.line) + " of " + english.path + ") is missing here; found " + Quoted(e.key) + ", which belongs at line " + std::to_string(known->second);
        } else {
            message = "key " + Quoted(e.key) + " is out of order: it belongs at line " + std::to_string(known->second) + ", where " + english.path + " has it";
        }
        diag.Error(file.path, e.line, message);
        return false;
    }
    if (file.entries.size() < count) {
        const Entry& next = english.entries[file.entries.size()];
        const int lastLine = file.entries.empty() ? 0 : file.entries.back().line;
        const std::size_t after = count - file.entries.size() - 1;
        diag.Error(file.path, lastLine, "the file ends after " + std::to_string(file.entries.size()) + " keys; key " + Quoted(next.key) + " (line " + std::to_string(next.line) + " of " + english.path + ")" + (after == 0 ? std::string(" is missing") : " and the " + std::to_string(after) + " keys after it are missing"));
        return false;
    }
    return true;
}

// A UTF-16 string literal body: ASCII as it stands, everything else as
// universal character names, so that the generated source is plain ASCII.
std::string CxxLiteral(const std::u32string& text)
{
    std::string out = "u\"";
    char buffer[16];
    for (const char32_t c : text) {
        if (c == U'\\') {
            out += "\\\\";
        } else if (c == U'"') {
            out += "\\\"";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    out += '"';
    return out;
}

std::u32string Ascii(const std::string& s) { return {s.begin(), s.end()}; }

// The accessor of a key is named as the key, except where the key is a C++
// keyword.
std::string AccessorName(const std::string& key) { return key == "template" ? "template_" : key; }

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& content)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << content;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::string TableSource(const LanguageFile& english, const std::vector<LanguageFile>& translations)
{
    std::ostringstream out;
    out << "// Generated by quorbel_text_table_generator from texts/strings/*.tsv; do not edit.\n"
           "#include \"texts/TextTableData.h\"\n\n"
           "#include <array>\n\n"
           "namespace Quorbel::TextTableData {\nnamespace {\n\n";
    const auto writeArray = [&out](const std::string& name, const std::vector<std::u32string>& items) {
        out << "constexpr std::array<std::u16string_view, " << items.size() << "> " << name << " = {\n";
        for (const std::u32string& item : items)
            out << "    " << CxxLiteral(item) << ",\n";
        out << "};\n\n";
    };
    std::vector<std::u32string> items;
    for (const Entry& e : english.entries)
        items.push_back(Ascii(e.key));
    writeArray("keys", items);
    items.clear();
    for (const Entry& e : english.entries)
        items.push_back(e.text);
    writeArray("texts_en", items);
    for (const LanguageFile& file : translations) {
        items.clear();
        for (const Entry& e : file.entries)
            items.push_back(e.text);
        writeArray("texts_" + file.code, items);
    }
    out << "constexpr std::array<Language, " << translations.size() << "> translations = {";
    for (const LanguageFile& file : translations)
        out << "\n    Language{" << CxxLiteral(Ascii(file.code)) << ", texts_" << file.code << "},";
    out << (translations.empty() ? "" : "\n") << "};\n\n"
        << "} // namespace\n\n"
           "std::span<const std::u16string_view> Keys() { return keys; }\n"
           "std::span<const std::u16string_view> EnglishTexts() { return texts_en; }\n"
           "std::span<const Language> Translations() { return translations; }\n\n"
           "} // namespace Quorbel::TextTableData\n";
    return out.str();
}

std::string AccessorDeclarations(const LanguageFile& english)
{
    std::ostringstream out;
    out << "// Generated by quorbel_text_table_generator from texts/strings/en.tsv; do not edit.\n"
           "// Included inside the class AppResources: one text property per key.\n";
    for (const Entry& e : english.entries)
        out << "static QString " << AccessorName(e.key) << "();\n";
    return out.str();
}

std::string AccessorDefinitions(const LanguageFile& english)
{
    std::ostringstream out;
    out << "// Generated by quorbel_text_table_generator from texts/strings/en.tsv; do not edit.\n"
           "#include \"texts/AppResources.h\"\n\n"
           "namespace Quorbel {\n\n";
    for (std::size_t i = 0; i < english.entries.size(); ++i)
        out << "QString AppResources::" << AccessorName(english.entries[i].key) << "() { return Property(" << i << "); }\n";
    out << "\n} // namespace Quorbel\n";
    return out.str();
}

int Usage()
{
    std::cerr << "usage: quorbel_text_table_generator --keys N --out-dir DIR --english FILE [--language CODE FILE]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int expectedKeys = 0;
    std::string outDir;
    std::string englishPath;
    std::vector<std::pair<std::string, std::string>> languages;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keys" && i + 1 < argc) {
            expectedKeys = std::atoi(argv[++i]);
        } else if (arg == "--out-dir" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--english" && i + 1 < argc) {
            englishPath = argv[++i];
        } else if (arg == "--language" && i + 2 < argc) {
            const std::string code = argv[++i];
            const std::string path = argv[++i];
            const bool plain = code.size() >= 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (!plain) {
                std::cerr << "quorbel_text_table_generator: bad language code '" << code << "'\n";
                return 2;
            }
            languages.emplace_back(code, path);
        } else {
            return Usage();
        }
    }
    if (expectedKeys <= 0 || outDir.empty() || englishPath.empty())
        return Usage();

    Diagnostics diag;
    const std::optional<LanguageFile> english = ReadLanguageFile("en", englishPath, diag);
    if (!english || !CheckEnglish(*english, expectedKeys, diag))
        return 1;
    std::vector<LanguageFile> translations;
    for (const auto& [code, path] : languages) {
        std::optional<LanguageFile> file = ReadLanguageFile(code, path, diag);
        if (file && CheckTranslation(*file, *english, diag))
            translations.push_back(std::move(*file));
    }
    if (diag.Count() > 0)
        return 1;

    const std::filesystem::path out(outDir);
    std::error_code ec;
    std::filesystem::create_directories(out / "texts", ec);
    const bool written = WriteFileAtomically(out / "texts" / "TextTableData.cpp", TableSource(*english, translations))
        && WriteFileAtomically(out / "texts" / "AppResourcesProperties.inc", AccessorDeclarations(*english))
        && WriteFileAtomically(out / "texts" / "AppResourcesProperties.cpp", AccessorDefinitions(*english));
    if (!written) {
        std::cerr << "quorbel_text_table_generator: cannot write into " << outDir << '\n';
        return 1;
    }
    return 0;
}
