// Writes a few skin definitions into the folder named on the command line:
// the Restore fuzzer's starting corpus. They are Store's own output (a new
// record, and one with every property set) and a hand-written one with the
// elements in another order, nested in an outer element.
#include <cstdio>
#include <fstream>
#include <string>

#include "skin/cSkinConfiguration.h"

namespace {

const char* const kHandWritten = R"(<?xml version="1.0"?>
<Skins><!-- a comment --><NeoCaptionSkin>
  <Effects transparentColor="16711935"><AdjustRGB percentGreen="-0.5" active="YES"/>
    <Colourise hue="2.5e0" saturation=".75" active=" yes "/></Effects>
  <Borders leftBorderWidth="8" borderHasInactiveVersion="no"/>
  <Menu menuStartOffsetX="5"><Font size="7.25" name="Verdana" charSet="238"/></Menu>
  <Caption activeLeftEnd="14.5" drawTitle="no"><Font name="Tahoma"/><Font/></Caption>
  <Name><![CDATA[Ocean & Sky]]></Name>
</NeoCaptionSkin><NeoCaptionSkin/></Skins>)";

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    cSkinConfiguration fresh;
    cSkinConfiguration full;
    full.Restore(kHandWritten, nullptr, nullptr);
    full.Name("Blå \"<&>\"");
    full.ButtonWidth(11);
    full.InactiveOffset(250);
    full.TransparentColor(0x80000005);
    full.Hue(1.0f / 3.0f);
    full.Saturation(0.5f);
    full.AdjustRGB(true);
    const bool ok = Write(folder + "/new.xml", fresh.Store()) &&
                    Write(folder + "/full.xml", full.Store()) &&
                    Write(folder + "/handwritten.xml", kHandWritten);
    if (!ok) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
