// The face-name table and the fontconfig lookup behind it.
#include "platform/gdi/FontSubstitution.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

namespace plat::detail {
namespace {

constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kSerif = "Liberation Serif";
constexpr std::string_view kMono = "Liberation Mono";
constexpr std::string_view kMarlett = "Marlett";

// Lower-case face names the program and its skins may ask for, and what
// stands in for them. Liberation's families keep the widths of the common
// faces: at 11 px bold "Today" is 33 pixels, as the layout expects.
struct Substitute {
    std::string_view name;
    std::string_view family;
};
constexpr Substitute kTable[] = {
    {"tahoma", kSans},           {"ms sans serif", kSans},  {"microsoft sans serif", kSans},
    {"ms shell dlg", kSans},     {"ms shell dlg 2", kSans}, {"arial", kSans},
    {"helvetica", kSans},        {"verdana", kSans},        {"liberation sans", kSans},
    {"times new roman", kSerif}, {"times", kSerif},         {"liberation serif", kSerif},
    {"courier new", kMono},      {"courier", kMono},        {"liberation mono", kMono},
    {"marlett", kMarlett},
};

// Where fonts-liberation2 puts its files, used when fontconfig is missing or
// answers with another family.
constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation2/";

std::string Lower(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// fontconfig is loaded when it is first needed, which is only when the
// packaged files are missing: linked, it was mapped and relocated at every
// start-up, about 100 kB of resident memory for nothing. The headers still
// give the types, so a call through this table is checked as a direct call
// would be.
struct Fontconfig {
    decltype(&::FcInit) FcInit;
    decltype(&::FcPatternCreate) FcPatternCreate;
    decltype(&::FcPatternDestroy) FcPatternDestroy;
    decltype(&::FcPatternAddString) FcPatternAddString;
    decltype(&::FcPatternAddInteger) FcPatternAddInteger;
    decltype(&::FcPatternAddBool) FcPatternAddBool;
    decltype(&::FcPatternGetString) FcPatternGetString;
    decltype(&::FcPatternGetInteger) FcPatternGetInteger;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute;
    decltype(&::FcFontMatch) FcFontMatch;
};

template <class Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(library, name));
    return fn != nullptr;
}

// The loaded and initialised library, or null when it is not installed or
// lacks a function: then it is as if it found nothing. It stays loaded, as
// its configuration does.
const Fontconfig* LoadFontconfig() {
    static const Fontconfig* const loaded = []() -> const Fontconfig* {
        void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Fontconfig fc;
#define ZELTO_BIND(fn) Bind(library, #fn, fc.fn)
        const bool bound = ZELTO_BIND(FcInit) && ZELTO_BIND(FcPatternCreate) &&
                           ZELTO_BIND(FcPatternDestroy) && ZELTO_BIND(FcPatternAddString) &&
                           ZELTO_BIND(FcPatternAddInteger) && ZELTO_BIND(FcPatternAddBool) &&
                           ZELTO_BIND(FcPatternGetString) && ZELTO_BIND(FcPatternGetInteger) &&
                           ZELTO_BIND(FcConfigSubstitute) && ZELTO_BIND(FcDefaultSubstitute) &&
                           ZELTO_BIND(FcFontMatch);
#undef ZELTO_BIND
        if (!bound || fc.FcInit() != FcTrue) return nullptr;
        return &fc;
    }();
    return loaded;
}

bool SameFamily(const Fontconfig& fc, FcPattern* match, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; fc.FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) return true;
    return false;
}

}  // namespace

bool AskFontconfig(std::string_view family, bool bold, bool italic, FontFile& out) {
    const Fontconfig* api = LoadFontconfig();
    if (!api) return false;
    const Fontconfig& fc = *api;

    FcPattern* pattern = fc.FcPatternCreate();
    if (!pattern) return false;
    const std::string name(family);
    fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    fc.FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc.FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fc.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FcFontMatch(nullptr, pattern, &result);
    fc.FcPatternDestroy(pattern);
    if (!match) return false;

    bool found = false;
    FcChar8* file = nullptr;
    if (result == FcResultMatch && SameFamily(fc, match, family) &&
        fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        fc.FcPatternGetInteger(match, FC_INDEX, 0, &index);
        fc.FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        fc.FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        out.source = FontSource::File;
        out.family = name;
        out.path = reinterpret_cast<const char*>(file);
        out.index = index;
        out.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        out.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
        found = FileExists(out.path);
    }
    fc.FcPatternDestroy(match);
    return found;
}

namespace {

// The package's own file name: "Liberation Sans" bold -> LiberationSans-Bold.ttf.
bool AskPackageFolder(std::string_view family, bool bold, bool italic, FontFile& out) {
    std::string stem;
    for (char c : family)
        if (c != ' ') stem += c;
    const char* styles[] = {"Regular", "Bold", "Italic", "BoldItalic"};
    // Try the exact style, then the upright regular file with synthesis.
    const int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    for (int style : {wanted, 0}) {
        std::string path = std::string(kLiberationDir) + stem + "-" + styles[style] + ".ttf";
        if (!FileExists(path)) continue;
        out.source = FontSource::File;
        out.family = std::string(family);
        out.path = path;
        out.index = 0;
        out.syntheticBold = bold && !(style & 1);
        out.syntheticItalic = italic && !(style & 2);
        return true;
    }
    return false;
}

FontFile Resolve(std::string_view faceName, bool bold, bool italic) {
    FontFile out;
    std::string_view family = SubstituteFamily(faceName);
    if (family == kMarlett) {
        out.source = FontSource::Marlett;
        out.family = std::string(kMarlett);
        return out;
    }
    // The substituted family first, then the default family; never another.
    // When fontconfig knows the family from some other folder (an older
    // release installed beside it), the package's own file of the same style
    // still wins, so every machine draws the same glyphs.
    for (std::string_view candidate : {family, kSans}) {
        // The package's file of the exact style is the answer whatever else
        // is installed, so fontconfig need not even start (a few
        // milliseconds and its memory at every start-up).
        FontFile exact;
        if (AskPackageFolder(candidate, bold, italic, exact) && !exact.syntheticBold &&
            !exact.syntheticItalic)
            return exact;
        if (AskFontconfig(candidate, bold, italic, out)) {
            FontFile packaged;
            if (out.path.rfind(kLiberationDir, 0) != 0 &&
                AskPackageFolder(candidate, bold, italic, packaged) &&
                packaged.syntheticBold == out.syntheticBold &&
                packaged.syntheticItalic == out.syntheticItalic)
                return packaged;
            return out;
        }
        if (AskPackageFolder(candidate, bold, italic, out)) return out;
    }
    out = FontFile{};
    out.family = std::string(family);
    return out;
}

}  // namespace

std::string_view SubstituteFamily(std::string_view faceName) {
    const std::string key = Lower(faceName);
    for (const Substitute& s : kTable)
        if (s.name == key) return s.family;
    return kSans;
}

FontFile FindFontFile(std::string_view faceName, bool bold, bool italic) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, FontFile> known;
    auto key = std::make_tuple(Lower(faceName), bold, italic);
    std::lock_guard lock(mutex);
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, Resolve(faceName, bold, italic)).first;
    return it->second;
}

}  // namespace plat::detail
