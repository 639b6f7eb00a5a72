// Which font file a face name is drawn with. The program names the faces its
// layout was sized for ("Tahoma", "MS Sans Serif"); our own table turns each
// into a family that ships with fonts-liberation2 before fontconfig is asked,
// so the result never depends on whichever other fonts are installed.
#pragma once

#include <string>
#include <string_view>

namespace plat::detail {

enum class FontSource {
    File,     // an outline font file read by FreeType
    Marlett,  // the built-in symbol glyphs
    None,     // nothing usable on this machine: text measures but draws nothing
};

struct FontFile {
    FontSource source = FontSource::None;
    std::string family;  // the family actually used
    std::string path;
    int index = 0;                 // face index inside the file
    bool syntheticBold = false;    // the family has no bold file: embolden outlines
    bool syntheticItalic = false;  // the family has no italic file: slant outlines
};

// The family a face name is drawn with ("Tahoma" -> "Liberation Sans").
// Matching ignores case and surrounding blanks; unknown names give the
// default family.
std::string_view SubstituteFamily(std::string_view faceName);

// fontconfig's file for exactly this family and style; another family it
// offers instead is refused, since it would make the layout depend on the
// machine. fontconfig is loaded on the first question: false when it is not
// installed or knows no such family.
bool AskFontconfig(std::string_view family, bool bold, bool italic, FontFile& out);

// The file for a face name and style. Results are remembered per name and
// style, so asking again is cheap.
FontFile FindFontFile(std::string_view faceName, bool bold, bool italic);

}  // namespace plat::detail
